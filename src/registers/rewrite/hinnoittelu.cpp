#include "registers/rewrite/hinnoittelu.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/numbers.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/filtered/rajausehto.h"
#include "registers/rewrite/frmHinnoittaminen.h"
#include "registers/rewrite/frmMaksuehdot.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"

#include <optional>

namespace kolvek {

namespace {

const char* const Moduuli = "KoMuokkaa";

// The rows the dialog chose: the register itself, a product group or a
// condition on one field.
jet::Recordset hinnoiteltavat(const frmHinnoittaminen& ikkuna)
{
    if (ikkuna.optKaikki->value())
        return KortistoRs.Clone();
    QString ehto;
    if (ikkuna.optTuoteryhma->value()) {
        ehto = QStringLiteral("[Tuoteryhmä] = ") + jet::sql::quoteText(ikkuna.txtTuoteryhma->text());
    } else {
        const jet::Field kentta = KortistoRs.Fields().Item(ikkuna.lstKentta->listIndex());
        ehto = fe_HinnoittelunEhto(kentta.Name(), kentta.Type(), ikkuna.lstOperaattori->text(),
                                   ikkuna.txtEhto->text());
    }
    // Through the register's own connection, so that the run's transaction
    // holds every write.
    return KortistoRs.Parent().OpenRecordset(
        QStringLiteral("SELECT * FROM [") + KortistoLahdetaulu + QStringLiteral("] WHERE ") + ehto,
        jet::dbOpenDynaset);
}

} // namespace

double fe_PyoristaHinnoiteltu(double hinta, int pyoristys)
{
    switch (pyoristys) {
    case 1: return YksDes(hinta);
    case 2: return vb::Int(hinta + 0.5);
    case 3: return KaksDes(hinta);
    default: return hinta;
    }
}

QString fe_HinnoittelunEhto(const QString& kentta, int kentanTyyppi, const QString& operaattori,
                            const QString& arvo)
{
    const QString nimi = QLatin1Char('[') + kentta + QLatin1Char(']');
    if (operaattori == QLatin1String("alkaa"))
        return nimi + QStringLiteral(" LIKE ") + jet::sql::quoteText(arvo + QLatin1Char('*'));
    if (operaattori == QStringLiteral("sisältää"))
        return nimi + QStringLiteral(" LIKE ") + jet::sql::quoteText(QLatin1Char('*') + arvo + QLatin1Char('*'));
    // A text is quoted; any other field takes only a number.
    const bool teksti = kentanTyyppi == jet::dbText || kentanTyyppi == jet::dbMemo;
    return fe_KentanRajausehto(kentta, teksti ? jet::dbText : jet::dbDouble, operaattori, arvo);
}

void HinnoitaNyt()
{
    kasitellen(
        [] {
            frmHinnoittaminen& ikkuna = forms::get<frmHinnoittaminen>();
            // A window closed by its box is a cancel too.
            Peruttu = -1;
            ikkuna.Show(forms::vbModal);
            if (Peruttu)
                return;
            forms::setMousePointer(forms::vbHourglass);
            const bool ostohinnasta = ikkuna.optOstohinta->value();
            const double kerroin = fe_yleisvalEiRaha(ikkuna.txtKerroin->text());
            const int pyoristys = ikkuna.lstPyoristys->listIndex();
            // The product whose new price would be past the money range.
            std::optional<QString> liianSuuri;
            {
                // Every price or none: a card that fails leaves the run
                // undone, so running it again never multiplies a price twice.
                jet::Transaction tapahtuma(KortistoRs.Parent());
                jet::Recordset rivit = hinnoiteltavat(ikkuna);
                if (rivit.RecordCount() > 0)
                    rivit.MoveFirst();
                for (; !rivit.Eof(); rivit.MoveNext()) {
                    const double pohja = fe_yleisvalVariant(
                        rivit(ostohinnasta ? QStringLiteral("Ostohinta") : QStringLiteral("Myyntihinta")).Value());
                    const double hinta = fe_PyoristaHinnoiteltu(pohja * kerroin, pyoristys);
                    if (hinta == 0)
                        continue;
                    if (!fe_RahamaaranRajoissa(hinta)) {
                        liianSuuri = rivit(QStringLiteral("Tuotenumero")).Value().toStringOr();
                        break;
                    }
                    rivit.Edit();
                    rivit(QStringLiteral("Myyntihinta")) = vb::Variant(hinta);
                    rivit.Update();
                }
                rivit.Close();
                if (!liianSuuri)
                    tapahtuma.Commit();
            }
            // Told after the rollback: a message box never holds the write lock.
            if (liianSuuri) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(fe_LiianSuuriHintaTeksti() + QStringLiteral(" Tuotteen ") + *liianSuuri
                                  + QStringLiteral(" myyntihinta olisi sitä suurempi, eikä yhtään hintaa muutettu."),
                              forms::vbExclamation);
            }
            // The row view and the browse view show the register's set.
            KortistoRsLuetaanUudelleen();
            forms::setMousePointer(forms::vbDefault);
        },
        [] {
            raportoi(4043, Moduuli, "Hinnoita", OsoitinPalautetaan);
            // After the rollback the views show the prices as they are.
            nielaise("the failure is reported already; a set that cannot be read again keeps its rows",
                     [] { KortistoRsLuetaanUudelleen(); });
        });
}

void NaytaMaksuehdotNyt()
{
    // A window kept loaded reads the table again: another workstation may
    // have changed it, or another card file been taken into use.
    const bool ladattu = forms::findForm(QStringLiteral("frmMaksuehdot")) != nullptr;
    frmMaksuehdot& ikkuna = forms::get<frmMaksuehdot>();
    if (ladattu)
        suojattu(122, "frmMaksuehdot", "Form_Load", OsoitinPalautetaan, [&] { ikkuna.lueEhdot(); });
    ikkuna.Show(forms::vbModal);
}

void se_KytkeHinnoittelu()
{
    Hinnoita.aseta(&HinnoitaNyt);
    NaytaMaksuehdot.aseta(&NaytaMaksuehdotNyt);
}

} // namespace kolvek

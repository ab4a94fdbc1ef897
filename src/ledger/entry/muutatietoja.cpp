#include "ledger/entry/muutatietoja.h"

#include "invoicing/numbers/tunnisteet.h"
#include "ledger/entry/frmMuutaTietoja.h"
#include "ledger/model/rsyleiset.h"
#include "ledger/payments/suorituksenkirjaus.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

const char* const Moduuli = "RsMuutaTietoja";

bool numeerinen(int tyyppi)
{
    return tyyppi == 3 || tyyppi == 4 || tyyppi == 5 || tyyppi == 6 || tyyppi == 7;
}

QString yleisluvuksi(const QString& teksti)
{
    return vb::formatNumber(rsYleisVal(teksti), QStringLiteral("General Number"));
}

// Opens the window's data control on the ledger table (or the one row of
// the identifier) and leaves the window waiting to be shown.
jet::Recordset avaa(frmMuutaTietoja& f, const QString& otsikko, const QString& lahde)
{
    f.setCaption(otsikko);
    f.datMuutettava->setDatabaseName(ReskontraTietokanta);
    f.datMuutettava->setRecordSource(lahde);
    f.datMuutettava->Refresh();
    return f.datMuutettava->Recordset();
}

void naytaModaalina(frmMuutaTietoja& f)
{
    forms::setMousePointer(forms::vbDefault);
    // Anything but "&OK" that hides the window is a cancel.
    Peruttu = -1;
    f.Show(forms::vbModal);
}

// The first bad date of the six, in the order the user is told of them.
bool paivatKelpaavat(frmMuutaTietoja& f)
{
    const struct {
        forms::TextBox* laatikko;
        const char* viesti;
    } paivat[] = {
        {f.txtErapaiva, "Syötä eräpäiväksi kelvollinen päivämäärä"},
        {f.txtKarhupaiva, "Syötä karhupäiväksi kelvollinen päivämäärä"},
        {f.txtKassaPvm, "Syötä kassa-alennetun summan päiväykseksi kelvollinen päivämäärä"},
        {f.txtKorkolaskutettuPvm, "Syötä korkolaskutuspäiväksi kelvollinen päivämäärä"},
        {f.txtLaskunPvm, "Syötä laskun päiväksi kelvollinen päivämäärä"},
        {f.txtTrattapaiva, "Syötä trattapäiväksi kelvollinen päivämäärä"},
        {f.Text1, "Syötä viimeisimmäksi suorituspäiväksi kelvollinen päivämäärä"},
    };
    for (const auto& p : paivat) {
        const QString teksti = p.laatikko->text();
        if (!teksti.trimmed().isEmpty() && !vb::IsDate(teksti)) {
            forms::MsgBox(QString::fromUtf8(p.viesti));
            p.laatikko->setFocus();
            return false;
        }
    }
    return true;
}

QList<forms::TextBox*> summat(frmMuutaTietoja& f)
{
    return {f.txtAvoinnaMk, f.txtKassaAleaMk, f.txtKassaMk, f.txtLaskutettuMk, f.txtSuoritustaMk, f.txtYlikorkoaMk};
}

// The amounts and every box of a numeric column, in the window's order:
// each empty or a number, so that nothing typed wrong is stored as 0.
bool luvutKelpaavat(frmMuutaTietoja& f)
{
    const jet::Recordset rs = f.datMuutettava->Recordset();
    const QList<forms::TextBox*> rahat = summat(f);
    QList<forms::TextBox*> luvut;
    for (forms::TextBox* t : f.laatikot())
        if (rahat.contains(t) || numeerinen(rs(f.datMuutettava->dataField(t)).Type()))
            luvut << t;
    return rsLuvutKelpaavat(luvut);
}

// The amounts as rsYleisVal reads them ("1.234,50" is 1234.5, not 1.234);
// then an empty box of a numeric column holds 0.
void siistiLuvut(frmMuutaTietoja& f)
{
    for (forms::TextBox* t : summat(f))
        t->setText(yleisluvuksi(t->text()));
    const jet::Recordset rs = f.datMuutettava->Recordset();
    for (forms::TextBox* t : f.laatikot()) {
        if (!numeerinen(rs(f.datMuutettava->dataField(t)).Type()))
            continue;
        // A number typed with a thousands point is read as the amounts are.
        t->setText(rsOnLuku(t->text()) ? yleisluvuksi(t->text()) : QStringLiteral("0"));
    }
}

QString otaTunniste(const std::optional<QString>& tunniste)
{
    if (!tunniste)
        jet::sql::raiseJet(3021);
    return *tunniste;
}

} // namespace

void LisaaTapahtumaNyt()
{
    Peruttu = -1;
    frmMuutaTietoja& f = forms::get<frmMuutaTietoja>();
    forms::setMousePointer(forms::vbHourglass);
    jet::Recordset rs = avaa(f, QStringLiteral("Lisää reskontratapahtuma"), QStringLiteral("Reskontra"));
    rs.AddNew();
    rs(QStringLiteral("Istunto")) = vb::Variant(NykyinenIstunto);
    // Proposals only: the save takes them again under its write lock.
    rs(QStringLiteral("Reskontratunniste")) = vb::Variant(otaTunniste(UusiReskontratunniste()));
    rs(QStringLiteral("Laskuntunniste")) =
        vb::Variant(otaTunniste(VarmastiVapaaLaskuntunniste(Silmukanlopetus)));
    f.datMuutettava->UpdateControls();
    naytaModaalina(f);
}

void MuutaTietojaNyt(const QString& reskontratunniste)
{
    Peruttu = -1;
    if (!OmaReskontratunniste(reskontratunniste)) {
        IlmoitaTunnisteetonRivi(QStringLiteral("korjata"));
        return;
    }
    frmMuutaTietoja& f = forms::get<frmMuutaTietoja>();
    forms::setMousePointer(forms::vbHourglass);
    const jet::Recordset rs = avaa(f, QStringLiteral("Korjaa reskontratapahtumaa"),
                                   QStringLiteral("SELECT * FROM Reskontra WHERE Reskontratunniste = ")
                                       + jet::sql::quoteText(reskontratunniste));
    if (rs.Eof())
        jet::sql::raiseJet(3021);
    naytaModaalina(f);
}

bool TallennaMuutettuRivi(frmMuutaTietoja& f)
{
    if (!paivatKelpaavat(f) || !luvutKelpaavat(f))
        return false;
    siistiLuvut(f);
    jet::Recordset rs = f.datMuutettava->Recordset();
    const bool uusi = rs.EditMode() == jet::dbEditAdd;
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    jet::Transaction tapahtuma(kanta);
    QString tunniste;
    if (uusi) {
        tunniste = otaTunniste(UusiReskontratunniste());
        rs(QStringLiteral("Reskontratunniste")) = vb::Variant(tunniste);
        rs(QStringLiteral("Laskuntunniste")) = vb::Variant(otaTunniste(VarmastiVapaaLaskuntunniste()));
    }
    f.datMuutettava->UpdateRecord();
    tapahtuma.Commit();
    if (uusi)
        LisattyTapahtumatunniste = tunniste;
    return true;
}

void se_KytkeMuutaTietoja()
{
    MuutaTietoja.aseta([](const QString& tunniste) {
        suojattu(0, Moduuli, "MuutaTietoja", OsoitinPalautetaan, [&] { MuutaTietojaNyt(tunniste); });
    });
    LisaaTapahtuma.aseta([] { suojattu(0, Moduuli, "LisaaTapahtuma", OsoitinPalautetaan, [] { LisaaTapahtumaNyt(); }); });
}

} // namespace kolvek

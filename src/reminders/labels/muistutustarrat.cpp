#include "reminders/labels/muistutustarrat.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "printouts/labels/frmTarratMinne.h"
#include "registers/labels/tarrat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/rsperustiedot.h"

namespace kolvek {

namespace {

// Label lines 1 to 4 from columns 1 to 4; the customer number is not printed.
constexpr TarraSarakkeet Tarrarivit = {0, 1, 2, 3, 4};

int luku(const QString& teksti)
{
    return int(fe_yleisval(teksti));
}

void tulosta(jet::Recordset& rs, const frmTarratMinne& minne)
{
    if (minne.optMatriisi->value()) {
        se_rsTarratMatriisille(rs, minne.cboLpt->text(), luku(minne.txtRiveja->text()), Tarrarivit);
        return;
    }
    se_ValitseTulostin(minne.cboPrinter->text());
    // The printer in use before comes back also when the print fails.
    siivoten([&] { TarratPaperille(rs, luku(minne.txtRinnan->text()), luku(minne.txtAlakkain->text()), Tarrarivit); },
             [] { se_ValitseTulostin(QString()); });
    se_ValitseTulostin(QString());
}

} // namespace

QString fe_MuistutettujenTarratLause(const QString& kasittelypaiva)
{
    return QStringLiteral("SELECT Asiakasnumero, Max([Asiakkaan nimi]), Max([Asiakkaan lisänimi]), "
                          "Max([Asiakkaan osoite]), Max([Asiakkaan paikka]) FROM Reskontra WHERE Karhupäivä = ")
           + jet::sql::quoteText(kasittelypaiva)
           + QStringLiteral(" GROUP BY Asiakasnumero ORDER BY Max([Asiakkaan nimi])");
}

void PostitustarratMaksumuistutuksenSaaneilleNyt()
{
    jet::Database db;
    jet::Recordset rs;
    auto sulje = [&] {
        if (rs)
            rs.Close();
        if (db)
            db.Close();
    };
    kasitellen(
        [&] {
            Peruttu = 0;
            db = jet::OpenDatabase(LaskutusTietokannanPolku);
            rs = db.OpenRecordset(fe_MuistutettujenTarratLause(RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"))),
                                  jet::dbOpenSnapshot);
            if (rs.Eof()) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Ei tulostettavaa"));
                sulje();
                return;
            }
            frmTarratMinne& minne = forms::get<frmTarratMinne>();
            minne.Show(forms::vbModal);
            // Closed from its title bar the dialog is gone as after "&Peruuta".
            if (Peruttu != 0 || !minne.isLoaded()) {
                Peruttu = -1;
                sulje();
                return;
            }
            tulosta(rs, minne);
            sulje();
        },
        [&] {
            nielaise("the report below tells what went wrong", sulje);
            raportoi(0, "KoRsTulosta", "PostitustarratMaksumuistutuksenSaaneille", OsoitinPalautetaan);
        });
}

void se_KytkeMuistutustarrat()
{
    PostitustarratMaksumuistutuksenSaaneille.aseta(&PostitustarratMaksumuistutuksenSaaneilleNyt);
}

} // namespace kolvek

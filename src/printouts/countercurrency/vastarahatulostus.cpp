#include "printouts/countercurrency/vastarahatulostus.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "printouts/documents/laskuntulostus.h"
#include "printouts/documents/lomakesovitus.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/eurolauseet.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const Moduuli = "lasku.frm";
const char* const Rutiini = "TulostaLaskuVastarahassa";

} // namespace

void TulostaLaskuVastarahassaNyt(const std::optional<QString>& silmukassa)
{
    frmLasku& l = forms::get<frmLasku>();
    // A second start inside a running one would keep the converted unit as
    // the company's own.
    if (l.TulostetaanVastarahassa != 0)
        return;
    bool kopioitu = false;
    kasitellen(
        [&] {
            if (!PerustiedotTulostukseen())
                return;
            // The document as it is stored, before its rows are converted.
            VarmistaGriditiedotNyt();
            const std::optional<QStringList> luokattomat = LaskeALVerittely();
            if (!luokattomat || !TulostettavaRajoissa(*luokattomat))
                return;
            VastarahaTallennettuYksikko = YrityksenRahayksikko;
            VastarahaTallennettuPyoristys = Perustieto(QStringLiteral("PENNINPYÖRISTYS"));
            // The invoice's own total, before the conversion: what the page's
            // giro and barcode ask for and what the ledger bills.
            l.VastarahanLoppusumma = SummaTiedot.value(5).value(1).toStringOr(QString());
            {
                jet::Database kanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
                // Left over from a print that never ended.
                if (fe_OnkoTauluAvatussa(kanta, QStringLiteral("zzTuoterivit")))
                    kanta.Execute(QStringLiteral("DROP TABLE [zzTuoterivit]"));
                kanta.Execute(QStringLiteral("SELECT [Tuoterivit].* INTO [zzTuoterivit] FROM [Tuoterivit]"));
                kopioitu = true;
                const bool euroiksi = YrityksenRahayksikko != QLatin1String("EURO");
                YrityksenRahayksikko = euroiksi ? QStringLiteral("EURO") : QStringLiteral("mk");
                AsetaVastarahanPyoristys(euroiksi ? QStringLiteral("e") : QStringLiteral("10"));
                if (euroiksi)
                    MuunnaKenttaEuroiksi(kanta, QStringLiteral("Tuoterivit"), QStringLiteral("a-hinta"));
                else
                    MuunnaKenttaMarkoiksi(kanta, QStringLiteral("Tuoterivit"), QStringLiteral("a-hinta"));
                kanta.Close();
            }
            LaskeRivitUudelleen();
            l.TulostetaanVastarahassa = -1;
            TulostaLasku2(AsiakirjaIkkunasta(silmukassa));
            l.TulostetaanVastarahassa = 0;
            // The run gives the document back; when its own restore failed
            // (and was reported) this tries once more.
            PalautaVastarahanAsiakirja(kopioitu);
        },
        [&] {
            l.TulostetaanVastarahassa = 0;
            YrityksenRahayksikko = VastarahaTallennettuYksikko;
            AsetaVastarahanPyoristys(QString());
            raportoi(4000, Moduuli, Rutiini, OsoitinPalautetaan);
            suojattu(4000, Moduuli, Rutiini, OsoitinPalautetaan, [&] { PalautaVastarahanAsiakirja(kopioitu); });
        });
}

void se_KytkeVastarahatulostus()
{
    TulostaLaskuVastarahassa.aseta([] { TulostaLaskuVastarahassaNyt(); });
}

} // namespace kolvek

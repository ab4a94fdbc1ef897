#include "registers/filtered/rajaus.h"

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/error.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/filtered/rajausehto.h"
#include "registers/modes/kortistotila.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

#include <QList>

namespace kolvek {

namespace {

const char* const KoRajaus = "KoRajaus";
const char* const KoMuokkaa = "KoMuokkaa";

// The filtered-set window shows zzRajattu again (loaded when it is not).
void naytaRajattuUudelleen()
{
    forms::get<frmRajattu>().datRajattu->Refresh();
}

} // namespace

void RajausSQL(const QString& ehto, int liita)
{
    kasitellen(
        [&] {
            forms::setMousePointer(forms::vbHourglass);
            // The condition stays the WHERE part of this one statement.
            se_TarkistaRajausehto(ehto);
            jet::Database db = jet::OpenDatabase(KortistoTietokanta);
            // Kept out by another workstation's lock: the set stays.
            if (!KorttiTallennettu([&] {
                    if (liita != -1)
                        db.Execute(QStringLiteral("DELETE * FROM [zzRajattu]"));
                    db.Execute(QStringLiteral("INSERT INTO [zzRajattu] SELECT * FROM [") + KortistoLahdetaulu
                               + QStringLiteral("] WHERE ") + ehto);
                }))
                return;
            naytaRajattuUudelleen();
            forms::setMousePointer(forms::vbDefault);
        },
        [&] {
            // A set emptied before the condition failed shows empty, not
            // its deleted rows.
            if (forms::findForm(QStringLiteral("frmRajattu")))
                nielaise("the report below tells of the failure", [] { naytaRajattuUudelleen(); });
            raportoi(22, KoRajaus, "RajausSQL", OsoitinPalautetaan);
        });
}

void RajatutJarjestaKortit(int kenttaIndeksi, int nouseva)
{
    suojattu(27, KoMuokkaa, "RajatutJarjestaKortit", OsoitinPalautetaan, [&] {
        const QString kentta = KortistoRs.Fields().Item(kenttaIndeksi).Name();
        forms::DataControl* data = forms::get<frmRajattu>().datRajattu;
        data->setDatabaseName(KortistoTietokanta);
        data->setRecordSource(QStringLiteral("SELECT * FROM [zzRajattu] ORDER BY [") + kentta
                              + (nouseva != 0 ? QStringLiteral("] ASC") : QStringLiteral("] DESC")));
        data->Refresh();
    });
}

void RajatutMuokkaaPoista()
{
    suojattu(28, KoMuokkaa, "RajatutMuokkaaPoista", OsoitinPalautetaan, [] {
        jet::Recordset rs = forms::get<frmRajattu>().datRajattu->Recordset();
        // An empty set has no row to take out.
        if (rs.isNothing() || rs.Eof() || rs.Bof())
            return;
        if (forms::MsgBox(QStringLiteral("Poistan tämän rivin/kortin valittujen joukosta."), forms::vbOKCancel)
            != forms::vbOK)
            return;
        // Kept out by another workstation's lock: the row stays.
        if (!KorttiTallennettu([&rs] { rs.Delete(); }))
            return;
        rs.MoveNext();
        // Past the last row the window keeps a row to stand on.
        if (rs.Eof() && rs.RecordCount() > 0)
            rs.MoveLast();
    });
}

void TyhjennaOsakortisto()
{
    if (forms::MsgBox(QStringLiteral("Tyhjennän koko osakortiston."), forms::vbOKCancel) != forms::vbOK)
        return;
    // Kept out by another workstation's lock: the set stays.
    if (!KorttiTallennettu(
            [] { jet::OpenDatabase(KortistoTietokanta).Execute(QStringLiteral("DELETE * FROM [zzRajattu]")); }))
        return;
    naytaRajattuUudelleen();
}

void LiitaRajattuun()
{
    // The card is read whole first: without a current card nothing is added.
    const int n = KortistoRs.Fields().Count();
    QList<vb::Variant> arvot;
    arvot.reserve(n);
    for (int i = 0; i < n; ++i)
        arvot << KortistoRs.Fields().Item(i).Value();

    jet::Recordset kohde;
    bool ikkunassa = false;
    if (forms::Form* ikkuna = forms::findForm(QStringLiteral("frmRajattu"))) {
        kohde = static_cast<frmRajattu*>(ikkuna)->datRajattu->Recordset();
        ikkunassa = bool(kohde);
    }
    if (!ikkunassa)
        kohde = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(QStringLiteral("zzRajattu"));
    kohde.AddNew();
    siivoten(
        [&] {
            for (int i = 0; i < n; ++i)
                kohde.Fields().Item(i).setValue(arvot[i]);
            kohde.Update();
        },
        [&] { nielaise("the failure itself goes on to the caller", [&] { kohde.CancelUpdate(); }); });
    // The window stands on the card it was given, its caption counting it.
    if (ikkunassa)
        kohde.setBookmark(kohde.LastModified());
}

} // namespace kolvek

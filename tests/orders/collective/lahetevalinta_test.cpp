// The selection dialogs of collective invoicing: their texts, choosing all
// and none, and what each way out of them answers (the close box included).

#include "orders/collective/lahetevalinta.h"

#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/ohjelmatesti.h"

#include <QLabel>

using namespace kolvek;
using namespace testtuki;

namespace {

// Gives each test a database of its own with three delivery notes, which the dialogs show in their
// grids through rivit() and valitut() reads back as chosen.
class Lahetevalinta : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        kanta = jet::CreateDatabase(tilapaisKansio() + QStringLiteral("valinta.tmp"), JetKieliasetus);
        kanta.Execute(QStringLiteral("CREATE TABLE Laheteotsikot (Laskuntunniste TEXT (50), Asiakasnumero TEXT (50), "
                                     "Laskutusnimi TEXT (50))"));
        // All three rows belong to customer 100 and carry the same name, so the identifier in the
        // first column is what tells them apart. That is the column valitut() reads.
        for (const char* n : {"1", "2", "3"})
            kanta.Execute(QStringLiteral("INSERT INTO Laheteotsikot VALUES (?, '100', 'Virta Oy')"),
                          {QString::fromLatin1(n)});
    }

    // Each call opens a new snapshot, so two dialogs filled in one test don't move each other's
    // current row.
    jet::Recordset rivit() { return kanta.OpenRecordset(QStringLiteral("SELECT * FROM Laheteotsikot"), jet::dbOpenSnapshot); }

    // Lists the identifiers in the order the bookmarks stand in the selection, not in grid order,
    // so a test can see which row was chosen first.
    static QStringList valitut(LahetevalintaLomake& f)
    {
        QStringList n;
        const forms::SelBookmarks& m = f.grdLaskut->selBookmarks();
        for (int i = 0; i < m.Count(); ++i)
            n << f.grdLaskut->Columns(0).cellText(m.Item(i));
        return n;
    }

    jet::Database kanta;
};

// Starts with a space because it is joined straight onto the first sentence of either dialog's
// instructions.
const QString OhjeLoppu = QStringLiteral(
    " Mustaaminen/mustanpoisto tapahtuu näpäyttämällä hiiren vasempaa painiketta taulukon vasemmanpuoleisimmassa "
    "sarakkeessa. Pidä CTRL-näppäintä pohjassa, niin aiemmin mustatut pysyvät. Voit käyttää myös viereisiä "
    "painikkeita.");

TEST_F(Lahetevalinta, TheDialogsCarryTheirCaptionsInstructionsAndButtons)
{
    frmValitseLahAsiakas& a = forms::get<frmValitseLahAsiakas>();
    frmValitseLahetteet& l = forms::get<frmValitseLahetteet>();
    a.naytettavat(rivit());
    l.naytettavat(rivit());
    EXPECT_EQ(a.caption(), "Valitse asiakkaat, joiden lähetteitä laskutetaan");
    EXPECT_EQ(a.lblOhje->caption(),
              QStringLiteral("Mustaa ne asiakkaat, joiden lähetteitä haluat tällä kertaa laskuttaa.") + OhjeLoppu);
    EXPECT_EQ(l.caption(), "Valitse lähetteet, jotka laskutetaan");
    EXPECT_EQ(l.lblOhje->caption(),
              QStringLiteral("Mustaa ne lähetteet, jotka haluat tällä kertaa laskuttaa.") + OhjeLoppu);
    // The captions are joined so that one comparison covers all four buttons, with the ampersands
    // that mark their access keys.
    EXPECT_EQ(a.cmdAvaa->caption() + a.cmdPeruuta->caption() + a.cmdMustaaKaikki->caption()
                  + a.cmdValkaiseKaikki->caption(),
              "&Jatka&Peruuta&Mustaa kaikki&Valkaise kaikki");
    EXPECT_EQ(l.cmdAvaa->caption() + l.cmdOhita->caption() + l.cmdKeskeyta->caption(), "&Jatka&Ohita&Keskeytä");
    // Pictures are taken only when kuvaKansio() names a folder. Otherwise the dialogs are checked
    // without being shown.
    const QString kansio = kuvaKansio(QStringLiteral("keraily"));
    if (!kansio.isEmpty()) {
        for (LahetevalintaLomake* f : {static_cast<LahetevalintaLomake*>(&a), static_cast<LahetevalintaLomake*>(&l)}) {
            f->Show();
            f->grab().save(kansio + f->objectName() + QStringLiteral(".png"));
        }
    }
}

TEST_F(Lahetevalinta, BlackeningAllAddsTheRowsNotChosenAndWhiteningDropsEveryChoice)
{
    frmValitseLahetteet& l = forms::get<frmValitseLahetteet>();
    l.naytettavat(rivit());
    // Rows count from 0, so this chooses note 3. Choosing all must then append 1 and 2 after it,
    // giving 3, 1, 2; a selection built anew from the top would read 1, 2, 3.
    l.grdLaskut->selBookmarks().Add(l.grdLaskut->rowBookmark(2));
    l.cmdMustaaKaikki->press();
    EXPECT_EQ(valitut(l), (QStringList{"3", "1", "2"}));
    l.cmdValkaiseKaikki->press();
    EXPECT_TRUE(valitut(l).isEmpty());
}

// How the notes dialog is left, and what the run then reads.
struct Lopetus {
    // Plain ASCII, matched in the driver below; a word that none of its branches names ends in the
    // close box.
    const char* tapa;
    int peruttu;
    // Read as UTF-8, since the expected "keskeytä" holds a letter outside ASCII.
    const char* valinta;
};

TEST_F(Lahetevalinta, EveryWayOutOfTheNotesDialogAnswers)
{
    // Continuing leaves the answer empty and Peruttu at 0. The other three all set -1, so only the
    // text tells skipping from breaking off, and the close box must answer like the break-off
    // button.
    const Lopetus tapaukset[] = {
        {"jatka", 0, ""}, {"ohita", -1, "ohita"}, {"keskeyta", -1, "keskeytä"}, {"sulje", -1, "keskeytä"}};
    for (const Lopetus& t : tapaukset) {
        SCOPED_TRACE(t.tapa);
        const QString tapa = QString::fromLatin1(t.tapa);
        // Set before Show, because the modal call returns only once the dialog has been left. The
        // lambda refers to this round's tapa, which outlives that call.
        forms::seams::setModalDriver(QStringLiteral("frmValitseLahetteet"), [&](forms::Form& f) {
            auto& l = static_cast<frmValitseLahetteet&>(f);
            if (tapa == QLatin1String("jatka"))
                l.cmdAvaa->press();
            else if (tapa == QLatin1String("ohita"))
                l.cmdOhita->press();
            else if (tapa == QLatin1String("keskeyta"))
                l.cmdKeskeyta->press();
            else
                l.close();
        });
        frmValitseLahetteet& l = forms::get<frmValitseLahetteet>();
        QString valinta;
        // The dialog writes its answer through this pointer to a local string, so it is unloaded
        // at the end of the round, before the string goes away.
        l.LahetteidenValinta = &valinta;
        l.naytettavat(rivit());
        Peruttu = 0;   // left so by the dialog before
        l.Show(forms::vbModal);
        EXPECT_EQ(Peruttu, t.peruttu);
        EXPECT_EQ(valinta, QString::fromUtf8(t.valinta));
        forms::Unload(l);
    }
}

TEST_F(Lahetevalinta, TheCloseBoxOfTheCustomerDialogCancels)
{
    forms::seams::setModalDriver(QStringLiteral("frmValitseLahAsiakas"), [](forms::Form& f) { f.close(); });
    frmValitseLahAsiakas& a = forms::get<frmValitseLahAsiakas>();
    a.naytettavat(rivit());
    // Started from 0, so the -1 below can only come from closing the dialog.
    Peruttu = 0;
    a.Show(forms::vbModal);
    EXPECT_EQ(Peruttu, -1);
}

} // namespace

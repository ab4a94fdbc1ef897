// The own list printouts from the register windows' "&Listatulosteet" menus
// on real card files and the PDF printer: the test print and the dialog
// again, the cancel, the save alone, the print and the menu caption.
// KOLVEK_KUVAT=<folder> keeps the printed page in <folder>/omatuloste/.

#include "printouts/ownlist/omatulosteet.h"

#include "platform/jet/database.h"
#include "printouts/ownlist/frmOmatuloste.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/filtered/rajaus.h"
#include "registers/printouts/rekisteritulosteet.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/testilomakkeet.h"
#include "support/tulostustesti.h"

#include <QApplication>
#include <QFile>

using namespace kolvek;

namespace {

// The definition is kept under this name in the company folder. The row view and the filtered set
// both write it, so a test that goes through both removes it in between.
const QString Tiedosto = QStringLiteral("tktulos1.oma");

// The tests drive the whole path from the menu. SetUp makes a card file of a hundred products,
// tuloste2 opens a window and returns its menu entry, and vastaukset queues what the dialog will
// be told. Choosing the entry then runs everything before it returns, and the results are read
// from the printer's jobs, the recorded texts, the definition file and the entry's caption.
class Omatulosteet : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        OmatulosteTk.aseta(&OmatulosteTkNyt);
        OmatulosteAk.aseta(&OmatulosteAkNyt);
        se_KytkeOmatulosteet();
        KortistoTila = QStringLiteral("tuote");
        AsetaSanatNyt();
        const QString polku = yritysKansio() + QStringLiteral("tuotteet.") + KortistoPaate;
        LuoUusiTietokantaNyt(polku);
        jet::Database db = jet::OpenDatabase(polku);
        // One transaction holds the hundred inserts, so they are committed together and not row by
        // row.
        db.BeginTrans();
        // QString::arg replaces all the %1 marks with the same number padded to three digits. For
        // 17 the row is P017, "Tuote 017" and 017.5, that is a price of 17.5. The prices run from
        // 1.5 to 100.5.
        for (int i = 1; i <= 100; ++i)
            db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Myyntihinta) "
                                      "VALUES ('P%1', 'Tuote %1', %1.5)")
                           .arg(i, 3, 10, QLatin1Char('0')));
        db.CommitTrans();
        KortistoTietokanta = polku;
        KortistoLahdetaulu = KortistonPerustaulu;
        // This recordset is shared state and outlives the local db variable, so TearDown has to
        // release it.
        KortistoRs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
    }
    void TearDown() override
    {
        // The driver holds a pointer to this fixture and must not stay registered after it.
        forms::seams::clearModalDriver(QStringLiteral("frmOmatuloste"));
        suljeIkkunat();
        forms::detail::discardAllForms();
        // The shared recordset is let go before the databases are closed under it.
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
        TulostusTesti::TearDown();
    }

    // The register windows go before the main window they stand in.
    static void suljeIkkunat()
    {
        // A window that is not open is passed over, as findForm gives null for it. That lets both
        // TearDown and the middle of a test call this, whichever window was used.
        for (const char* nimi : {"frmRajattu", "frmRivitila"})
            if (forms::Form* f = forms::findForm(QString::fromLatin1(nimi)))
                forms::Unload(*f);
    }

    // The row view's "Tuloste &2", or the filtered set's over every card.
    forms::MenuItem* tuloste2(const QString& lahde)
    {
        forms::get<testtuki::frmMDI>().Show();
        if (lahde == QLatin1String("frmRajattu")) {
            // All the cards have a number, so this condition leaves none out and the filtered set
            // prints the same hundred cards as the row view.
            RajausSQL(QStringLiteral("[Tuotenumero] <> ''"), 0);
            frmRajattu& f = forms::get<frmRajattu>();
            f.Show();
            QApplication::processEvents();
            // The menu index starts from 0, so 1 is the second entry, "Tuloste &2".
            return f.mnuTTuloste(1);
        }
        frmRivitila& f = forms::get<frmRivitila>();
        f.Show();
        QApplication::processEvents();
        return f.mnuListatulosteTk[1];
    }

    // The dialog's answers in turn; a call beyond them fails.
    void vastaukset(std::vector<std::function<void(frmOmatuloste&)>> toimet)
    {
        // The driver runs after this function has returned, so the queue is held by a shared
        // pointer that the lambda keeps alive.
        auto jono = std::make_shared<std::vector<std::function<void(frmOmatuloste&)>>>(std::move(toimet));
        naytot = 0;
        forms::seams::setModalDriver(QStringLiteral("frmOmatuloste"), [this, jono](forms::Form& f) {
            // The count goes up before the check, so naytot also includes a showing that had no
            // answer waiting. Calling vastaukset again starts it from 0.
            const size_t n = size_t(naytot++);
            ASSERT_LT(n, jono->size()) << "the dialog shown once too often";
            (*jono)[n](static_cast<frmOmatuloste&>(f));
        });
    }

    // Number, name and price; the price with two decimals and a sum.
    static void maarittele(frmOmatuloste& f)
    {
        f.lstKentta(0)->setText(QStringLiteral("Tuotenumero"));
        f.lstKentta(1)->setText(QStringLiteral("Nimike"));
        // This heading replaces the one the field gave. The other two rows are left alone, so they
        // print under their field names Tuotenumero and Myyntihinta.
        f.txtOtsikko(1)->setText(QStringLiteral("Tuote"));
        f.lstKentta(2)->setText(QStringLiteral("Myyntihinta"));
        f.txtLeveys(0)->setText(QStringLiteral("2"));
        f.txtLeveys(1)->setText(QStringLiteral("5"));
        f.txtLeveys(2)->setText(QStringLiteral("2,5"));
        f.lstTabOhje(2)->setListIndex(7);
        f.txtMenuNimi->setText(QStringLiteral("Hinnasto"));
        f.txtPaaotsikko->setText(QStringLiteral("Hinnasto 2027"));
        f.txtOtsikko2->setText(QStringLiteral("Hinnat euroina"));
    }

    // Flattens the dialog to one list so that two showings can be compared at once. A row becomes
    // field|heading|width|guide index, for example "Myyntihinta|Myyntihinta|2,5|7"; the ten rows
    // are followed by the menu name, the two titles and the font size.
    static QStringList maaritys(frmOmatuloste& f)
    {
        QStringList m;
        for (int i = 0; i < 10; ++i)
            m << f.lstKentta(i)->text() + u'|' + f.txtOtsikko(i)->text() + u'|' + f.txtLeveys(i)->text() + u'|'
                     + QString::number(f.lstTabOhje(i)->listIndex());
        m << f.txtMenuNimi->text() << f.txtPaaotsikko->text() << f.txtOtsikko2->text() << f.txtFonttikoko->text();
        return m;
    }

    // Looks through what has been recorded since the last clearRecording, so a test that prints in
    // several rounds clears between them.
    static bool tulostettu(const QString& teksti) { return tekstit().contains(teksti); }

    int naytot = 0;
};

TEST_F(Omatulosteet, ATestPrintShowsTheDialogAgainAndACancelThenStops)
{
    forms::MenuItem* valikko = tuloste2(QStringLiteral("frmRivitila"));
    QStringList ensin, toisella;
    // 99 cannot be mistaken for the expected 1 if the second showing never comes.
    size_t toiseenMennessa = 99;
    int sivuja = 0;
    vastaukset({
        [&](frmOmatuloste& f) {
            maarittele(f);
            ensin = maaritys(f);
            f.cmdTestituloste->press();
        },
        [&](frmOmatuloste& f) {
            toisella = maaritys(f);
            // The jobs are read while the dialog is up for the second time. This proves that the
            // test page went out before the dialog returned, not after the cancel.
            toiseenMennessa = p().jobs().size();
            sivuja = toiseenMennessa ? p().jobs()[0].pages : 0;
            EXPECT_TRUE(f.tag().isEmpty());
            f.cmdPeruuta->press();
        },
    });
    valikko->choose();

    ASSERT_TRUE(raportit.isEmpty());
    EXPECT_EQ(naytot, 2);
    EXPECT_EQ(toisella, ensin);
    EXPECT_EQ(toiseenMennessa, 1u);
    EXPECT_EQ(sivuja, 1);
    EXPECT_EQ(p().jobs().size(), 1u) << "the cancel prints nothing";
    // The test print stops after one page, and the shared page limit has to be 0 again when it is
    // over.
    EXPECT_EQ(TulosteenSivuraja, 0);
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmOmatuloste")), nullptr);
    // Card 17 is the last one on the test page. The missing card 18 shows that the print ended at
    // the page and did not go on through the set.
    EXPECT_TRUE(tulostettu(QStringLiteral("Tuote 017")));
    EXPECT_FALSE(tulostettu(QStringLiteral("Tuote 018")));
    // The name took effect with the test print, and cancelling the second showing does not take it
    // back.
    EXPECT_EQ(valikko->caption(), QStringLiteral("Hinnasto"));
}

TEST_F(Omatulosteet, SaveOnlyKeepsTheDefinitionAndPrintsNothing)
{
    forms::MenuItem* valikko = tuloste2(QStringLiteral("frmRivitila"));
    QStringList tallennettu;
    vastaukset({[&](frmOmatuloste& f) {
        maarittele(f);
        tallennettu = maaritys(f);
        f.cmdTallenna->press();
    }});
    valikko->choose();
    ASSERT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(p().jobs().empty());
    // Saving alone writes the file but leaves the caption of the open window's entry as it was,
    // although the definition names it Hinnasto.
    EXPECT_EQ(valikko->caption(), QStringLiteral("Tuloste &2"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmOmatuloste")), nullptr);
    ASSERT_TRUE(QFile::exists(yritysKansio() + Tiedosto));

    // The next opening brings the definition back.
    QStringList luettu;
    // This answer changes nothing before it cancels, so what it reads can only come from the saved
    // file.
    vastaukset({[&](frmOmatuloste& f) {
        luettu = maaritys(f);
        f.cmdPeruuta->press();
    }});
    valikko->choose();
    EXPECT_EQ(luettu, tallennettu);
    EXPECT_TRUE(p().jobs().empty());
}

// A dialog closed by its window's close box, or cancelled, leaves the saved
// definition as it was.
TEST_F(Omatulosteet, ClosingOrCancellingTheDialogKeepsTheSavedDefinition)
{
    const QByteArray vanha = "txtMenuNimi = Vanha\r\n";
    // The file has to be there before the window opens, because the entry already carries the
    // saved name when the window comes up. One key is enough for that.
    kirjoitaTiedosto(yritysKansio() + Tiedosto, vanha);
    forms::MenuItem* valikko = tuloste2(QStringLiteral("frmRivitila"));
    ASSERT_EQ(valikko->caption(), QStringLiteral("Vanha"));
    // The first ending touches nothing and closes the window. The second changes the name first,
    // so a cancel that saved would show in the file.
    const std::function<void(frmOmatuloste&)> lopetukset[] = {
        [](frmOmatuloste& f) { f.close(); },
        [](frmOmatuloste& f) {
            f.txtMenuNimi->setText(QStringLiteral("Uusi"));
            f.cmdPeruuta->press();
        },
    };
    for (const auto& lopeta : lopetukset) {
        // Peruttu is shared and a cancel leaves -1 in it, so both rounds start from the same
        // value.
        Peruttu = 0;
        vastaukset({[&](frmOmatuloste& f) {
            EXPECT_EQ(f.txtMenuNimi->text(), QStringLiteral("Vanha"));
            lopeta(f);
        }});
        valikko->choose();
        EXPECT_EQ(lueTiedosto(yritysKansio() + Tiedosto), vanha);
        EXPECT_TRUE(p().jobs().empty());
        EXPECT_EQ(valikko->caption(), QStringLiteral("Vanha"));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Omatulosteet, PrintingSavesPrintsEveryCardAndNamesTheMenuEntry)
{
    for (const QString& lahde : {QStringLiteral("frmRivitila"), QStringLiteral("frmRajattu")}) {
        SCOPED_TRACE(lahde.toStdString());
        // Without the file the entry starts with its own caption, which is checked below. The
        // printer's texts and jobs are cleared too, so the second window cannot pass on the output
        // of the first.
        QFile::remove(yritysKansio() + Tiedosto);
        p().clearRecording();
        p().clearJobs();
        forms::MenuItem* valikko = tuloste2(lahde);
        ASSERT_EQ(valikko->caption(), QStringLiteral("Tuloste &2"));
        vastaukset({[&](frmOmatuloste& f) {
            maarittele(f);
            f.cmdOK->press();
        }});
        valikko->choose();
        ASSERT_TRUE(raportit.isEmpty());
        EXPECT_EQ(naytot, 1);
        EXPECT_EQ(valikko->caption(), QStringLiteral("Hinnasto"));
        EXPECT_TRUE(QFile::exists(yritysKansio() + Tiedosto));
        ASSERT_EQ(p().jobs().size(), 1u);
        // The one-page test print holds 17 cards, so a hundred need several pages. The limit is
        // kept low so that small changes of layout do not matter.
        EXPECT_GE(p().jobs()[0].pages, 3);
        // The first and the last card show that the whole set was printed. The total follows from
        // the prices: 1 + 2 + ... + 100 is 5050, and a hundred halves add 50, making 5100,00.
        for (const char* teksti : {"Hinnasto 2027", "Hinnat euroina", "Tuotenumero", "Tuote", "Myyntihinta",
                                   "P001", "Tuote 100", "1,50", "100,50",
                                   // 1.5 + 2.5 + ... + 100.5
                                   "5100,00"})
            EXPECT_TRUE(tulostettu(QString::fromUtf8(teksti))) << teksti;
        EXPECT_EQ(forms::findForm(QStringLiteral("frmOmatuloste")), nullptr);
        // An empty name gives the entry its own caption back.
        vastaukset({[&](frmOmatuloste& f) {
            f.txtMenuNimi->setText(QString());
            // The test print brings the dialog up again, so a second answer is needed to leave it.
            f.cmdTestituloste->press();
        }, [](frmOmatuloste& f) { f.cmdPeruuta->press(); }});
        valikko->choose();
        EXPECT_EQ(valikko->caption(), QStringLiteral("Tuloste &2"));

        const QString kansio = testtuki::kuvaKansio(QStringLiteral("omatuloste"));
        // Job 0 is the full print; the test print above came after it. Taking the picture for one
        // window keeps the other from writing over the same file.
        if (!kansio.isEmpty() && lahde == QLatin1String("frmRivitila") && pdfapu::pdftoppmLoytyy())
            pdfapu::renderoi(p().jobs()[0].file, 1, 100, kansio + QStringLiteral("omatuloste-sivu1.png"));
        // The next round opens its own window and expects the entry's own caption there.
        suljeIkkunat();
    }
}

} // namespace

/*
 * Drives the slot-based SQL report form through its menu items and checks what comes out: recorded
 * print jobs, clipboard text, a CSV file and settings files. The fixture queues answers for modal
 * dialogs before a menu item is chosen, because the choice runs the whole action, dialogs
 * included, before it returns. The printer's recording then supplies the jobs and the x position
 * of each text. That recording grows through a test, so later checks count jobs and occurrences
 * from the test's start, not from the latest print.
 */
#include "platform/forms/application.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/recording.h"
#include "printouts/cardform/frmOmalomake.h"
#include "printouts/labels/hintalaput.h"
#include "printouts/ownlist/frmOmatuloste.h"
#include "statistics/sqlreports/sqlajo.h"
#include "statistics/sqlreports/sqltesti.h"
#include "statistics/sqlreports/sqltulosteet.h"

#include <functional>
#include <memory>
#include <vector>

using namespace kolvek;

namespace {

class SqlTulosteet : public testtuki::SqlTesti {
protected:
    static printer::PrinterObject& p() { return printer::Printer(); }

    // The x of each printed text, in order.
    static QList<double> paikat(const QString& teksti)
    {
        // Searches the whole recording, so a text printed once in each of three jobs gives three
        // positions in job order. The comparison is exact: part of a longer printed text does not
        // count.
        QList<double> x;
        for (const auto& op : p().recorded()) {
            if (op.kind == printer::RecordedOp::Text && op.text == teksti)
                x << op.x;
        }
        return x;
    }
    static bool tulostettu(const QString& teksti) { return !paikat(teksti).isEmpty(); }

    // The own-printout dialog answered in turn by the drivers.
    void omatulosteVastaukset(std::vector<std::function<void(frmOmatuloste&)>> vastaukset)
    {
        // The driver outlives this call, so the answers are held by a shared pointer; copies of
        // the driver then work on the same list.
        auto jono = std::make_shared<std::vector<std::function<void(frmOmatuloste&)>>>(std::move(vastaukset));
        forms::seams::setModalDriver(QStringLiteral("frmOmatuloste"), [this, jono](forms::Form& f) {
            // The counter goes up before the check, so a surplus showing is counted in naytot too.
            // The ASSERT leaves only this lambda, not the test.
            const size_t n = size_t(naytot++);
            ASSERT_LT(n, jono->size()) << "the dialog shown once too often";
            (*jono)[n](static_cast<frmOmatuloste&>(f));
        });
    }

    // Slot 3 (bank-card sales) run on its defaults, with one sale.
    frmSQLtilasto& korttimyynnit()
    {
        // The sale is stored and the database closed before slot 3 is chosen, so the slot's first
        // run already finds the row.
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Asiakasnumero, "
                                 "Päivämäärä, Loppusumma, Laskutusnimi, Viitteemme) "
                                 "VALUES ('6', '1006K', '1001', '7.7.2005', 55.5, 'Kortti', 'PK')"));
        k.Close();
        frmSQLtilasto& f = tyokalu();
        valitse(f, 3);
        return f;
    }

    // Showings of the own-printout dialog so far, and the index of the next answer. Setting a new
    // list of answers does not reset it.
    int naytot = 0;
};

TEST_F(SqlTulosteet, QuickListWidthsAreSharesOfThePageCutAndReduced)
{
    struct Tapaus {
        QList<double> leveydet;
        double w;
        const char* tulos;
    };
    // Each width is its share of the sum times w, rounded to two decimals, cut to one and lowered
    // by 0.1. The second case needs the rounding: 6.1966 cut directly would end as 6.0, not 6.1.
    // In the third, 6530 of 10000 on 10 cm gives 6.53, then 6.5, then 6.4.
    const Tapaus tapaukset[] = {
        {{1000, 1000, 1000}, 18.5, "6;6;6;"},          // 6.1666 -> "6.17" -> 6.1 -> 6.0
        {{1000, 1000, 1000}, 18.59, "6.1;6.1;6.1;"},   // 6.1966 -> "6.20" -> 6.2 -> 6.1
        {{3470, 6530}, 10, "3.3;6.4;"},                 // 3.47 -> 3.4 -> 3.3
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(fe_PikalistanLeveydet(t.leveydet, t.w), t.tulos);
}

TEST_F(SqlTulosteet, TheQuickListProposesTheAnswersAsSubtitleAndLeavesThePrinterPortrait)
{
    frmSQLtilasto& f = tyokalu();
    valitse(f, 1);
    ASSERT_EQ(rivit(f), QStringList({"1003|5.5.2005|50,00"}));

    // The answer has to be queued before the choice, which asks for the subtitle while it runs.
    forms::seams::expectInput(QStringLiteral("TULOSTETAAN"), QStringLiteral("Asiakas 1001 vuonna 2005"));
    f.mnuLista(0)->choose();
    const auto kysely = forms::seams::shownBoxes().last();
    EXPECT_EQ(kysely.title, "Anna tulosteelle otsikko");
    EXPECT_EQ(kysely.defaultText, "Asiakasnumero = 1001, Alkupäivä = 1.1.2005, Loppupäivä = 31.12.2005");
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_TRUE(tulostettu("Asiakkaan laskut"));
    EXPECT_TRUE(tulostettu("Asiakas 1001 vuonna 2005"));
    EXPECT_TRUE(tulostettu("50,00"));
    // Three equally wide grid columns: three equal widths on the page.
    const double leveys = fe_PikalistanLeveydet({1, 1, 1}, p().ScaleWidth() - 1.5).section(u';', 0, 0).toDouble();
    // value(0) yields 0 for a text that was not printed, so a missing heading fails the distance
    // check below instead of reading outside the list.
    const double x1 = paikat(QStringLiteral("Laskunnumero")).value(0), x2 = paikat(QStringLiteral("Päivämäärä")).value(0);
    // Each column is its width and the engine's 0.1 cm gap apart.
    EXPECT_NEAR(x2 - x1, leveys + 0.1, 0.001);
    // Guards the check above: a width text that does not parse would become 0.
    EXPECT_GT(leveys, 5);
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("sqlraportit")); !k.isEmpty())
        QFile::copy(p().jobs().back().file, k + QStringLiteral("pikalista.pdf"));

    // A user who is asked for the printer is asked once.
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("kysytulo.oma"), "chkKysyTulostin = 1\r\n");
    forms::seams::nextPrinter(1);
    forms::seams::expectInput(QStringLiteral("TULOSTETAAN"), QStringLiteral("Kysytty"));
    f.mnuLista(1)->choose();
    // Counts only the printer dialogs, since the subtitle question may be among the dialogs shown
    // as well.
    int tulostinkyselyt = 0;
    for (const auto& d : forms::seams::dialogsShown())
        tulostinkyselyt += d.kind == QLatin1String("printer") ? 1 : 0;
    EXPECT_EQ(tulostinkyselyt, 1);
    ASSERT_EQ(p().jobs().size(), 2u);
    EXPECT_EQ(TulostinValittu, 0);
    // Without the setting the prints below no longer ask for a printer.
    QFile::remove(ohjelmaKansio() + QStringLiteral("kysytulo.oma"));

    // An empty subtitle prints nothing.
    forms::seams::expectInput(QStringLiteral("TULOSTETAAN"), QString());
    // The count stays at the two earlier jobs, no job is left open, and the page is portrait after
    // the abandoned print as well.
    f.mnuLista(5)->choose();
    EXPECT_EQ(p().jobs().size(), 2u);
    EXPECT_FALSE(p().jobOpen());
    EXPECT_EQ(p().Orientation(), printer::vbPRORPortrait);

    forms::seams::expectInput(QStringLiteral("TULOSTETAAN"), QStringLiteral("Vaaka"));
    f.mnuLista(4)->choose();
    ASSERT_EQ(p().jobs().size(), 3u);
    EXPECT_EQ(p().Orientation(), printer::vbPRORPortrait);
    // The wider landscape page puts the last column further right.
    const QList<double> x = paikat(QStringLiteral("Loppusumma"));
    // One heading from each of the three jobs: x[0] is the first portrait print and x[2] the
    // landscape one.
    ASSERT_EQ(x.size(), 3);
    EXPECT_GT(x[2], x[0] + 3);
}

TEST_F(SqlTulosteet, AnOwnPrintoutBelongsToItsSlotAndATestPrintReopensTheDialog)
{
    frmSQLtilasto& f = korttimyynnit();
    ASSERT_EQ(rivit(f).size(), 1);
    // One answer per showing, in order: printout 1 is filled in and printed, printout 2 is only
    // named and saved, printout 1 is test printed, and the dialog that returns after the test
    // print is cancelled.
    omatulosteVastaukset({
        [](frmOmatuloste& d) {
            d.txtMenuNimi->setText(QStringLiteral("Korttimyynnit"));
            d.lstKentta(0)->setText(QStringLiteral("Laskunnumero"));
            d.lstKentta(1)->setText(QStringLiteral("Loppusumma"));
            d.txtLeveys(0)->setText(QStringLiteral("3"));
            d.txtLeveys(1)->setText(QStringLiteral("3"));
            // No treatment for the number: the sum code stays with its column.
            d.lstTabOhje(1)->setListIndex(7);
            d.cmdOK->press();
        },
        [](frmOmatuloste& d) {
            d.txtMenuNimi->setText(QStringLiteral("Toinen"));
            d.cmdTallenna->press();
        },
        [](frmOmatuloste& d) { d.cmdTestituloste->press(); },
        [&](frmOmatuloste& d) {
            // The first job came from cmdOK in the first showing, the second from the test print
            // just made.
            EXPECT_EQ(p().jobs().size(), 2u);
            EXPECT_EQ(p().jobs().back().pages, 1);
            EXPECT_EQ(d.txtMenuNimi->text(), "Korttimyynnit");
            d.cmdPeruuta->press();
        },
    });
    f.mnuOmaTuloste(1)->choose();
    EXPECT_EQ(f.mnuOmaTuloste(1)->caption(), "Korttimyynnit");
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_TRUE(tulostettu("1006K"));
    // With a single sale the sum equals the row, so the same text must appear at least twice.
    EXPECT_GE(paikat(QStringLiteral("55,50")).size(), 2) << "the row and its sum";

    // The new name is stored by the dialog, but the menu still shows the default caption. It
    // changes to the saved name only when the slot is chosen again further down.
    f.mnuOmaTuloste(2)->choose();
    EXPECT_EQ(f.mnuOmaTuloste(2)->caption(), "Omatuloste 2");
    f.mnuOmaTuloste(1)->choose();
    EXPECT_EQ(naytot, 4);

    // Slot 4 has no own printouts, so the default captions must return; going back to slot 3
    // brings its saved names.
    valitse(f, 4);
    EXPECT_EQ(f.mnuOmaTuloste(1)->caption(), "Omatuloste 1");
    EXPECT_EQ(f.mnuOmaTuloste(2)->caption(), "Omatuloste 2");
    valitse(f, 3);
    EXPECT_EQ(f.mnuOmaTuloste(1)->caption(), "Korttimyynnit");
    EXPECT_EQ(f.mnuOmaTuloste(2)->caption(), "Toinen");
    // The file name carries the slot (3) and the number of the printout (1).
    EXPECT_TRUE(QFileInfo::exists(yritysKansio() + QStringLiteral("SQL3tuloste1.oma")));
}

TEST_F(SqlTulosteet, LabelsAndOwnFormsGetACopyOnTheCurrentRecordAndTheSlotsNames)
{
    frmSQLtilasto& f = korttimyynnit();
    // Filled by the drivers through a reference, so it has to live as long as they may be called.
    QStringList nahty;
    forms::seams::setModalDriver(QStringLiteral("hintalaput"), [&](forms::Form& lomake) {
        auto& h = static_cast<hintalaput&>(lomake);
        nahty << h.lblAction->caption() + u'|' + h.dat->Recordset()(QStringLiteral("Laskunnumero")).Value().toString();
        forms::Unload(&h);
    });
    forms::seams::setModalDriver(QStringLiteral("frmOmalomake"), [&](forms::Form& lomake) {
        auto& o = static_cast<frmOmalomake&>(lomake);
        // The middle part is 1 when lblExecute has a caption and 0 when it is empty; the text
        // itself is not compared.
        nahty << o.lblTiedosto->caption() + u'|' + QString::number(!o.lblExecute->caption().isEmpty()) + u'|'
                     + o.dat->Recordset()(QStringLiteral("Laskunnumero")).Value().toString();
        forms::Unload(&o);
    });
    f.mnuArkkitarrat->choose();
    f.mnuOmaLomakeSQL1(2)->choose();
    EXPECT_EQ(nahty, QStringList({"SQL3|1006K", "sql3-2|1|1006K"}));

    // On an empty result the own form does nothing.
    lause(f, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Asiakasnumero = 'ei ole'"));
    f.cmdSuorita->press();
    f.mnuOmaLomakeSQL1(2)->choose();
    // Still the two entries from before: the dialog was not opened for a result without rows.
    EXPECT_EQ(nahty.size(), 2);
}

TEST_F(SqlTulosteet, TheClipboardAndTheCsvFileHoldTheRows)
{
    frmSQLtilasto& f = korttimyynnit();
    f.mnuKopioi->choose();
    EXPECT_TRUE(forms::clipboardGetText().startsWith(QStringLiteral("1006K\t7.7.2005\t1001\tKortti\t")));
    const QString csv = yritysKansio() + QStringLiteral("kortit.csv");
    forms::seams::nextFile(csv);
    f.mnuTallennaCsv->choose();
    // The file is read as Latin-1, where ä is one byte. Headings are unquoted, values quoted, and
    // each line ends in a semicolon. The sum is 55,5 here, while the printout shows 55,50.
    const QString teksti = QString::fromLatin1(lueTiedosto(csv));
    EXPECT_EQ(teksti, QStringLiteral("Laskunnumero;Päivämäärä;Asiakasnumero;Laskutusnimi;Loppusumma;\r\n"
                                     "\"1006K\";\"7.7.2005\";\"1001\";\"Kortti\";\"55,5\";\r\n"));
}

} // namespace

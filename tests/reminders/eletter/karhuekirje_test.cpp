// The e-letter payment reminders from the ledger window's print menu: the
// letters in the file, the page breaks, the rows chosen, the messages, the
// file written whole or not at all, and the ledger left as it was.

#include "reminders/eletter/karhuekirje.h"

#include "payments/bycustomer/asiakkaittaintesti.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "reminders/eletter/frmKarhueKirje.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/tiedostokoko.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>

using namespace kolvek;

namespace {

// Runs the payment reminder dialog from the ledger window's menu against a small ledger and checks
// the letter file, the summary and the boxes shown. A test adds its rows with lasku and then calls
// karhua, which fills in the dialog, presses its button and keeps the summary text. The file is
// then read back with rivit or taulukkorivit. The fixture's tiedosto is both the name typed into
// the dialog and the file read back, so a test that changes it changes both.
const QString Muistutus = QStringLiteral("frmKarhueKirje");

// The run's day is 15.3.2025, the date printed in the letter. A row due 14.3.2025 is thus one day
// overdue and one due 15.3.2025 is not overdue yet.
class KarhueKirjeTesti : public testtuki::AsiakkaittainTesti {
protected:
    void SetUp() override
    {
        AsiakkaittainTesti::SetUp();
        se_KytkeKarhueKirje();
        tiedosto = tilapaisKansio() + QStringLiteral("POSTIA.EPL");
    }

    void TearDown() override
    {
        // The drivers hold references to the test's own variables, so none may stay set after the
        // test ends.
        forms::seams::clearModalDriver(Muistutus);
        AsiakkaittainTesti::TearDown();
    }

    // A ledger row of customer `asno` (name "Asiakas " + asno, town
    // "00100 HELSINKI"), invoiced 1.2.2025.
    void lasku(const QString& asno, const QString& numero, const vb::Variant& era, double avoinna,
               const QString& tila = QStringLiteral("1"), const vb::Variant& karhu = vb::Variant::Null())
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // The invoice number fills two columns and may repeat, as "ENSU" does for two customers;
        // the running number keeps the ledger ids distinct. The open amount is also stored as the
        // invoiced amount. The due date is a variant so that a test can store text that is no
        // date.
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Asiakkaan nimi], "
                                     "[Asiakkaan osoite], [Asiakkaan paikka], Asiakasnumero, Laskunnumero, [Laskun pvm], "
                                     "[Eräpäivä], [Laskutettu mk], [Avoinna mk], [Monesko karhu], Viitenumero) "
                                     "VALUES (?, ?, ?, ?, 'Katu 1', '00100 HELSINKI', ?, ?, '1.2.2025', ?, ?, ?, ?, ?)"),
                      {vb::Variant(numero), vb::Variant(QString::number(++m_tunniste)), vb::Variant(tila),
                       vb::Variant(QStringLiteral("Asiakas ") + asno), vb::Variant(asno), vb::Variant(numero), era,
                       vb::Variant(avoinna), vb::Variant(avoinna), karhu, vb::Variant(QStringLiteral("12345"))});
        kanta.Close();
    }

    // The dialog from the menu, its file set, "ei tehdä muita toimenpiteitä",
    // `muuta` before "&Karhua"; the boxes expected; the ledger file compared
    // before and after.
    void karhua(const QList<QString>& viestit = {}, const std::function<void(frmKarhueKirje&)>& muuta = {})
    {
        // The whole ledger file is compared byte for byte, so the rows must be added before this
        // call, and a test cannot use karhua for a run that is meant to change the ledger.
        const QByteArray reskontra = lueTiedosto(ReskontraTietokanta);
        forms::seams::setModalDriver(Muistutus, [&](forms::Form& f) {
            auto& d = static_cast<frmKarhueKirje&>(f);
            d.valinnat.txtTiedosto->setText(tiedosto);
            d.valinnat.optEiToimenpiteita->setValue(true);
            // Runs after the default choices, so a test can override them, and before the button
            // is pressed.
            if (muuta)
                muuta(d);
            d.cmdKarhua->Click();
            // Read before the form is unloaded, while its fields still exist.
            yhteenveto = d.txtYhteenveto->text();
            forms::Unload(f);
        });
        // The boxes come up while the menu choice below is running, so they have to be expected
        // before it.
        for (const QString& v : viestit)
            forms::seams::expectMessage(v);
        nayta().mnuKarhuEkirje->choose();
        EXPECT_EQ(lueTiedosto(ReskontraTietokanta), reskontra);
    }

    // Reading the bytes as Latin-1 keeps one character per byte, so column offsets hold whatever
    // the code page. A missing file gives an empty list.
    QStringList rivit() const
    {
        if (!QFile::exists(tiedosto))
            return {};
        return QString::fromLatin1(lueTiedosto(tiedosto)).split(QStringLiteral("\r\n"));
    }
    // The table rows (" 1" with a round) of the file, up to the overdue days.
    QStringList taulukkorivit() const
    {
        QStringList tulos;
        for (const QString& r : rivit()) {
            // In " 11.  5001" the characters are control, font code, round and dot, so a round of
            // one digit is assumed. Rules and blank lines have no dot there, and the length test
            // keeps at(3) within the line. The 52 characters taken after the two codes end with
            // the overdue days.
            if (r.startsWith(QStringLiteral(" 1")) && r.size() > 40 && r.at(3) == u'.')
                tulos << r.mid(2, 52).trimmed();
        }
        return tulos;
    }

    QString tiedosto;
    QString yhteenveto;

private:
    // Not reset when a test empties the ledger, so ids are not reused within a test.
    int m_tunniste = 0;
};

QString karhuttu(int kpl, const QString& summa)
{
    return QStringLiteral("Karhuttu ") + QString::number(kpl) + QStringLiteral(" kpl, ") + summa
           + QStringLiteral(" euroa");
}

TEST_F(KarhueKirjeTesti, TwoCustomersGetOneFileWithTwoLettersAndTheSummary)
{
    // Customer 200 is added before 100, and 300 is due on the run's day and gets no letter, which
    // leaves 50 + 100 = 150,00 in two letters.
    lasku(QStringLiteral("200"), QStringLiteral("5002"), QStringLiteral("1.3.2025"), 50);
    lasku(QStringLiteral("100"), QStringLiteral("5001"), QStringLiteral("14.3.2025"), 100);
    lasku(QStringLiteral("300"), QStringLiteral("5003"), QStringLiteral("15.3.2025"), 70);
    karhua({karhuttu(2, QStringLiteral("150,00"))});
    EXPECT_EQ(forms::seams::shownBoxes().back().title, QStringLiteral("TULOSTETTU"));
    const QStringList r = rivit();
    EXPECT_EQ(r.filter(QRegularExpression(QStringLiteral("^EPLK"))).size(), 2);
    EXPECT_EQ(r.filter(QStringLiteral("AS.NRO  ")).size(), 2);
    EXPECT_TRUE(r.first().startsWith(QStringLiteral("EPL1")));
    const QStringList y = yhteenveto.split(QStringLiteral("\r\n"));
    ASSERT_EQ(y.size(), 6);
    EXPECT_TRUE(y[0].startsWith(QStringLiteral("eKarhuttu ")));
    // At 10 % a year, 50 for 14 days gives 0,19 and 100 for one day 0,03, together 0,22.
    EXPECT_EQ(y.mid(1), (QStringList{QString(), QStringLiteral("Erääntynyt:150,00"), QStringLiteral("Korko:0,22"),
                                     QStringLiteral("Er.+korko:150,22"), QStringLiteral("kpl: 2")}));
}

TEST_F(KarhueKirjeTesti, TheLetterIsWrittenAsTheServiceReadsIt)
{
    lasku(QStringLiteral("100"), QStringLiteral("5001"), QStringLiteral("14.3.2025"), 100);
    karhua({karhuttu(1, QStringLiteral("100,00"))}, [](frmKarhueKirje& d) {
        d.valinnat.txtAsiakastunnus->setText(QStringLiteral("ABCDEF"));
        d.valinnat.txtSalasana->setText(QStringLiteral("sala"));
        d.valinnat.txtYhteystiedot->setText(QStringLiteral("Myyjä Oy"));
    });
    // \x84 is ä and \x8E is Ä in code page 850. A hex escape takes in all hex digits after it, so
    // a text where a digit or a letter from a to f follows must be split into two literals. The
    // eight characters of the contact text and 32 blanks make 40.
    QByteArray odotettu = "EPL1ABCDEFsala0TT001S  0" + QByteArray(16, ' ') + "Myyj\x84 Oy" + QByteArray(32, ' ') + "\r\n";
    // The postal code comes from the start of the customer's town. The record is 17 + 63 = 80
    // characters.
    odotettu += "EPLKFI00100   100" + QByteArray(63, ' ') + "\r\n";
    QByteArray sisalto = lueTiedosto(tiedosto);
    ASSERT_TRUE(sisalto.startsWith(odotettu)) << sisalto.left(200).toStdString();
    // Split at the line feed alone, so each line keeps its carriage return and the comparisons
    // cover the line ending too.
    const QList<QByteArray> r = sisalto.split('\n');
    // The head after the sender block and the form code.
    EXPECT_EQ(r[6], "EPL8DEFF\r");
    // r[0] and r[1] are the two records compared above, and r[2] to r[5] the sender block. The
    // name is padded to 11 + 22 = 33 characters after its two codes.
    EXPECT_EQ(r[7], "20Asiakas 100" + QByteArray(22, ' ') + "\r");
    // This text and the date, customer number and interest lines are padded to 34 characters: 14 +
    // 20, 17 + 17, 11 + 23 and 19 + 15.
    EXPECT_EQ(r[12], "50MAKSUMUISTUTUS" + QByteArray(20, ' ') + "\r");
    EXPECT_EQ(r[16], " 0P\x8EIV\x8EYS 15.3.2025" + QByteArray(17, ' ') + "\r");
    EXPECT_EQ(r[17], " 0AS.NRO  100" + QByteArray(23, ' ') + "\r");
    EXPECT_EQ(r[18], "31VIIV\x8ESTYSKORKO:10 %" + QByteArray(15, ' ') + "\r");
    EXPECT_EQ(r[19], " 1" + QByteArray(94, '-') + "\r");
    EXPECT_EQ(r[20], " 8    Lasku    Laskupvm   Er\x84p\x84iv\x84       Avoinna Ylipv    Korko Korko+avoin"
                     "          Viitenumero\r");
    // The columns take 52 characters up to the overdue days, then 9 for interest, 12 for the sum
    // and 21 for the reference, 94 in all like the rules. One day's interest at 10 % on 100,00 is
    // 0,03.
    EXPECT_EQ(r[21], " 11.  5001     1.2.2025   14.3.2025       100,00     1     0,03      100,03"
                     "                12345\r");
    EXPECT_EQ(r[22], " 1" + QByteArray(94, '-') + "\r");
    // The totals stand under their own columns: 35 blanks, 11 for the open amount, 6 blanks in
    // place of the days, then 9, 12 and 21 make the same 94.
    EXPECT_EQ(r[23], " 8" + QByteArray(35, ' ') + "     100,00" + QByteArray(6, ' ') + "     0,03      100,03"
                         + QByteArray(21, ' ') + "\r");
    EXPECT_EQ(r[24], " 1\r");
    EXPECT_EQ(r[25], " 1Yll\x84olevat laskunne olivat reskontratietojemme mukaan er\x84\x84ntyneet.\r");
    // n = 4 + 3 + 9 = 16 after the texts; the fill up to 45 - 5.
    for (int j = 34; j < 34 + 24; ++j)
        EXPECT_EQ(r[j], " 1\r") << j;
    EXPECT_EQ(r[58], " 1" + QByteArray(94, '-') + "\r");
    EXPECT_TRUE(r[59].mid(28).startsWith("Pankkiyhteys:")) << r[59].toStdString();
    // The 63 lines end in a line feed, which leaves one empty piece after the last split.
    EXPECT_EQ(r.size(), 63 + 1);
}

TEST_F(KarhueKirjeTesti, ThePageBreaksAfterTwentySevenRowsAndContinuationPagesHoldSixtyFour)
{
    struct Tapaus {
        int riveja;
        QList<int> jatkoaEnnen;  // the rows (from 1) a continuation opens before
    };
    // Both sides of each limit: 27 rows fill the first page and the 28th opens a continuation.
    // That page holds 64, so row 27 + 64 = 91 still fits and row 92 opens the next.
    for (const Tapaus& t : {Tapaus{27, {}}, Tapaus{28, {28}}, Tapaus{91, {28}}, Tapaus{92, {28, 92}}}) {
        SCOPED_TRACE(t.riveja);
        // The cases share one file and one ledger, so both are emptied before the next rows are
        // added.
        QFile::remove(tiedosto);
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("DELETE FROM Reskontra"));
        kanta.Close();
        for (int i = 1; i <= t.riveja; ++i)
            lasku(QStringLiteral("100"), QString::number(1000 + i), QStringLiteral("1.3.2025"), 1);
        // Each row is 1 euro, so the total equals the number of rows, and all belong to one
        // customer and thus one letter.
        karhua({karhuttu(1, QString::number(t.riveja) + QStringLiteral(",00"))});
        QList<int> jatkot;
        int rivi = 0;
        const QStringList r = rivit();
        for (int i = 0; i < r.size(); ++i) {
            if (r[i].startsWith(QStringLiteral(" 11.")))
                ++rivi;
            if (r[i] == QStringLiteral("EPL80068")) {
                EXPECT_EQ(r[i - 1], QStringLiteral("11... jatkoa edelliseltä sivulta            "));
                // rivi holds the rows passed so far, so the next one is the first on the new page:
                // after 27 rows the break is noted as 28.
                jatkot << rivi + 1;
            }
        }
        EXPECT_EQ(rivi, t.riveja);
        EXPECT_EQ(jatkot, t.jatkoaEnnen);
    }
}

TEST_F(KarhueKirjeTesti, RowsAreChosenByTheirDueDateAndAdvancesJoinTheirCustomersLetter)
{
    lasku(QStringLiteral("100"), QStringLiteral("5001"), QStringLiteral("15.3.2025"), 10);  // due today
    // An earlier round of 2 is printed as 3, while a row with no round, like the advance below, is
    // printed as 1.
    lasku(QStringLiteral("100"), QStringLiteral("5002"), QStringLiteral("14.3.2025"), 10, QStringLiteral("1"),
          QStringLiteral("2"));
    lasku(QStringLiteral("100"), QStringLiteral("ENSU"), QStringLiteral("1.3.2025"), -20, QStringLiteral("7"));
    lasku(QStringLiteral("200"), QStringLiteral("ENSU"), QStringLiteral("1.3.2025"), -5, QStringLiteral("7"));
    lasku(QStringLiteral("300"), QStringLiteral("5003"), QStringLiteral("1.3.2025"), 0);  // nothing open
    // Customer 100's letter has 10 - 20 = -10,00. The row due today is left out, and so is
    // customer 200, whose advance has no overdue invoice to join.
    karhua({karhuttu(1, QStringLiteral("-10,00"))});
    EXPECT_EQ(taulukkorivit(),
              (QStringList{QStringLiteral("3.  5002     1.2.2025   14.3.2025        10,00     1"),
                           QStringLiteral("1.  ENSU     1.2.2025   1.3.2025        -20,00    14")}));
    // An advance 14 days old bears no interest, so its sum stays -20,00. The offset skips the two
    // codes and the 52 characters compared above. value(0) gives an empty string if the row is
    // missing, which fails the comparison without reading past the list.
    const QString ensu = rivit().filter(QStringLiteral("1.  ENSU")).value(0);
    EXPECT_EQ(ensu.mid(2 + 52, 9 + 12), QStringLiteral("     0,00      -20,00"));
}

TEST_F(KarhueKirjeTesti, ADueDateThatIsNotADateStopsTheRunBeforeAnyFile)
{
    kirjoitaTiedosto(tiedosto, "vanha");
    // The good row comes first, so the test also shows that the due dates are checked before the
    // old file is replaced.
    lasku(QStringLiteral("100"), QStringLiteral("5001"), QStringLiteral("1.3.2025"), 10);
    lasku(QStringLiteral("100"), QStringLiteral("5002"), QStringLiteral("heti"), 10);
    karhua({QStringLiteral("Laskussa 5002 eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä "
                           "tulostusta uudelleen.")});
    EXPECT_EQ(lueTiedosto(tiedosto), "vanha");
    EXPECT_TRUE(yhteenveto.isEmpty());
}

TEST_F(KarhueKirjeTesti, NoOverdueRowGivesNoFileNoMessageAndKeepsTheSummary)
{
    lasku(QStringLiteral("100"), QStringLiteral("5001"), QStringLiteral("15.3.2025"), 10);
    // The text is put in before the button is pressed, so finding it afterwards shows that a run
    // with no letters does not clear the summary.
    karhua({}, [](frmKarhueKirje& d) { d.txtYhteenveto->setText(QStringLiteral("edellinen")); });
    EXPECT_FALSE(QFile::exists(tiedosto));
    EXPECT_EQ(yhteenveto, QStringLiteral("edellinen"));
}

TEST_F(KarhueKirjeTesti, AFailedWriteKeepsTheEarlierFileAndLeavesNoPart)
{
    kirjoitaTiedosto(tiedosto, "vanha");
    // One letter per customer: 40 letters of about 5 kB come to some 200 kB, well over the limit
    // below.
    for (int i = 1; i <= 40; ++i)
        lasku(QString::number(100 + i), QString::number(5000 + i), QStringLiteral("1.3.2025"), 10);
    {
        // The work database fits; the letters (about 5 kB each) do not.
        const testtuki::TiedostokokoRaja taysi(60000);
        // No box is expected here, as the failure is looked for in raportit. The limit is held by
        // an object in this block, so it covers the run and not the checks after it.
        karhua();
    }
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 5499);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("frmKarhueKirje"));
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("cmdKarhua_Click"));
    EXPECT_EQ(lueTiedosto(tiedosto), "vanha");
    // The trailing * also matches a longer name that starts with the file's name, so a partly
    // written file left beside it would show up in the list.
    EXPECT_EQ(QDir(tilapaisKansio()).entryList({QStringLiteral("POSTIA.EPL*")}, QDir::Files),
              QStringList{QStringLiteral("POSTIA.EPL")});
    EXPECT_TRUE(yhteenveto.isEmpty());
}

// The file the dialog proposes, in a folder the workstation lacks, and a
// name left empty: told in Finnish, as the invoice e-letter dialog tells
// it, before the state file or any letter is written; then a folder that
// exists gets its file.
TEST_F(KarhueKirjeTesti, AFileWhoseFolderDoesNotExistIsToldBeforeAnythingIsWritten)
{
    // An overdue row exists, so the absence of a file below comes from the path and not from a
    // lack of letters.
    lasku(QStringLiteral("100"), QStringLiteral("5001"), QStringLiteral("1.3.2025"), 10);
    const QString tila = YritysKansio + QStringLiteral("karhuekirje.oma");
    const QString ehdotettu = QStringLiteral("C:\\EKIRJE\\TESTI.EPL");
    // The first case depends on this folder being absent, so the test stops here on a machine that
    // has it.
    ASSERT_FALSE(vb::folderExists(QStringLiteral("C:\\EKIRJE")));
    const struct {
        QString tiedosto, viesti;
    } tapaukset[] = {
        {ehdotettu, QStringLiteral("Hakemistoa C:\\EKIRJE ei ole olemassa. Syötä tiedostonimeen sellainen polku, "
                                   "joka on olemassa.")},
        {QStringLiteral("  "), QStringLiteral("Syötä tiedoston polku ja nimi.")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tiedosto.toStdString());
        tiedosto = t.tiedosto;
        karhua({t.viesti});
        // An expectation still pending would mean that the box was not shown.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_FALSE(QFile::exists(tila));
        EXPECT_FALSE(vb::fileExists(ehdotettu));
        EXPECT_TRUE(yhteenveto.isEmpty());
    }
    // The same row and dialog with a folder that exists, to show that the refusals left nothing
    // behind that blocks a later run.
    tiedosto = tilapaisKansio() + QStringLiteral("POSTIA.EPL");
    karhua({karhuttu(1, QStringLiteral("10,00"))});
    EXPECT_TRUE(rivit().first().startsWith(QStringLiteral("EPL1")));
}

TEST_F(KarhueKirjeTesti, ThePasswordStaysInMemoryAndOutOfTheStateFile)
{
    lasku(QStringLiteral("100"), QStringLiteral("5001"), QStringLiteral("1.3.2025"), 10);
    karhua({karhuttu(1, QStringLiteral("10,00"))},
           [](frmKarhueKirje& d) { d.valinnat.txtSalasana->setText(QStringLiteral("qz9x")); });
    // Offset 10 counted from zero is position 11 of the record, so these four characters are
    // positions 11 to 14.
    EXPECT_EQ(rivit().first().mid(10, 4), QStringLiteral("qz9x"));
    const QByteArray tila = lueTiedosto(YritysKansio + QStringLiteral("karhuekirje.oma"));
    EXPECT_FALSE(tila.contains("qz9x"));
    // Shows that the state file was written with the other choices; without this, an empty file
    // would pass the check above.
    EXPECT_TRUE(tila.contains("POSTIA.EPL"));
    QString palautettu;
    // The first dialog has been unloaded and the state file lacks the password, so the text found
    // in this second dialog was kept by the running program.
    forms::seams::setModalDriver(Muistutus, [&](forms::Form& f) {
        palautettu = static_cast<frmKarhueKirje&>(f).valinnat.txtSalasana->text();
        forms::Unload(f);
    });
    nayta().mnuKarhuEkirje->choose();
    EXPECT_EQ(palautettu, QStringLiteral("qz9x"));
}

TEST_F(KarhueKirjeTesti, HintsFollowTheFocusAndTheLineLength)
{
    // Sets its own driver in place of karhua, as nothing is run here and the captions are read
    // while the dialog is open.
    forms::seams::setModalDriver(Muistutus, [&](forms::Form& f) {
        auto& d = static_cast<frmKarhueKirje&>(f);
        d.valinnat.txtSalasana->GotFocus();
        EXPECT_EQ(d.valinnat.lblAlaohje->caption(),
                  QStringLiteral("Posti/Atkos antaa asiakastunnuksen vastuuhenkilölle. EPL1 tietueen positio 11:14"));
        // 57 characters against the 94 of a full line, the same width as the table rows and rules
        // in the letter.
        d.txtPerintateksti(2)->setText(QString(57, u'x'));
        EXPECT_EQ(d.valinnat.lblAlaohje->caption(), QStringLiteral("Rivin pituus 57/94"));
        EXPECT_EQ(d.lblSaratYht->caption(), QStringLiteral("94"));
        if (const QString kansio = testtuki::kuvaKansio(QStringLiteral("ekirje")); !kansio.isEmpty())
            d.grab().save(kansio + QStringLiteral("frmKarhueKirje.png"));
        forms::Unload(f);
    });
    nayta().mnuKarhuEkirje->choose();
}

} // namespace

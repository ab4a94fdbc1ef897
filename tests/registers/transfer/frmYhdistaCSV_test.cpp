// The CSV import's dialog on real card files: its rows laid out in columns
// of 23, the file chosen through the seams and tested at once, the samples
// of lines 1 and 2, the hint, and a picture of the dialog after a test.

#include "registers/transfer/frmYhdistaCSV.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/transfer/csvtuonti.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"

#include "../filtered/osakortistotesti.h"

#include <QApplication>
#include <QPixmap>

using namespace kolvek;

namespace {

// Twips stand on whole pixels of 15 twips.
constexpr int Pikseli = 15;

// Shared steps for the tests below: avaa runs the modal dialog and hands it to the test's own
// lambda, and kuva saves its picture. The checks therefore sit inside lambdas, where a failed
// ASSERT leaves just the lambda and avaa still goes on to close the dialog.
class YhdistaCsvIkkuna : public testtuki::OsakortistoTesti {
protected:
    // The dialog on the set, driven by `ohjain`, closed by "&Peruuta".
    static void avaa(jet::Recordset& rs, std::function<void(frmYhdistaCSV&)> ohjain)
    {
        // The driver has to be set before se_RsYhdistaCsv is called, as the dialog it acts on
        // opens inside that call. It holds `ohjain` by reference, so it may run only while avaa
        // has not returned.
        forms::seams::setModalDriver(QStringLiteral("frmYhdistaCSV"), [&](forms::Form& f) {
            // Lets pending show and layout events run first, so that the steps read settled
            // positions and visibility.
            QApplication::processEvents();
            auto& ikkuna = static_cast<frmYhdistaCSV&>(f);
            ohjain(ikkuna);
            // The steps may themselves have ended the dialog, for instance with "&Aloita";
            // "&Peruuta" is pressed just when it is still open.
            if (ikkuna.visible())
                ikkuna.cmdPeruuta->press();
        });
        se_RsYhdistaCsv(rs);
    }

    static void kuva(frmYhdistaCSV& f, const QString& nimi)
    {
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("csv"));
        // With no picture folder the test goes on without a picture. The name is joined to the
        // folder as it is, so the folder must end in a separator.
        if (kansio.isEmpty())
            return;
        QApplication::processEvents();
        f.grab().save(kansio + nimi);
    }
};

TEST_F(YhdistaCsvIkkuna, RowsStandInColumnsOf23WithTheirBoxesAbove)
{
    avaaUusi(QStringLiteral("asiakas"), QStringLiteral("leveä.zoc"));
    QStringList sarakkeet;
    // Fifty fields fill two columns of 23 and leave four rows, 47 to 50, in a third, so both a
    // full and a partly filled column are laid out.
    for (int i = 1; i <= 50; ++i)
        sarakkeet << QStringLiteral("S%1 TEXT(20)").arg(i);
    jet::Database db = jet::OpenDatabase(KortistoTietokanta);
    db.Execute(QStringLiteral("CREATE TABLE Leveä (") + sarakkeet.join(u',') + u')');
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Leveä"), jet::dbOpenDynaset);
    avaa(rs, [](frmYhdistaCSV& f) {
        ASSERT_EQ(f.rivienMaara(), 50);
        // Rows are numbered from 1; the controls at index 0 belong to no field and must stay
        // hidden.
        EXPECT_FALSE(f.lblKentta(0)->visible());
        EXPECT_FALSE(f.txtLiita(0)->visible());
        EXPECT_EQ(f.lblKentta(50)->caption(), QStringLiteral("S50"));
        // Each field's first box starts with the field's own number, here 50 for S50, so an
        // untouched dialog pairs column n of the file with field n.
        EXPECT_EQ(f.txtLiita(50)->text(), QStringLiteral("50"));
        struct Tapaus {
            int rivi, ensimmainen, sarakevali;
        };
        // 24 and 47 open the second and third columns, 4000 and 8000 twips right of row 1. 46 ends
        // the second column as 23 ends the first, and 2 is still in the first column.
        for (const Tapaus& t : {Tapaus{24, 1, 4000}, Tapaus{47, 1, 8000}, Tapaus{46, 23, 4000}, Tapaus{2, 1, 0}}) {
            // Positions are multiples of 15 twips, so 4000 can't be met exactly: the nearest
            // distances are 3990 and 4005, both within the one pixel allowed.
            EXPECT_NEAR(f.lblKentta(t.rivi)->left() - f.lblKentta(t.ensimmainen)->left(), t.sarakevali, Pikseli)
                << t.rivi;
            EXPECT_NEAR(f.txtLiita2(t.rivi)->left() - f.txtLiita2(t.ensimmainen)->left(), t.sarakevali, Pikseli)
                << t.rivi;
        }
        // The distances above would also hold with columns of 22 rows, where 24 would be second in
        // its column; the equal tops show that it is the first.
        EXPECT_EQ(f.lblKentta(24)->top(), f.lblKentta(1)->top());
        EXPECT_NEAR(f.lblKentta(2)->top() - f.lblKentta(1)->top(), 350, Pikseli);
        // The label's top is 40 twips lower than its box's, and the same holds for the second pair
        // in the next check.
        EXPECT_NEAR(f.lblKentta(7)->top() - f.txtLiita(7)->top(), 40, Pikseli);
        EXPECT_NEAR(f.lblMalli2(30)->top() - f.txtLiita2(30)->top(), 40, Pikseli);
    });
    rs.Close();
}

TEST_F(YhdistaCsvIkkuna, ChosenFileIsTestedAtOnceWithTheSamplesOfItsFirstTwoLines)
{
    asiakaskortisto(1);
    QByteArray sisalto = "Rauta Oy;Kauppakatu 1;;33100;TAMPERE\r\n\"Naula \"\"N\"\" Oy\";Pajakatu 2;;33720;"
                         "LAMMINP\xc4\xc4\r\n";
    // Makes 60 lines, more than the 50 the dialog shows.
    for (int i = 3; i <= 60; ++i)
        sisalto += "Rivi " + QByteArray::number(i) + "\r\n";
    const QString polku = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("asiakkaat.csv"), sisalto);
    // Queued before the dialog opens, as pressing "&valitse" takes the answer from here instead of
    // asking for a file.
    forms::seams::nextFile(polku);
    avaa(KortistoRs, [&](frmYhdistaCSV& f) {
        EXPECT_EQ(f.txtSisalto->text(), QStringLiteral("(valitse tuotava tiedosto)\r\n"));
        EXPECT_EQ(f.cboErotin->text(), QStringLiteral(";"));
        EXPECT_EQ(f.cboSkandit->text(), QStringLiteral("ei muunneta"));
        EXPECT_EQ(f.lblFields->caption(), QString::number(KortistoRs.Fields().Count()));
        // The row of "Paikka" is looked up by its caption, not assumed. The register must have
        // that field, as the caption is what ends the loop.
        int paikka = 1;
        while (f.lblKentta(paikka)->caption() != QLatin1String("Paikka"))
            ++paikka;
        // Set before the file is chosen, because choosing runs the test at once with what the
        // boxes hold then. Two numbers join two columns of the file into one field.
        f.txtLiita(paikka)->setText(QStringLiteral("4"));
        f.txtLiita2(paikka)->setText(QStringLiteral("5"));
        f.cmdValitse->press();
        EXPECT_EQ(f.txtTiedosto->text(), polku.toLower());
        const QStringList rivit = f.txtSisalto->text().split(QStringLiteral("\r\n"));
        EXPECT_EQ(rivit.size(), 51);
        EXPECT_EQ(rivit.at(49), QStringLiteral("Rivi 50"));
        const QStringList esim = f.lblEsim->caption().split(QStringLiteral("\r\n"));
        ASSERT_EQ(esim.size(), 21);
        EXPECT_EQ(esim.at(0), QStringLiteral(" 1:Rauta Oy"));
        EXPECT_EQ(esim.at(4), QStringLiteral(" 5:TAMPERE"));
        EXPECT_EQ(esim.at(19), QStringLiteral(" 20:"));
        // The space that joins the two columns stays at the end even when the second box adds
        // nothing.
        EXPECT_EQ(f.lblMalli(1)->caption(), QStringLiteral("Rauta Oy "));
        EXPECT_EQ(f.lblMalli2(1)->caption(), QStringLiteral("Naula \"N\" Oy "));
        EXPECT_EQ(f.lblMalli(paikka)->caption(), QStringLiteral("33100 TAMPERE"));
        EXPECT_EQ(f.lblMalli2(paikka)->caption(), QStringLiteral("33720 LAMMINPÄÄ"));
        kuva(f, QStringLiteral("frmYhdistaCSV.png"));
    });
    const forms::seams::DialogShown d = forms::seams::dialogsShown().last();
    EXPECT_EQ(d.title, QStringLiteral("Luetaan siirtotiedosto (csv erotintiedosto)"));
    EXPECT_EQ(d.filter, QStringLiteral("csv erotintiedosto (*.csv)|*.csv||"));
}

// A file whose bytes are no text of its byte-order mark: "&Testaa" and
// "&valitse" (which tests) had ended in the problem window with the error's
// number; they tell it as "&Aloita" does, in the same words, and the
// dialog stays open.
TEST_F(YhdistaCsvIkkuna, TheTestOfAFileThatIsNoTextOfItsMarkTellsItAsTheStartDoes)
{
    const struct {
        const char* mika;
        // In the cases below the mark is a literal of its own: written together, the escape \xBF
        // would also take the E of "Eka" as a hex digit.
        QByteArray sisalto;
        const char* syy;
    } tapaukset[] = {
        {"1252 after the UTF-8 mark", "\xEF\xBB\xBF" "Eka;1\r\nToka;2\r\nM\xE4kel\xE4;3\r\n",
         "Riviä 3 ei voitu tallentaa: siinä on tavuja, jotka eivät ole UTF-8-tekstiä, vaikka tiedosto alkaa UTF-8:n "
         "tavujärjestysmerkillä."},
        {"1252 after the UTF-16 mark", "\xFF\xFE" "M\xE4kel\xE4 n;1\r\nVirta Oy;2\r\n",
         "Riviä 1 ei voitu tallentaa: siinä on tavuja, jotka eivät ole UTF-16-tekstiä, vaikka tiedosto alkaa "
         "UTF-16:n tavujärjestysmerkillä."},
        {"binary after the UTF-8 mark", "\xEF\xBB\xBF" "Eka;1\r\n\x01\x02\x03;\x04\r\n",
         "Riviä 2 ei voitu tallentaa: siinä on ohjausmerkki (koodi 1), joka ei ole tekstiä."},
    };
    asiakaskortisto(1);
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.mika);
        const QString polku = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("asiakkaat.csv"), t.sisalto);
        const QString viesti = QString::fromUtf8(t.syy) + QStringLiteral("\nKortistoon ei lisätty yhtään riviä.");
        forms::seams::nextFile(polku);
        // One box for each of the three presses below: "&valitse", "&Testaa" and "&Aloita".
        for (int i = 0; i < 3; ++i)
            forms::seams::expectMessage(viesti, forms::vbOK);
        avaa(KortistoRs, [&](frmYhdistaCSV& f) {
            f.cmdValitse->press();
            EXPECT_TRUE(f.visible());
            f.cmdTestaa->press();
            EXPECT_TRUE(f.visible());
            f.cmdAloita->press();
        });
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // An empty list shows that no press ended in the problem window. Clearing it keeps a
        // failure in one case from failing the next ones too.
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        const auto laatikot = forms::seams::shownBoxes();
        // The list may also hold boxes of earlier cases, so the last three are read; with fewer
        // than three the loop's first index would be negative.
        ASSERT_GE(laatikot.size(), 3);
        for (qsizetype i = laatikot.size() - 3; i < laatikot.size(); ++i) {
            EXPECT_EQ(laatikot[i].prompt, viesti);
            EXPECT_EQ(laatikot[i].title, QStringLiteral("Yhdistä erotintiedosto"));
            EXPECT_EQ(laatikot[i].buttons, forms::vbExclamation);
        }
    }
}

// A file with a NUL character in a line, which "&Aloita" refuses naming
// the line: "&Testaa" and "&valitse" had shown it; they tell it in the same
// words, in a box, show none of it and leave the dialog open. The line is
// counted as the import counts it, blank lines too, also past the 50 shown.
TEST_F(YhdistaCsvIkkuna, TheTestOfAFileWithANulInALineTellsItAsTheStartDoes)
{
    QByteArray pitka;
    for (int i = 1; i <= 59; ++i)
        pitka += "Rivi " + QByteArray::number(i) + ";1\r\n";
    const struct {
        const char* mika;
        // Built with QByteArrayLiteral below, which keeps the full length; a plain char pointer
        // would end the content at its first NUL. The UTF-16 case is split before "1" because \01
        // would be read as one octal escape.
        QByteArray sisalto;
        int rivi;
    } tapaukset[] = {
        {"ANSI, after a blank line", QByteArrayLiteral("Eka;1\r\n\r\nM\xE4ki\0nen;3\r\n"), 3},
        {"UTF-8 with its mark", QByteArrayLiteral("\xEF\xBB\xBF" "Eka;1\r\nToka\0;2\r\n"), 2},
        {"line 60", pitka + QByteArrayLiteral("\0;60\r\n"), 60},
        {"UTF-16 without its mark", QByteArrayLiteral("E\0k\0a\0;\0" "1\0\r\0\n\0"), 1},
    };
    asiakaskortisto(1);
    // Read once before all the cases, so a row left behind by one of them also shows in those
    // after it.
    const QStringList ennen = kokoTaulu(QStringLiteral("Asiakkaat"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.mika);
        const QString polku = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("asiakkaat.csv"), t.sisalto);
        const QString viesti = QStringLiteral("Riviä ") + QString::number(t.rivi)
                             + QStringLiteral(" ei voitu tallentaa: siinä on NUL-merkki.\nKortistoon ei lisätty yhtään riviä.");
        forms::seams::nextFile(polku);
        for (int i = 0; i < 3; ++i)
            forms::seams::expectMessage(viesti, forms::vbOK);
        // Counting the boxes beforehand lets the case check that exactly three were added, not
        // just that the last three are right.
        const qsizetype alku = forms::seams::shownBoxes().size();
        avaa(KortistoRs, [&](frmYhdistaCSV& f) {
            f.cmdValitse->press();
            EXPECT_TRUE(f.visible());
            f.cmdTestaa->press();
            EXPECT_TRUE(f.visible());
            // Still the text of a newly opened dialog: neither press put anything of the refused
            // file here or in the samples.
            EXPECT_EQ(f.txtSisalto->text(), QStringLiteral("(valitse tuotava tiedosto)\r\n"));
            EXPECT_EQ(f.lblMalli(1)->caption(), QString());
            f.cmdAloita->press();
        });
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        const auto laatikot = forms::seams::shownBoxes().mid(alku);
        EXPECT_EQ(laatikot.size(), 3);
        for (const auto& l : laatikot) {
            EXPECT_EQ(l.prompt, viesti);
            EXPECT_EQ(l.title, QStringLiteral("Yhdistä erotintiedosto"));
            EXPECT_EQ(l.buttons, forms::vbExclamation);
        }
        EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), ennen);
    }
}

TEST_F(YhdistaCsvIkkuna, TheHintButtonShowsAndHidesTheHint)
{
    asiakaskortisto(1);
    avaa(KortistoRs, [&](frmYhdistaCSV& f) {
        // isHidden tells the panel's own state, whereas visibility would also depend on the window
        // around it.
        EXPECT_TRUE(f.SSPanel1->isHidden());
        EXPECT_EQ(f.cmdNaytaVinkki->caption(), QStringLiteral("Näytä &vinkki"));
        f.cmdNaytaVinkki->press();
        EXPECT_FALSE(f.SSPanel1->isHidden());
        EXPECT_EQ(f.cmdNaytaVinkki->caption(), QStringLiteral("Piilota &vinkki"));
        EXPECT_EQ(f.lblVinkki->caption(), fe_CsvVinkki());
        kuva(f, QStringLiteral("frmYhdistaCSV-vinkki.png"));
        f.cmdNaytaVinkki->press();
        EXPECT_TRUE(f.SSPanel1->isHidden());
        EXPECT_EQ(f.cmdNaytaVinkki->caption(), QStringLiteral("Näytä &vinkki"));
    });
    const QString vinkki = fe_CsvVinkki();
    // The beginning, two passages and the end are compared to the letter, line breaks and the
    // spaces before them included, so rewording the hint in these places means changing them here
    // too.
    EXPECT_TRUE(vinkki.startsWith(QStringLiteral("TIETOJEN SIIRTÄMINEN MUISTA OHJELMISTA:\r\n\r\nMuiden ohjelmien "
                                                 "tuottamien tiedostojen lukeminen kortiston jatkeeksi onnistuu "
                                                 "tallentamalla muusta ohjelmasta csv-luetteloerotintiedosto, jossa")));
    EXPECT_TRUE(vinkki.contains(QStringLiteral("(;) sekä tarvittaessa lainausmerkkien () sisällä. \r\nTiedosto on "
                                               "esim muotoa: \r\n")));
    EXPECT_TRUE(vinkki.contains(QStringLiteral("TALLENNUSMUOTO: CSV (luetteloerotin)\r\n\r\nMonissa")));
    EXPECT_TRUE(vinkki.endsWith(QStringLiteral("tuotaviksi: \r\nTuo kenttä:[kentän numero, jossa on postinumero] ja "
                                               "kenttä: [kentän numero, jossa on postitoimipaikka] ")));
}

} // namespace

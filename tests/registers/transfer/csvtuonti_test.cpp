// The CSV import on real card files: the dialog driven through the seams
// from the row view's entry, the columns fed as mapped, the chosen
// separator, quoted fields, the one transaction and the flag of the run.

#include "registers/transfer/csvtuonti.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/transfer/frmYhdistaCSV.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include "platform/runtime/codepage.h"
#include "support/kaksiohjelmaa.h"

#include "../filtered/osakortistotesti.h"
#include "katkaisutesti.h"

#include <QApplication>
#include <QFile>

using namespace kolvek;

namespace {

// Runs the CSV import end to end against temporary card files and compares the stored rows, the
// message boxes and the leftover state. A test prepares a register (`muuTaulu` or
// `asiakaskortisto`), writes its input with `csv`, queues the messages it expects and then calls
// `tuo`, which opens the dialog and hands it to a lambda. The lambda names the file, maps fields
// to columns with `tyhjenna` and `liita`, and presses a button. The register is held in globals
// such as `KortistoTietokanta`, `KortistoLahdetaulu`, `KortistoTila` and `KortistoRs`, so these
// must be set before `tuo` is called.
class CsvTuonti : public testtuki::OsakortistoTesti {
protected:
    void SetUp() override
    {
        OsakortistoTesti::SetUp();
        se_KytkeCsvTuonti();
    }

    // A file of ANSI lines, each ended by CR LF.
    QString csv(const QByteArray& sisalto, const QString& nimi = QStringLiteral("tuonti.csv"))
    {
        // The name is joined straight onto the folder, so the folder string has to end in its
        // separator. Two calls with the default name write to the same path.
        return kirjoitaTiedosto(tilapaisKansio() + nimi, sisalto);
    }

    // The row of the column of that name.
    static int rivi(const frmYhdistaCSV& f, const QString& sarake)
    {
        // The dialog's rows are numbered from 1 up to and including `rivienMaara()`. A missing
        // column records a failure and still returns 1, so that the caller goes on with an index
        // it can use.
        for (int i = 1; i <= f.rivienMaara(); ++i) {
            if (f.lblKentta(i)->caption() == sarake)
                return i;
        }
        ADD_FAILURE() << "no row " << sarake.toStdString();
        return 1;
    }
    // Sets both field boxes of one column's row. Leaving out `kentta2` empties the second box, so
    // a mapping from before never lingers there.
    static void liita(frmYhdistaCSV& f, const char* sarake, const QString& kentta, const QString& kentta2 = {})
    {
        const int i = rivi(f, QString::fromUtf8(sarake));
        f.txtLiita(i)->setText(kentta);
        f.txtLiita2(i)->setText(kentta2);
    }
    // Every column fed by nothing but those set afterwards.
    static void tyhjenna(frmYhdistaCSV& f)
    {
        for (int i = 1; i <= f.rivienMaara(); ++i)
            f.txtLiita(i)->setText(QStringLiteral("0"));
    }

    // The import from the row view's entry, the dialog driven by `ohjain`.
    void tuo(std::function<void(frmYhdistaCSV&)> ohjain)
    {
        bool ajettu = false;
        forms::seams::setModalDriver(QStringLiteral("frmYhdistaCSV"), [&](forms::Form& f) {
            ajettu = true;
            EXPECT_EQ(CsvTuontiKaynnissa, -1);
            // The cast holds because the driver is registered under this form's name.
            ohjain(static_cast<frmYhdistaCSV&>(f));
        });
        RivitilaYhdistaCsv();
        EXPECT_TRUE(ajettu);
        EXPECT_EQ(CsvTuontiKaynnissa, 0);
        EXPECT_EQ(forms::findForm(QStringLiteral("frmYhdistaCSV")), nullptr);
    }

    // A table of the card file with a counter, a short text, a memo, a
    // number and a unique name, taken as the open register.
    void muuTaulu()
    {
        avaaUusi(QStringLiteral("asiakas"), QStringLiteral("muu.zoc"));
        // In this mode the dialog's settings go to csvmuu.oma, apart from those of the customer
        // register.
        KortistoTila = QStringLiteral("pika");
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        db.Execute(QStringLiteral("CREATE TABLE Muut (ID COUNTER, Nimi TEXT(10), Teksti MEMO, Luku DOUBLE)"));
        // The index lets a test make a line fail in the database itself, by importing the name
        // Vanha a second time.
        db.Execute(QStringLiteral("CREATE UNIQUE INDEX NimiX ON Muut (Nimi)"));
        // This row takes counter value 1, so the first imported card is expected as ID 2.
        db.Execute(QStringLiteral("INSERT INTO Muut (Nimi, Teksti, Luku) VALUES ('Vanha', 'ennen', 1)"));
        db.Close();
        KortistoLahdetaulu = QStringLiteral("Muut");
        // Opened last, when the table exists and `KortistoLahdetaulu` names it.
        avaaRekisteri();
    }
};

TEST_F(CsvTuonti, ColumnsAreFedAsMappedTextCutAndTrimmedMemoWholeNumbersFromTheFirstField)
{
    muuTaulu();
    const QString polku = csv("a;\"b;c\";\"Sanoi \"\"moi\"\"\";33100;TAMPERE;\r\n"
                              "x;y;z;  33720  ;LAMMINP\xc4\xc4;12,5\r\n");
    tuo([&](frmYhdistaCSV& f) {
        // A failed ASSERT leaves only the lambda, not the test, so the checks after `tuo` still
        // run.
        ASSERT_EQ(f.rivienMaara(), 4);
        EXPECT_EQ(f.lblFields->caption(), QStringLiteral("4"));
        // The mapping as the dialog opens: row 1 is fed by field 1 and has no second field.
        EXPECT_EQ(f.txtLiita(1)->text(), QStringLiteral("1"));
        EXPECT_EQ(f.txtLiita2(1)->text(), QString());
        EXPECT_EQ(f.lblPlus(4)->caption(), QStringLiteral("+"));
        f.txtTiedosto->setText(polku);
        liita(f, "ID", QStringLiteral("2"));
        liita(f, "Nimi", QStringLiteral("4"), QStringLiteral("5"));
        liita(f, "Teksti", QStringLiteral("4"), QStringLiteral("5"));
        liita(f, "Luku", QStringLiteral("6"), QStringLiteral("1"));
        f.cmdTestaa->press();
        EXPECT_EQ(f.lblMalli(2)->caption(), QStringLiteral("33100 TAMPERE"));
        // The sample shows the joined fields neither trimmed nor cut: two blanks after 33720 come
        // from the field and the third from the join.
        EXPECT_EQ(f.lblMalli2(2)->caption(), QStringLiteral("  33720   LAMMINPÄÄ"));
        // Told after the import: both names were cut to the column's 10.
        forms::seams::expectMessage(QStringLiteral("Kortistoon lisättiin 2 riviä.\nSarakkeen pituuteen lyhennettiin "
                                                   "2 arvoa: Nimi 2 kpl (enintään 10 merkkiä)."));
        f.cmdAloita->press();
    });
    // Row 3 pins the order of the steps. "  33720   LAMMINPÄÄ" is cut to its first 10 characters,
    // "  33720   ", and only then trimmed to "33720". Trimming first would have left "33720   LA".
    // The memo has no size, so it is only trimmed.
    EXPECT_EQ(kokoTaulu(QStringLiteral("Muut")),
              (QStringList{QStringLiteral("1|Vanha|ennen|1"), QStringLiteral("2|33100 TAMP|33100 TAMPERE|0"),
                           QStringLiteral("3|33720|33720   LAMMINPÄÄ|12,5")}));
    EXPECT_EQ(forms::seams::shownBoxes().constLast().title, QStringLiteral("Yhdistä erotintiedosto"));
}

// Blanks beyond the column's size are no loss, and an import that cuts
// nothing says nothing.
TEST_F(CsvTuonti, OnlyAValueThatLosesMoreThanBlanksCountsAsCut)
{
    muuTaulu();
    // The first name is 13 characters long, but the three past the column's 10 are blanks, so what
    // is stored is the whole word.
    const QString polku = csv("Kymmenen10   ;1\r\nLyhyt;2\r\n");
    tuo([&](frmYhdistaCSV& f) {
        f.txtTiedosto->setText(polku);
        tyhjenna(f);
        liita(f, "Nimi", QStringLiteral("1"));
        liita(f, "Luku", QStringLiteral("2"));
        f.cmdAloita->press();
    });
    EXPECT_EQ(sarake(QStringLiteral("Muut"), QStringLiteral("Nimi")),
              (QStringList{QStringLiteral("Vanha"), QStringLiteral("Kymmenen10"), QStringLiteral("Lyhyt")}));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// Spreadsheets end a file with blank lines: they are passed over, and the
// lines keep their numbers in a message.
TEST_F(CsvTuonti, BlankLinesAddNoCardsAndKeepTheLineNumbers)
{
    muuTaulu();
    const QString polku = csv("\r\nEka;1\r\n   \r\n;\r\n\t\r\nToka;2\r\n\r\n\r\n");
    tuo([&](frmYhdistaCSV& f) {
        f.txtTiedosto->setText(polku);
        tyhjenna(f);
        liita(f, "Nimi", QStringLiteral("1"));
        liita(f, "Luku", QStringLiteral("2"));
        f.cmdAloita->press();
    });
    // A line of separators only is a card of empty values, as it was.
    EXPECT_EQ(kokoTaulu(QStringLiteral("Muut")),
              (QStringList{QStringLiteral("1|Vanha|ennen|1"), QStringLiteral("2|Eka||1"), QStringLiteral("3|||0"),
                           QStringLiteral("4|Toka||2")}));
    // The second half builds the card file anew and expects it to hold the row Vanha alone.
    QFile::remove(KortistoTietokanta);

    muuTaulu();
    // The faulty line is the second one with content but the fifth in the file, and the message
    // must say 5.
    const QString toinen = csv("\r\n\r\nEka;1\r\n\r\nToka;x\r\n");
    forms::seams::expectMessage(QStringLiteral("Riviä 5 ei voitu tallentaa: sarakkeeseen Luku tuleva arvo \"x\" ei "
                                               "ole luku.\nKortistoon ei lisätty yhtään riviä."));
    tuo([&](frmYhdistaCSV& f) {
        f.txtTiedosto->setText(toinen);
        tyhjenna(f);
        liita(f, "Nimi", QStringLiteral("1"));
        liita(f, "Luku", QStringLiteral("2"));
        f.cmdAloita->press();
    });
    EXPECT_EQ(kokoTaulu(QStringLiteral("Muut")), QStringList{QStringLiteral("1|Vanha|ennen|1")});
}

// "abc" or "1e400" once became 0 without a word: a field that is no
// number refuses the file, naming the line and the column.
TEST_F(CsvTuonti, ANumberColumnTakesWhatTheGeneralReaderReadsAndRefusesWhatIsNoNumber)
{
    struct Tapaus {
        QByteArray kentta;
        const char* tallennettu;   // nullptr: refused
    };
    // Blanks, a non-breaking space (A0) and a dot are accepted as digit grouping, and a euro sign
    // (80 in code page 1252) may follow the number, while a word such as kpl may not. 1e400 is
    // written as a number but exceeds the range of a double. The literal with A0 is split in two
    // because a hex escape would otherwise swallow the digits after it.
    const Tapaus tapaukset[] = {
        {"", "0"},
        {"  1 234,50 ", "1234,5"},
        {"1\xa0" "234", "1234"},
        {"1.234,5", "1234,5"},
        {"-2,5", "-2,5"},
        {"1e3", "1000"},
        {"12,50 \x80", "12,5"},
        {"abc", nullptr},
        {"1e400", nullptr},
        {"12 kpl", nullptr},
        {"--5", nullptr},
        {"5,", "5"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kentta.toStdString());
        muuTaulu();
        // A good line comes before the tested one, so a refusal also has to take back Eka.
        const QString polku = csv("Eka;1\r\nToka;" + t.kentta + "\r\n");
        if (!t.tallennettu) {
            forms::seams::expectMessage(QStringLiteral("Riviä 2 ei voitu tallentaa: sarakkeeseen Luku tuleva arvo \"")
                                        + vb::decode(t.kentta, vb::CodePage::Ansi1252)
                                        + QStringLiteral("\" ei ole luku.\nKortistoon ei lisätty yhtään riviä."));
        }
        tuo([&](frmYhdistaCSV& f) {
            f.txtTiedosto->setText(polku);
            tyhjenna(f);
            liita(f, "Nimi", QStringLiteral("1"));
            liita(f, "Luku", QStringLiteral("2"));
            f.cmdAloita->press();
        });
        if (t.tallennettu) {
            EXPECT_EQ(sarake(QStringLiteral("Muut"), QStringLiteral("Luku")),
                      (QStringList{QStringLiteral("1"), QStringLiteral("1"), QString::fromUtf8(t.tallennettu)}));
        } else {
            EXPECT_EQ(kokoTaulu(QStringLiteral("Muut")), QStringList{QStringLiteral("1|Vanha|ennen|1")});
        }
        // A refused number is told to the user in a message box and must not end up as an error
        // report.
        EXPECT_TRUE(raportit.isEmpty());
        QFile::remove(KortistoTietokanta);
    }
}

// A file of today's programs is UTF-8 or UTF-16: a byte-order mark names
// the encoding, valid UTF-8 is UTF-8, anything else ANSI as before; in the
// dialog's samples too.
TEST_F(CsvTuonti, AFileIsReadInTheEncodingItsBytesShow)
{
    // The euro sign tells code page 1252 from Latin-1, which lacks it, and the blank after it must
    // be trimmed on import.
    const QString teksti = QStringLiteral("Äkkinen Öljy;5006\r\nÅke € ;5007\r\n");
    // Writes the mark and then each code unit as two bytes in the chosen order. U+00C4, for
    // example, becomes C4 00 in little-endian and 00 C4 in big-endian.
    const auto utf16 = [&](bool le) {
        QByteArray b = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : teksti) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            b.append(le ? lo : hi).append(le ? hi : lo);
        }
        return b;
    };
    const QStringList nimet = {QStringLiteral("Asiakas 1"), QStringLiteral("Äkkinen Öljy"), QStringLiteral("Åke €")};
    const std::pair<const char*, QByteArray> tapaukset[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + teksti.toUtf8()},
        {"UTF-8", teksti.toUtf8()},
        {"UTF-16 LE with its mark", utf16(true)},
        {"UTF-16 BE with its mark", utf16(false)},
        {"ANSI", vb::encode(teksti, vb::CodePage::Ansi1252)},
    };
    for (const auto& [mika, sisalto] : tapaukset) {
        SCOPED_TRACE(mika);
        asiakaskortisto(1);
        const QString polku = csv(sisalto);
        // The caption is copied out because the form no longer exists once `tuo` returns.
        QString malli;
        tuo([&](frmYhdistaCSV& f) {
            f.txtTiedosto->setText(polku);
            tyhjenna(f);
            liita(f, "Nimi", QStringLiteral("1"));
            liita(f, "Numero", QStringLiteral("2"));
            f.cmdTestaa->press();
            malli = f.lblMalli(rivi(f, QStringLiteral("Nimi")))->caption();
            f.cmdAloita->press();
        });
        EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")), nimet);
        EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Numero")),
                  (QStringList{QStringLiteral("1001"), QStringLiteral("5006"), QStringLiteral("5007")}));
        // The blank at the end comes from joining the field with an empty second one. The sample
        // keeps it, whereas the stored name is trimmed.
        EXPECT_EQ(malli, QStringLiteral("Äkkinen Öljy "));
        QFile::remove(KortistoTietokanta);
    }
    // Plain ASCII reads alike either way.
    asiakaskortisto(1);
    // Bytes below 80 hex mean the same in UTF-8 and in 1252, so the guess of encoding can't alter
    // this line.
    const QString polku = csv("Oy Ab;5008\r\n");
    tuo([&](frmYhdistaCSV& f) {
        f.txtTiedosto->setText(polku);
        tyhjenna(f);
        liita(f, "Nimi", QStringLiteral("1"));
        f.cmdAloita->press();
    });
    EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")).last(), QStringLiteral("Oy Ab"));
}

// UTF-8 lines with one line typed in an old editor: every card keeps its
// letters, that line's in 1252.
TEST_F(CsvTuonti, EachLineWithoutAMarkIsReadInItsOwnEncoding)
{
    constexpr int Riveja = 400;
    constexpr int Outo = 200;
    asiakaskortisto(1);
    QByteArray tavut;
    QStringList odotetut{QStringLiteral("Asiakas 1|1001")};
    for (int i = 1; i <= Riveja; ++i) {
        // In 1252 ä is the single byte E4, which followed by k is not valid UTF-8. If that one
        // line decided the encoding of the whole file, the other 399 names would come out as
        // "MÃ¤kelÃ¤".
        tavut += (i == Outo ? QByteArray("M\xE4kel\xE4 ") : QByteArray("M\xC3\xA4kel\xC3\xA4 ")) +
                 QByteArray::number(i) + ';' + QByteArray::number(5000 + i) + "\r\n";
        odotetut << QStringLiteral("Mäkelä %1|%2").arg(i).arg(5000 + i);
    }
    const QString polku = csv(tavut);
    tuo([&](frmYhdistaCSV& f) {
        f.txtTiedosto->setText(polku);
        tyhjenna(f);
        liita(f, "Nimi", QStringLiteral("1"));
        liita(f, "Numero", QStringLiteral("2"));
        f.cmdAloita->press();
    });
    const QStringList nimet = sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Nimi"));
    const QStringList numerot = sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Numero"));
    // Names and numbers are read separately and paired by position, which makes sense only if the
    // two lists are equally long.
    ASSERT_EQ(nimet.size(), numerot.size());
    QStringList tallennetut;
    for (qsizetype i = 0; i < nimet.size(); ++i)
        tallennetut << nimet[i] + u'|' + numerot[i];
    // Both lists are sorted because this test is about the letters on each card, not the order in
    // which cards are stored.
    tallennetut.sort();
    odotetut.sort();
    EXPECT_EQ(tallennetut, odotetut);
}

TEST_F(CsvTuonti, QuotedFieldsKeepTheSeparatorAndADoubledQuoteBecomesOne)
{
    muuTaulu();
    // Without the C++ escapes the line reads "Oy ""A"";B";"x;y", which is two fields. Splitting at
    // every semicolon would give four.
    const QString polku = csv("\"Oy \"\"A\"\";B\";\"x;y\"\r\n");
    tuo([&](frmYhdistaCSV& f) {
        f.txtTiedosto->setText(polku);
        tyhjenna(f);
        liita(f, "Teksti", QStringLiteral("1"));
        liita(f, "Nimi", QStringLiteral("2"));
        f.cmdAloita->press();
    });
    EXPECT_EQ(sarake(QStringLiteral("Muut"), QStringLiteral("Teksti")).last(), QStringLiteral("Oy \"A\";B"));
    EXPECT_EQ(sarake(QStringLiteral("Muut"), QStringLiteral("Nimi")).last(), QStringLiteral("x;y"));
}

TEST_F(CsvTuonti, TheChosenSeparatorSplitsTheLines)
{
    struct Tapaus {
        const char* valinta;
        QByteArray rivi;
        const char* odotettu;
    };
    // Each line also holds a separator that was not chosen, which must stay as plain text, and the
    // chosen one inside quotes, which must not split. With a comma, 1;2,"3,4",5 gives the fields
    // 1;2 and 3,4 and 5. The leading 2 in the expected row is the card's counter value.
    const Tapaus tapaukset[] = {
        {",", "1;2,\"3,4\",5\r\n", "2|1;2|3,4|5"},
        {"sarkain {tab}", "1;2\t\"3\t4\"\t5\r\n", "2|1;2|3\t4|5"},
        {";", "1,2;\"3;4\";5\r\n", "2|1,2|3;4|5"},
    };
    for (const Tapaus& t : tapaukset) {
        muuTaulu();
        const QString polku = csv(t.rivi);
        tuo([&](frmYhdistaCSV& f) {
            f.txtTiedosto->setText(polku);
            // The tab is chosen by this label, not by typing a tab character.
            f.cboErotin->setText(QString::fromUtf8(t.valinta));
            tyhjenna(f);
            liita(f, "Nimi", QStringLiteral("1"));
            liita(f, "Teksti", QStringLiteral("2"));
            liita(f, "Luku", QStringLiteral("3"));
            f.cmdAloita->press();
        });
        const QStringList rivit = kokoTaulu(QStringLiteral("Muut"));
        // Stops here on a wrong row count, since `last()` needs a non-empty list and should be the
        // imported row.
        ASSERT_EQ(rivit.size(), 2) << t.valinta;
        EXPECT_EQ(rivit.last(), QString::fromUtf8(t.odotettu))
            << t.valinta;
        QFile::remove(KortistoTietokanta);
    }
}

TEST_F(CsvTuonti, ALineThatCannotBeStoredIsToldByItsNumberAndNothingIsAdded)
{
    struct Tapaus {
        const char* mika;
        QByteArray sisalto;
        int rivi;
        const char* syy;   // in words, without the error's number
    };
    const Tapaus tapaukset[] = {
        {"a name already in the unique index", "Eka;1\r\nToka;2\r\nVanha;3\r\nNelja;4\r\n", 3,
         "Muutokset eivät onnistuneet, koska ne olisivat tehneet indeksiin, perusavaimeen tai suhteeseen kaksi "
         "samaa arvoa."},
        {"a quote left open", "Eka;1\r\n\"Toka;2\r\n", 2, "kentän 1 lainausmerkki jää sulkematta."},
        // A NUL in any field, mapped or not: the file is damaged.
        {"a NUL byte", QByteArray("Eka;1\r\nToka;2\r\nKol\0ma;3\r\n", 25), 3, "siinä on NUL-merkki."},
        {"a NUL byte in a field not read", QByteArray("Eka;1\r\nToka;2;\0\r\n", 17), 2, "siinä on NUL-merkki."},
        {"UTF-16 without its mark", QByteArray("E\0k\0a\0;\0001\0\r\0\n\0", 14), 1, "siinä on NUL-merkki."},
        // Bytes that are no text of the file's byte-order mark.
        {"1252 after the UTF-8 mark", "\xEF\xBB\xBF" "Eka;1\r\nToka;2\r\nM\xE4kel\xE4;3\r\n", 3,
         "siinä on tavuja, jotka eivät ole UTF-8-tekstiä, vaikka tiedosto alkaa UTF-8:n tavujärjestysmerkillä."},
        {"binary after the UTF-8 mark", "\xEF\xBB\xBF" "Eka;1\r\n\x01\x02\x03;\x04\r\n", 2,
         "siinä on ohjausmerkki (koodi 1), joka ei ole tekstiä."},
        {"1252 after the UTF-16 mark", "\xFF\xFE" "M\xE4kel\xE4 n;1\r\nVirta Oy;2\r\n", 1,
         "siinä on tavuja, jotka eivät ole UTF-16-tekstiä, vaikka tiedosto alkaa UTF-16:n tavujärjestysmerkillä."},
        {"a lone surrogate after the UTF-16 mark", QByteArray("\xFF\xFE" "E\0k\0a\0\r\0\n\0\x00\xD8;\0", 16), 2,
         "siinä on tavuja, jotka eivät ole UTF-16-tekstiä, vaikka tiedosto alkaa UTF-16:n tavujärjestysmerkillä."},
    };
    for (const Tapaus& t : tapaukset) {
        muuTaulu();
        const QStringList ennen = kokoTaulu(QStringLiteral("Muut"));
        const QString polku = csv(t.sisalto);
        // Queued before `tuo`, because the box opens while the dialog is being driven. Here it is
        // matched by its opening words, and the full text is compared afterwards.
        forms::seams::expectMessage(QStringLiteral("Riviä %1 ei voitu tallentaa").arg(t.rivi), forms::vbOK);
        tuo([&](frmYhdistaCSV& f) {
            f.txtTiedosto->setText(polku);
            tyhjenna(f);
            liita(f, "Nimi", QStringLiteral("1"));
            liita(f, "Luku", QStringLiteral("2"));
            f.cmdAloita->press();
        });
        EXPECT_EQ(kokoTaulu(QStringLiteral("Muut")), ennen) << t.mika;
        const forms::seams::ShownBox laatikko = forms::seams::shownBoxes().last();
        // The reason must follow the line number word for word, and the message must end by saying
        // that nothing was added.
        EXPECT_EQ(laatikko.prompt, QStringLiteral("Riviä %1 ei voitu tallentaa: ").arg(t.rivi) + QString::fromUtf8(t.syy)
                                       + QStringLiteral("\nKortistoon ei lisätty yhtään riviä."));
        // The register's set shows the table as it is.
        KortistoRs.MoveLast();
        // In DAO a set's count covers only the records reached so far, hence the move to the last
        // one first.
        EXPECT_EQ(KortistoRs.RecordCount(), 1) << t.mika;
        QFile::remove(KortistoTietokanta);
    }
}

TEST_F(CsvTuonti, AHeadingLineIsACardAndNoCustomerNumberIsFilled)
{
    asiakaskortisto(1);
    const QString polku = csv("Nimi;Osoite;Paikka\r\nRauta Oy;Kauppakatu 1;33100 TAMPERE\r\n");
    tuo([&](frmYhdistaCSV& f) {
        // The import doesn't recognise headings, so the first line becomes a card named Nimi.
        f.txtTiedosto->setText(polku);
        tyhjenna(f);
        liita(f, "Nimi", QStringLiteral("1"));
        liita(f, "Osoite", QStringLiteral("2"));
        liita(f, "Paikka", QStringLiteral("3"));
        f.cmdAloita->press();
    });
    EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")),
              (QStringList{QStringLiteral("Asiakas 1"), QStringLiteral("Nimi"), QStringLiteral("Rauta Oy")}));
    const QStringList numerot = sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Numero"));
    EXPECT_EQ(numerot.first(), QStringLiteral("1001"));
    // Starts from 1 to pass over the card that was there before, which keeps its number 1001.
    for (int i = 1; i < numerot.size(); ++i)
        EXPECT_TRUE(numerot.at(i) == QStringLiteral("Null") || numerot.at(i).isEmpty()) << numerot.at(i).toStdString();
    // The row view's set has the new cards.
    KortistoRs.MoveLast();
    EXPECT_EQ(KortistoRs(QStringLiteral("Nimi")).Value().toString(), QStringLiteral("Rauta Oy"));
}

TEST_F(CsvTuonti, StartWithoutAFileAsksForOneAndCancelAddsNothing)
{
    asiakaskortisto(2);
    const QStringList ennen = kokoTaulu(QStringLiteral("Asiakkaat"));
    const QString polku = csv("Uusi;Katu\r\n");
    // One message is queued for each press of Start below: first with no file named, then with a
    // path that doesn't exist. Both times the dialog stays open.
    forms::seams::expectMessage(QStringLiteral("Valitse ensin tiedosto"), forms::vbOK);
    forms::seams::expectMessage(QStringLiteral("Valitse ensin tiedosto"), forms::vbOK);
    tuo([&](frmYhdistaCSV& f) {
        f.cmdAloita->press();
        EXPECT_TRUE(f.visible());
        f.txtTiedosto->setText(tilapaisKansio() + QStringLiteral("puuttuu.csv"));
        f.cmdAloita->press();
        EXPECT_TRUE(f.visible());
        // With a valid file named, Cancel is the only thing that keeps the card from being added.
        f.txtTiedosto->setText(polku);
        f.cmdPeruuta->press();
        EXPECT_EQ(f.tag(), QStringLiteral("exit"));
    });
    EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), ennen);
}

TEST_F(CsvTuonti, LastTimesNumbersComeBackFromTheModesSettingsFile)
{
    asiakaskortisto(0);
    const QString polku = csv("Uusi;Katu;33100;TAMPERE\r\n");
    tuo([&](frmYhdistaCSV& f) {
        f.txtTiedosto->setText(polku);
        // The file has no commas, so this choice splits nothing. It is there to differ from the
        // default semicolon when the settings are read back.
        f.cboErotin->setText(QStringLiteral(","));
        liita(f, "Paikka", QStringLiteral("3"), QStringLiteral("4"));
        f.cmdAloita->press();
    });
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("csvasiak.oma")));
    tuo([&](frmYhdistaCSV& f) {
        // The saved settings are not loaded on opening. The dialog starts with its defaults, and
        // `Command1` brings the last values back, the file's path included.
        EXPECT_EQ(f.txtLiita2(rivi(f, QStringLiteral("Paikka")))->text(), QString());
        EXPECT_EQ(f.cboErotin->text(), QStringLiteral(";"));
        f.Command1->press();
        EXPECT_EQ(f.txtTiedosto->text(), polku);
        EXPECT_EQ(f.cboErotin->text(), QStringLiteral(","));
        EXPECT_EQ(f.txtLiita(rivi(f, QStringLiteral("Paikka")))->text(), QStringLiteral("3"));
        EXPECT_EQ(f.txtLiita2(rivi(f, QStringLiteral("Paikka")))->text(), QStringLiteral("4"));
        f.cmdPeruuta->press();
    });
}

TEST_F(CsvTuonti, TheSettingsFileFollowsTheRegisterMode)
{
    // Only the customer and product modes have a settings file of their own. Another mode, or
    // none, falls back to csvmuu.oma.
    const std::pair<const char*, const char*> tapaukset[] = {
        {"asiakas", "csvasiak.oma"}, {"tuote", "csvtuote.oma"}, {"pika", "csvmuu.oma"}, {"", "csvmuu.oma"}};
    for (const auto& [tila, tiedosto] : tapaukset) {
        KortistoTila = QString::fromUtf8(tila);
        EXPECT_EQ(fe_CsvAsetustiedosto(), yritysKansio() + QString::fromUtf8(tiedosto)) << tila;
    }
}

TEST_F(CsvTuonti, TheFlagIsDownAndTheDialogGoneWhenTheImportFails)
{
    muuTaulu();
    // A set that cannot take rows: the failure is reported, the end is
    // the same.
    KortistoRs = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(QStringLiteral("Muut"), jet::dbOpenSnapshot);
    const QString polku = csv("Eka;1\r\n");
    forms::seams::expectMessage(QStringLiteral("Riviä 1 ei voitu tallentaa"), forms::vbOK);
    tuo([&](frmYhdistaCSV& f) {
        f.txtTiedosto->setText(polku);
        f.cmdAloita->press();
    });
    EXPECT_EQ(kokoTaulu(QStringLiteral("Muut")).size(), 1);
}

// Two workstations importing into one card file at once: each import is
// one write, so both files come in whole, one after the other.
TEST_F(CsvTuonti, TwoWorkstationsImportingAtOnceAddEveryLineEachInOneRun)
{
    constexpr int Riveja = 400;
    // The same test body runs in the parent and in both child processes. A child sets the
    // register's globals itself, pointing them at the card file the parent made, does its import
    // and returns before the parent's checks.
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        const QString rooli = testtuki::KaksiOhjelmaa::rooli();
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        KortistoTietokanta = testtuki::KaksiOhjelmaa::kansio() + QStringLiteral("asiakas.zoc");
        avaaRekisteri();
        QByteArray sisalto;
        for (int i = 1; i <= Riveja; ++i)
            sisalto += rooli.toLatin1() + ' ' + QByteArray::number(i) + ";Katu " + QByteArray::number(i) + "\r\n";
        // The input is written before `lahtoviiva()`, so that after it only the import itself
        // remains and the two runs overlap as much as possible.
        const QString polku = csv(sisalto);
        testtuki::KaksiOhjelmaa::lahtoviiva();
        tuo([&](frmYhdistaCSV& f) {
            f.txtTiedosto->setText(polku);
            // The mapping stays as the dialog opens it, with field 1 feeding Nimi.
            f.cmdAloita->press();
        });
        return;
    }
    asiakaskortisto(0);
    KortistoRs.Close();
    testtuki::KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
    const QStringList nimet = sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Nimi"));
    ASSERT_EQ(nimet.size(), 2 * Riveja);
    // One workstation's lines, then the other's, each in its order.
    const QString ensin = nimet.first().left(1);
    const QString sitten = ensin == u'A' ? QStringLiteral("B") : QStringLiteral("A");
    for (int i = 0; i < 2 * Riveja; ++i)
        EXPECT_EQ(nimet.at(i), (i < Riveja ? ensin : sitten) + u' ' + QString::number(i % Riveja + 1)) << i;
}

// The import killed at random moments adds every line or none.
TEST_F(CsvTuonti, AnImportKilledAtARandomMomentAddsNoLineOrEveryLine)
{
    constexpr int Riveja = 1200;
    // The child branch is the process that gets killed. It opens the register first and calls
    // `seuraa()` just before the import.
    if (testtuki::Katkaisu::lapsena()) {
        const QString kansio = testtuki::Katkaisu::kansio();
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        KortistoTietokanta = kansio + QStringLiteral("asiakas.zoc");
        avaaRekisteri();
        testtuki::Katkaisu::seuraa();
        tuo([&](frmYhdistaCSV& f) {
            f.txtTiedosto->setText(kansio + QStringLiteral("tuonti.csv"));
            f.cmdAloita->press();
        });
        return;
    }
    // From two cards, a complete import makes 1202 rows, and one that is undone leaves 2.
    asiakaskortisto(2);
    QByteArray sisalto;
    for (int i = 1; i <= Riveja; ++i)
        sisalto += "Asiakas " + QByteArray::number(i) + ";Katu " + QByteArray::number(i) + "\r\n";
    // Written to the folder shared with the child, which reads it under this fixed name.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("tuonti.csv"), sisalto);
    // The set is dropped and the databases closed so that this process doesn't hold the card file
    // open while the child works on it.
    KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    const QString polku = KortistoTietokanta;
    // The row count is passed as a function, since it has to be read from the file again after the
    // child has run.
    testtuki::Katkaisu::katkaise(yritysKansio(), Riveja, [&] {
        return testtuki::Katkaisu::riveja(polku, QStringLiteral("Asiakkaat"));
    });
}

} // namespace

/*
 * Runs the e-letter dialog for invoices the way a user does, from the invoice window's menu, and
 * checks the print file it leaves behind. The fixture writes an invoice into four tables of the
 * invoicing database, opens the dialog with a driver that fills it in and presses OK, and reads
 * the file back as bytes or as letters split into lines. Invoices and expected messages must be in
 * place before the dialog is opened, because the run happens inside that call. The tests go from
 * layout, page breaks and field widths to refused and stopped runs, character sets and the
 * password, which can outlive a dialog within the program run.
 */
#include "einvoicing/finvoice/finvoicetesti.h"

#include "einvoicing/common/osapuolitiedot.h"
#include "einvoicing/common/raharajat.h"
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "reminders/eletter/frmXmleKirje.h"
#include "reminders/eletter/laskuekirje.h"
#include "shared/state/koukut.h"
#include "shared/system/tiedostot.h"
#include "shared/values/teksti.h"

#include <QDir>
#include <QFile>

using namespace kolvek;
using testtuki::Arvot;

namespace {

const QString Tiedosto = QStringLiteral("LASKUT.EPL");

class Laskukirjeet : public testtuki::FinvoiceTesti {
protected:
    void SetUp() override
    {
        // The base set-up comes first and the settings are laid on top of it. The expected letters
        // count on them: the title word LASKU, the sender line Myyjä Oy and the rate 24.
        FinvoiceTesti::SetUp();
        asetaPerustieto(QStringLiteral("LASKUTEKSTI"), QStringLiteral("LASKU"));
        asetaPerustieto(QStringLiteral("YLÄOSANTEKSTI1"), QStringLiteral("Myyjä Oy"));
        asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("24"));
    }

    // Header, rows (brutto of each, 0 for a text row), ledger row, VAT.
    void lasku(const QString& numero, const QList<double>& rivit, const Arvot& muutokset = {},
               const QString& kassaAlePvm = {})
    {
        // The sum of the rows is the invoice total unless the caller gives another Loppusumma.
        double summa = 0;
        for (double b : rivit)
            summa += b;
        Arvot o = otsikko(numero);
        o[QStringLiteral("Loppusumma")] = summa;
        // The changes are laid over the finished header, so they win over the sum set just above.
        // They reach the header only: the ledger and VAT rows below do not see them.
        for (auto it = muutokset.cbegin(); it != muutokset.cend(); ++it)
            o[it.key()] = it.value();
        const QString kanta = LaskutusTietokannanPolku;
        lisaa(kanta, QStringLiteral("Laskuotsikot"), o);
        int i = 0;
        for (double b : rivit) {
            Arvot r = rivi(numero, QStringLiteral("Rivi ") + QString::number(++i), b);
            // Zero marks a text row: it gets the group RYH and no row total. The exact comparison
            // works because the callers give literal values.
            if (b == 0)
                r[QStringLiteral("Tuoteryhmä")] = QStringLiteral("RYH");
            else
                r[QStringLiteral("yhteensä mk")] = b;
            lisaa(kanta, QStringLiteral("Tuoterivit"), r);
        }
        Arvot res = reskontra(numero, kassaAlePvm);
        lisaa(kanta, QStringLiteral("Reskontra"), res);
        // The VAT row is made from the sum of the rows, not from a changed total. With rows of
        // 124,00 and a total of 124,30 it still holds 124,00.
        lisaa(kanta, QStringLiteral("ALV-erittely"), alv(numero, QStringLiteral("1"), summa));
    }

    // The dialog opened from the invoice window's menu, filled and accepted.
    void aja(const QString& eka, const QString& vika, const std::function<void(frmXmleKirje&)>& tayta,
             bool paina = true)
    {
        se_KytkeXmleKirje();
        // The driver is set before the menu is chosen and runs while the dialog is open. It holds
        // the arguments by reference, which is enough because the dialog opens and closes within
        // this call.
        forms::seams::setModalDriver(QStringLiteral("frmXmleKirje"), [&](forms::Form& lomake) {
            auto& f = static_cast<frmXmleKirje&>(lomake);
            f.txtEkaLsno->setText(eka);
            f.txtVikaLsno->setText(vika);
            f.valinnat.txtTiedosto->setText(yritysKansio() + Tiedosto);
            // The defaults are set before the test's own function is called, so a test can choose
            // another action after the file, as those with optMuistio do.
            f.valinnat.optEiToimenpiteita->setValue(true);
            if (tayta)
                tayta(f);
            // Without the press the test presses OK itself inside its own function. It can then
            // look at a dialog that stayed open, and must close it with Cancel.
            if (paina)
                f.cmdOK->press();
        });
        frmLasku& l = forms::get<frmLasku>();
        l.Show();
        l.mnuXmleKirje->choose();
    }

    // Widths 8, 0, 20, 5, 0, 0, 10, 0, 0, 0, 0, 0, 9: W 56.
    static void leveydet(frmXmleKirje& f)
    {
        // The table width is the open columns and one blank between each two of them: 8 + 20 + 5 +
        // 10 + 9 = 52, and four blanks make 56.
        const int l[14] = {8, 0, 20, 5, 0, 0, 10, 0, 0, 0, 0, 0, 9, 0};
        // The boxes are numbered from 1 and the array from 0. A width of zero is typed as an empty
        // box.
        for (int i = 0; i < 14; ++i)
            f.txtTuoteSaranLeveys(i + 1)->setText(l[i] ? QString::number(l[i]) : QString());
    }

    QByteArray tavut() const { return lueTiedosto(yritysKansio() + Tiedosto); }

    // The letters of the file, each as its lines.
    QList<QStringList> kirjeet() const
    {
        const QStringList rivit = vb::decode(tavut(), vb::CodePage::Ansi1252).split(QStringLiteral("\r\n"));
        QList<QStringList> t;
        for (const QString& r : rivit) {
            // A line starting with EPLK opens a new letter. What comes before the first one, the
            // EPL1 record of the file, belongs to no letter and is dropped, so index 0 of a letter
            // is its EPLK line.
            if (r.startsWith(QLatin1String("EPLK")))
                t.append(QStringList());
            if (!t.isEmpty())
                t.last() << r;
        }
        // The file ends in a line end, which leaves an empty piece after the split. It is taken
        // off the last letter so that last() gives a real line.
        if (!t.isEmpty() && t.last().last().isEmpty())
            t.last().removeLast();
        return t;
    }

    // The index of the first line with this beginning, or -1. The tests use it as a fixed point
    // and look at the lines around it, so they check it before indexing from it.
    static int rivilla(const QStringList& kirje, const QString& alku)
    {
        for (int i = 0; i < kirje.size(); ++i)
            if (kirje[i].startsWith(alku))
                return i;
        return -1;
    }
};

TEST(LaskukirjeenLeveys, FontPairFollowsTheTableWidth)
{
    struct Tapaus {
        int w;
        const char* f;
        const char* e;
    };
    // The widths stand on both sides of each step: 78 and 79, 94 and 95, 117 and 118. The value -1
    // is the width of a table with no open column, no characters less one blank, and it gets the
    // narrowest table's pair.
    for (const Tapaus& t : {Tapaus{-1, "0", "7"}, Tapaus{56, "0", "7"}, Tapaus{78, "0", "7"}, Tapaus{79, "1", "8"},
                            Tapaus{94, "1", "8"}, Tapaus{95, "2", "2"}, Tapaus{117, "2", "2"}, Tapaus{118, "3", "3"},
                            Tapaus{145, "3", "3"}}) {
        const auto p = fe_LaskunFonttipari(t.w);
        EXPECT_EQ(p.first, QString::fromLatin1(t.f)) << t.w;
        EXPECT_EQ(p.second, QString::fromLatin1(t.e)) << t.w;
    }
}

TEST_F(Laskukirjeet, RangeGivesOneLetterPerInvoiceWithBreakCreditNoteAndCashDiscount)
{
    // Parentheses give twenty rows of 12,40, in all 248,00. Braces would make a list of two
    // numbers.
    QList<double> kaksikymmenta(20, 12.4);
    lasku(QStringLiteral("1001"), kaksikymmenta);
    // The negative total, -140,00, is what turns the title into HYVITYSLASKU. Fourteen rows are
    // also the most that invoice 1001 gets on its first page, so this letter stands right at the
    // edge of a break.
    lasku(QStringLiteral("1002"), QList<double>(14, -10.0));
    lasku(QStringLiteral("1003"), {124.0, 0.0}, {}, QStringLiteral("24.2.2005"));
    aja(QStringLiteral("1001"), QStringLiteral("1003"), [](frmXmleKirje& f) {
        leveydet(f);
        f.valinnat.txtAsiakastunnus->setText(QStringLiteral("ASI123"));
        f.valinnat.optISO8559->setValue(true);
    });
    const QByteArray raaka = tavut();
    ASSERT_TRUE(raaka.startsWith("EPL1ASI123"));
    // The first record of the file is 80 characters, customer id and password included, and then
    // comes the line end.
    EXPECT_EQ(raaka.indexOf("\r\n"), 80);
    const QList<QStringList> k = kirjeet();
    ASSERT_EQ(k.size(), 3);

    // 1001: breaks before its 15th row and goes on with capacity 48.
    const QStringList& a = k[0];
    EXPECT_EQ(a[0].size(), 80);
    EXPECT_EQ(a[0].left(14), QStringLiteral("EPLKFI00100   "));
    // Index 11 is the title line: the EPLK line, four sender lines, the form line and five
    // recipient lines come before it.
    EXPECT_EQ(a[11], QStringLiteral("50") + va(QStringLiteral("LASKU 1001"), 34));
    const int siirto = rivilla(a, QStringLiteral(" 7SIIRTO:"));
    // An assertion that stops the test, since the next lines index from this position and -1 would
    // lead outside the list.
    ASSERT_GT(siirto, 0);
    EXPECT_TRUE(a[siirto - 2].startsWith(QStringLiteral(" 0A1       ") + va(QStringLiteral("Rivi 14"), 20)))
        << a[siirto - 2].toStdString();
    // The carried sum is that of the 14 rows on the page, 14 x 12,40 = 173,60. Its first amount
    // starts after columns 1, 3 and 4 with their blanks, 9 + 21 + 6 = 36, and the label SIIRTO:
    // takes 7 of those.
    EXPECT_EQ(a[siirto], QStringLiteral(" 7SIIRTO:") + QString(36 - 7, u' ') + oi(QStringLiteral("173,60"), 10)
                             + u' ' + oi(QStringLiteral("173,60"), 9) + u' ');
    const int jatko = rivilla(a, QStringLiteral("EPL89822"));
    ASSERT_GT(jatko, siirto);
    EXPECT_EQ(a[jatko - 2],
              QStringLiteral(" 0") + QString(42, u' ') + QStringLiteral("SIVU       2") + QString(22, u' '));
    // The new page starts its rows by repeating the carried line exactly, and row 15 follows it.
    // No row is lost or printed twice at the break.
    EXPECT_EQ(a[jatko + 4], a[siirto]);
    EXPECT_TRUE(a[jatko + 5].startsWith(QStringLiteral(" 0A1       Rivi 15"))) << a[jatko + 5].toStdString();
    // On the page of 48: n 7 + 6 rows + 3 + the sum = 17; fill to 46.
    const int loppusumma = rivilla(a, QStringLiteral(" 7") + QString(56 - 27, u' ') + QStringLiteral("Loppusumma"));
    // The sum block is 27 wide, 15 for the label and 12 for the amount, and is set to the right
    // edge of the table: 56 - 27 = 29 blanks come before the label.
    ASSERT_GT(loppusumma, jatko);
    int tyhjia = 0;
    // value() gives an empty string past the end of the list, so the count stops there by itself.
    while (a.value(loppusumma + 1 + tyhjia) == QLatin1String(" 0"))
        ++tyhjia;
    // Filling from 17 used lines to 46 takes 29 blank lines, and one more blank line follows the
    // fill, so 30 are counted.
    EXPECT_EQ(tyhjia, 46 - 17 + 1);
    // The total equals the sum of the rows, so there is no difference to show on a rounding line.
    EXPECT_TRUE(a.filter(QStringLiteral("Pyöristys")).isEmpty());

    // 1002: a credit note of 14 rows on one page.
    const QStringList& b = k[1];
    EXPECT_EQ(b[11], QStringLiteral("50") + va(QStringLiteral("HYVITYSLASKU 1002"), 34));
    EXPECT_EQ(rivilla(b, QStringLiteral("EPL89822")), -1);
    EXPECT_EQ(rivilla(b, QStringLiteral(" 7SIIRTO:")), -1);
    EXPECT_EQ(b.filter(QStringLiteral("Pyöristys")).size(), 0);

    // 1003: the cash discount and the text row indented by column 1's width + 1.
    const QStringList& c = k[2];
    // Column 1 is 8 wide and its blank makes the indent 9. The text row has no group or amount in
    // front of its name.
    EXPECT_GE(rivilla(c, QStringLiteral(" 0") + QString(9, u' ') + QStringLiteral("Rivi 2")), 0);
    // 121,52 is 124,00 less 2 %. The VAT line right after it still splits the full amount, 100,00
    // + 24,00.
    const int kassa = rivilla(c, QStringLiteral(" 0Kassa 121,52 euro per 24.2.2005"));
    ASSERT_GT(kassa, 0);
    EXPECT_TRUE(c[kassa + 1].startsWith(QStringLiteral(" 0100,00+ALV 24% 24,00"))) << c[kassa + 1].toStdString();
    EXPECT_GE(rivilla(c, QStringLiteral("+0") + QString(38, u' ') + QStringLiteral("Kassa 121,52 euro")), 0);
    EXPECT_GE(rivilla(c, QStringLiteral(" 0") + QString(38, u' ') + QStringLiteral("Kassaeräpäivä 24.2.2005")), 0);
    // With a cash discount the barcode is made with the amount 0 and no due date, and it is still
    // the full 54 characters long.
    const QString viiva = fe_ViivaKoodiVirtuaali(QStringLiteral("123456-785"), QStringLiteral("10016"), 0, QString());
    EXPECT_EQ(viiva.size(), 54);
    EXPECT_EQ(c.last(), QStringLiteral("EPLB128C854") + viiva);
    // Without a cash discount the barcode has the amount and due date.
    EXPECT_EQ(a.last(), QStringLiteral("EPLB128C854")
                            + fe_ViivaKoodiVirtuaali(QStringLiteral("123456-785"), QStringLiteral("10016"), 248,
                                                     QStringLiteral("17.2.2005")));
}

// Invoices 1-3 with columns 7 and 13 eleven wide: a number of the letter
// wider than its field leaves the letter out and is told, never cut.
TEST_F(Laskukirjeet, ALetterWithANumberWiderThanItsFieldIsToldAndNotWritten)
{
    // The cases come in pairs around an edge. Columns 7 and 13 hold 11 characters: 99999999,99
    // fits, 100000000,00 takes 12, and two rows of 60000000,00 fit by themselves while their sum
    // does not. The total line holds 12: 999999999,99 fits, and -1000000000,00 takes 14 with its
    // sign.
    const struct {
        const char* nimi;
        QList<double> rivit;
        Arvot muutokset;
        bool kirjoitetaan;
        const char* nakyy;
    } tapaukset[] = {
        {"a row at the column's edge", {99999999.99}, {}, true, "99999999,99"},
        {"a row one digit wider", {100000000.0}, {}, false, ""},
        {"rows whose sum is wider", {60000000.0, 60000000.0}, {}, false, ""},
        {"a total at its line's edge", {1.0}, {{QStringLiteral("Loppusumma"), 999999999.99}}, true, "999999999,99"},
        {"a total one digit wider", {1.0}, {{QStringLiteral("Loppusumma"), -1000000000.0}}, false, ""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        {
            // Each case writes the same invoice numbers 1 to 3, so the rows of the case before are
            // removed first. Otherwise the numbers would stand in the tables twice.
            jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
            for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "Reskontra", "ALV-erittely"})
                kanta.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
            kanta.Close();
        }
        lasku(QStringLiteral("1"), {1.0});
        lasku(QStringLiteral("2"), t.rivit, t.muutokset);
        // Invoices 1 and 3 fit in every case. The letter of 3 shows that the run goes on after
        // leaving out the letter of 2.
        lasku(QStringLiteral("3"), {3.0});
        // The message names invoice 2 alone and is shown once for the run. It is announced only
        // for the cases that leave the letter out, so a message in another case would not be
        // expected.
        if (!t.kirjoitetaan)
            forms::seams::expectMessage(fe_KenttaanMahtumattomatTeksti({QStringLiteral("2")}, LaskukirjeenSarakkeetOhje));
        aja(QStringLiteral("1"), QStringLiteral("3"), [](frmXmleKirje& f) {
            const int l[14] = {8, 0, 20, 0, 0, 0, 11, 0, 0, 0, 0, 0, 11, 0};
            for (int i = 0; i < 14; ++i)
                f.txtTuoteSaranLeveys(i + 1)->setText(l[i] ? QString::number(l[i]) : QString());
        });
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        QStringList otsikot;
        // The first two characters are the line's control characters, not text. A letter that is
        // too short gives an empty title here instead of an index outside the list.
        for (const QStringList& k : kirjeet())
            otsikot << k.value(11).mid(2).trimmed();
        EXPECT_EQ(otsikot, t.kirjoitetaan ? QStringList({"LASKU 1", "LASKU 2", "LASKU 3"})
                                          : QStringList({"LASKU 1", "LASKU 3"}));
        // The number at the edge is written whole.
        if (t.kirjoitetaan) {
            // The blank in front is part of the search: it shows that the number starts there and
            // has not lost digits from its left end.
            EXPECT_TRUE(kirjeet().value(1).join(u'\n').contains(QStringLiteral(" ") + QString::fromLatin1(t.nakyy)));
        }
    }
}

TEST_F(Laskukirjeet, SmallInvoiceIsWrittenByteForByte)
{
    asetaPerustieto(QStringLiteral("PUH1"), QStringLiteral("09 555"));
    // The rows make 124,00 and the header says 124,30, so the letter must show a rounding of 0,30.
    lasku(QStringLiteral("1001"), {124.0}, {{QStringLiteral("Loppusumma"), 124.3}});
    aja(QStringLiteral("1001"), QStringLiteral("1001"), [](frmXmleKirje& f) {
        // Only columns 3 and 13 are open: 10 + 1 + 9 makes a table 20 wide, narrower than the 27
        // of a sum line.
        f.txtTuoteSaranLeveys(3)->setText(QStringLiteral("10"));
        f.txtTuoteSaranLeveys(13)->setText(QStringLiteral("9"));
        f.chkEiViivakoodia->setValue(forms::CheckBox::vbChecked);
        f.txtPst(0)->setText(QStringLiteral("Kiitos"));
        f.valinnat.optISO8559->setValue(true);
        // The password of the program run, whatever an earlier dialog left.
        f.valinnat.txtSalasana->setText(QStringLiteral("ab"));
    });
    const QString b38(38, u' ');
    // Customer id blank in 6, password in 4: "ab" is filled up with two blanks and stands in
    // positions 11 to 14. The whole record is 4 + 6 + 14 + 56 = 80.
    QStringList o{
        QStringLiteral("EPL1") + QString(6, u' ') + QStringLiteral("ab  0 T00 S  0") + QString(56, u' '),
        QStringLiteral("EPLKFI00100   100") + QString(63, u' '),
        QStringLiteral("10Myyjä Oy") + QString(25, u' '),
        QStringLiteral(" 0Malliyritys Oy") + QString(19, u' '),
        QStringLiteral(" 0Ohjelmistokuja 1 A") + QString(15, u' '),
        QStringLiteral(" 099999 SOFTALA") + QString(20, u' '),
        QStringLiteral("EPL89816"),
        QStringLiteral("20Asiakas & Co Oy") + QString(18, u' '),
        QStringLiteral(" 0") + QString(33, u' '),
        QStringLiteral(" 0Kuja 1") + QString(27, u' '),
        QStringLiteral(" 0") + QString(33, u' '),
        QStringLiteral(" 000100 HELSINKI") + QString(19, u' '),
        QStringLiteral("50LASKU 1001") + QString(24, u' '),
        QStringLiteral(" 0"),
    };
    // The texts go through fromUtf8 because of the letters Ä and Ö. A field without a value keeps
    // its line, with the label alone.
    const std::pair<const char*, const char*> tiedot[] = {
        {"SIVU ", "1"},         {"PÄIVÄMÄÄRÄ", "3.2.2005"}, {"MAKSUEHTO", "14 vrk netto"},
        {"ERÄPÄIVÄ", "17.2.2005"},
        {"HUOM.AIKA", ""},       {"VIIVEKORKO", "16 %"},     {"VIITTEENNE", "Tilaus 5"},    {"VIITTEEMME", ""},
        {"TOIMITUS", ""},        {"ASIAKASNRO", "501"}};
    for (const auto& [s, a] : tiedot)
        o << QStringLiteral(" 0") + va(QString::fromUtf8(s), 11) + va(QString::fromUtf8(a), 23);
    // The amount column starts after the name column and its blank, at 10 + 1 = 11, and so do the
    // short rule and the sum under it.
    o << QStringLiteral("30") + QString(20, u'-') << QStringLiteral(" 7nimike      bto euro ")
      << QStringLiteral(" 0") + QString(20, u'-') << QStringLiteral(" 0Rivi 1        124,00 ")
      << QStringLiteral(" 0") + QString(11, u' ') + QString(9, u'-') + u' '
      << QStringLiteral(" 7") + QString(11, u' ') + QStringLiteral("   124,00 ") << QStringLiteral(" 0");
    // 20 wide: the sum lines are cut from the left to the table width.
    o << QStringLiteral(" 0ys              0,30") << QStringLiteral(" 7mma           124,30");
    for (int j = 3 + 4 + 2 + 1; j <= 22; ++j)
        o << QStringLiteral(" 0");
    // One blank line closes the fill. The VAT line splits the 124,00 of the rows, not the rounded
    // total: 100,00 + 24,00.
    o << QStringLiteral(" 0") << QStringLiteral(" 0100,00+ALV 24% 24,00");
    o << QStringLiteral("40") + oi(QStringLiteral("10016"), 56) + oi(QStringLiteral("124,30"), 21)
      << QStringLiteral(" 0") + QString(53, u' ') + va(QStringLiteral("1234567-1"), 24)
      << QStringLiteral(" 0") + QString(5, u' ') + va(QStringLiteral("09 555"), 30)
             + va(QStringLiteral("123456-785"), 18)
             + QString(24, u' ')
      << QStringLiteral(" 0") + QString(5, u' ') + va(QStringLiteral("fax 012-345 6780"), 30) + QString(18 + 24, u' ')
      << QStringLiteral("60123456-785") << QStringLiteral(" 0") << QStringLiteral(" 0") << QStringLiteral(" 0")
      << QStringLiteral(" 0Kolvek Malliyritys Oy") << QStringLiteral(" 0") << QStringLiteral(" 0")
      << QStringLiteral("+0") + b38 + va(QStringLiteral("Kiitos"), 32) << QStringLiteral(" 0")
      << QStringLiteral("+0") + b38;
    // The second address line is empty and is still written, so the lines after it keep their
    // places. Each is followed by a +0 line, blank here.
    const char* nimet[] = {"Asiakas & Co Oy", "", "Kuja 1", "00100 HELSINKI"};
    for (const char* n : nimet)
        o << QStringLiteral(" 0") + QString::fromUtf8(n) << QStringLiteral("+0") + b38 + QString(32, u' ');
    o << QStringLiteral(" 0") << QStringLiteral("+0") + b38 + QString(32, u' ')
      << QStringLiteral(" 0") + oi(QStringLiteral("10016"), 65) << QStringLiteral(" 0")
      << QStringLiteral(" 0") + oi(QStringLiteral("17.2.2005"), 47) + oi(QStringLiteral("124,30"), 18);
    // join puts line ends only between the lines, so the last one is added by hand.
    const QByteArray odotettu =
        vb::encode(o.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), vb::CodePage::Ansi1252);
    EXPECT_EQ(tavut(), odotettu);
}

TEST_F(Laskukirjeet, StoppedRunPutsItsWholeLettersInPlaceWithoutTheAfterFileAction)
{
    lasku(QStringLiteral("1001"), {124.0});
    lasku(QStringLiteral("1002"), {124.0});
    // 1003 shares 1002's identifier.
    lasku(QStringLiteral("1003"), {124.0}, {{QStringLiteral("Laskuntunniste"), QStringLiteral("T1002")}});
    // An earlier file of the same name, to show that the stopped run replaces it with its own
    // letters.
    kirjoitaTiedosto(yritysKansio() + Tiedosto, "vanha");
    // The run stops already at 1002, since its identifier T1002 now belongs to two invoices. Only
    // the letter of 1001 is ready by then.
    forms::seams::expectMessage(QStringLiteral("Usealla eri laskulla on sama laskuntunniste 'T1002'. Aja "
                                               "Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet"));
    bool auki = false;
    aja(QStringLiteral("1001"), QStringLiteral("1003"), [&](frmXmleKirje& f) {
        leveydet(f);
        f.valinnat.optMuistio->setValue(true);
        f.cmdOK->press();
        // This has to be asked inside the driver, while the dialog exists. The same form must
        // still be found after OK, which means that the stop did not close it.
        auki = forms::findForm(QStringLiteral("frmXmleKirje")) == &f;
        // The dialog left open by the stopped run must be closed here for the menu call to return.
        f.cmdPeruuta->press();
    }, false);
    EXPECT_TRUE(auki);
    const QList<QStringList> k = kirjeet();
    ASSERT_EQ(k.size(), 1);
    // The letter ends in its barcode line, so it was written to the end and not broken off in the
    // middle.
    EXPECT_EQ(k[0].last().left(11), QStringLiteral("EPLB128C854"));
    EXPECT_FALSE(tavut().contains("vanha"));
    // optMuistio was chosen, so a completed run would have started a program for the file. Nothing
    // may be started after a stop.
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

TEST_F(Laskukirjeet, HeaderDiscountLinesAndTextRowIndentedByColumnTwo)
{
    // 124 of rows, 10 off the header: 114 to pay.
    lasku(QStringLiteral("1001"), {124.0, 0.0},
          {{QStringLiteral("Ale mk"), 10.0}, {QStringLiteral("Ale %"), 8}, {QStringLiteral("Loppusumma"), 114.0}});
    aja(QStringLiteral("1001"), QStringLiteral("1001"), [](frmXmleKirje& f) {
        f.valinnat.optISO8559->setValue(true);
        for (int i : {1, 2, 3, 13})
            f.txtTuoteSaranLeveys(i)->setText(i == 3 ? QStringLiteral("20") : QStringLiteral("8"));
    });
    const QList<QStringList> k = kirjeet();
    ASSERT_EQ(k.size(), 1);
    // W = 8 + 8 + 20 + 8 + 3 = 47.
    const auto summa = [](const QString& seloste, const QString& maara) {
        // The label in 15 and the amount in 12 make 27, moved to the right edge of the 47 with 20
        // blanks in front.
        return oi(va(seloste, 15) + oi(maara, 12), 47);
    };
    // Columns 1 and 2 are both open and both 8 wide, yet the indent is 9: one column and its
    // blank, not two.
    EXPECT_GE(k[0].indexOf(QStringLiteral(" 0") + QString(9, u' ') + va(QStringLiteral("Rivi 2"), 47 - 9)), 0);
    const int i =
        k[0].indexOf(QStringLiteral(" 0") + summa(QStringLiteral("Tuoterivit yht:"), QStringLiteral("124,00")));
    ASSERT_GT(i, 0);
    // The header holds the discount as a plain 10,00 and the letter shows it with a minus: 124,00
    // - 10,00 = 114,00.
    EXPECT_EQ(k[0][i + 1], QStringLiteral(" 0") + summa(QStringLiteral("Alennus 8 %"), QStringLiteral("-10,00")));
    EXPECT_EQ(k[0][i + 2], QStringLiteral(" 0") + summa(QStringLiteral("Alennettu hinta:"), QStringLiteral("114,00")));
    EXPECT_EQ(k[0][i + 3], QStringLiteral(" 7") + summa(QStringLiteral("Loppusumma"), QStringLiteral("114,00")));
}

// A new company's dialog has every width empty: its letters would carry
// blank product rows to the post. Nothing is written and the dialog stays
// for the widths; an earlier file of the name is left as it was.
TEST_F(Laskukirjeet, NoOpenColumnRefusesTheRunBeforeAnyFileIsWritten)
{
    lasku(QStringLiteral("1001"), {124.0});
    kirjoitaTiedosto(yritysKansio() + Tiedosto, "vanha");
    // An empty box and a zero both count as a closed column, so both must lead to the same
    // refusal.
    for (const char* leveys : {"", "0"}) {
        SCOPED_TRACE(leveys);
        forms::seams::expectMessage(LaskukirjeenLeveydetPuuttuvat);
        bool auki = false;
        QString summa;
        aja(QStringLiteral("1001"), QStringLiteral("1001"), [&](frmXmleKirje& f) {
            for (int i = 1; i <= 14; ++i)
                f.txtTuoteSaranLeveys(i)->setText(QString::fromLatin1(leveys));
            f.valinnat.optMuistio->setValue(true);
            // The caption is read before OK is pressed. With no column open it shows -1: no
            // characters less one blank.
            summa = f.lblSaratYht->caption();
            f.cmdOK->press();
            auki = forms::findForm(QStringLiteral("frmXmleKirje")) == &f;
            // The refusal also moves the focus to the first width box, where the user has to
            // start.
            EXPECT_EQ(f.activeControl(), static_cast<forms::Control*>(f.txtTuoteSaranLeveys(1)));
            // A picture of the dialog is saved only when a picture folder is given; the test's
            // result does not depend on it.
            const QString kansio = testtuki::kuvaKansio(QStringLiteral("laskut"));
            if (!kansio.isEmpty())
                f.grab().save(kansio + QStringLiteral("frmXmleKirje-ei-leveyksia.png"));
            f.cmdPeruuta->press();
        }, false);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(summa, QStringLiteral("-1"));
        EXPECT_TRUE(auki);
        // The earlier file must still have its old content, since the widths are checked before
        // any file is touched.
        EXPECT_EQ(tavut(), QByteArray("vanha"));
        // No work file beside it either.
        EXPECT_EQ(QDir(yritysKansio()).entryList({Tiedosto + u'*'}, QDir::Files | QDir::Hidden),
                  QStringList{Tiedosto});
        EXPECT_TRUE(forms::seams::started().isEmpty());
    }
    // The message names the dialog's own width boxes.
    EXPECT_TRUE(LaskukirjeenLeveydetPuuttuvat.contains(QStringLiteral("\"1: Tuotenumero merkkiä\"")));
    EXPECT_TRUE(LaskukirjeenLeveydetPuuttuvat.contains(QStringLiteral("\"14: kp-tili\"")));

    // One open column is enough for a letter with its rows.
    aja(QStringLiteral("1001"), QStringLiteral("1001"),
        [](frmXmleKirje& f) { f.txtTuoteSaranLeveys(3)->setText(QStringLiteral("20")); });
    const QList<QStringList> k = kirjeet();
    ASSERT_EQ(k.size(), 1);
    // The 20 characters of column 3 and the blank after it are the whole line, compared exactly.
    EXPECT_GE(k[0].indexOf(QStringLiteral(" 0") + va(QStringLiteral("Rivi 1"), 20) + u' '), 0);
}

TEST_F(Laskukirjeet, CharacterSetOptionsConvertTheLetterTexts)
{
    lasku(QStringLiteral("1001"), {124.0}, {{QStringLiteral("Laskutusnimi"), QStringLiteral("ÄäÖöÅå")}});
    struct Tapaus {
        const char* optio;
        QByteArray odotettu;
    };
    // Six letters become six other bytes in each character set. The leading 20 is the same in all
    // three: only the text is converted, not the line's control characters.
    for (const Tapaus& t : {Tapaus{"optASCII", QByteArray("20\x8E\x84\x99\x94\x8F\x86")},
                            Tapaus{"optEBCDIC", QByteArray("20{\xC0|\xCE[\xD0")},
                            Tapaus{"optISO8559", QByteArray("20\xC4\xE4\xD6\xF6\xC5\xE5")}}) {
        aja(QStringLiteral("1001"), QStringLiteral("1001"), [&](frmXmleKirje& f) {
            const QString o = QString::fromLatin1(t.optio);
            forms::OptionButton* b = o == QLatin1String("optASCII")    ? f.valinnat.optASCII
                                     : o == QLatin1String("optEBCDIC") ? f.valinnat.optEBCDIC
                                                                       : f.valinnat.optISO8559;
            b->setValue(true);
            leveydet(f);
        });
        const QByteArray raaka = tavut();
        // The recipient's name is on the first line that starts with 20. The position found is
        // that of the line end before it, so 2 is added below to reach the line.
        const qsizetype i = raaka.indexOf("\r\n20");
        ASSERT_GT(i, 0) << t.optio;
        EXPECT_EQ(raaka.mid(i + 2, t.odotettu.size()), t.odotettu) << t.optio;
        // The line is 2 + 33 = 35 bytes in every set, so the conversion gives one byte for each
        // character and the fields keep their places.
        EXPECT_EQ(raaka.indexOf("\r\n", i + 2) - i - 2, 35) << t.optio;
    }
}

TEST_F(Laskukirjeet, BarcodeCheckBoxEndsTheLetterWithTheDueDateLine)
{
    lasku(QStringLiteral("1001"), {124.0});
    aja(QStringLiteral("1001"), QStringLiteral("1001"),
        [](frmXmleKirje& f) {
            leveydet(f);
            f.chkEiViivakoodia->setValue(forms::CheckBox::vbChecked);
        });
    const QList<QStringList> k = kirjeet();
    ASSERT_EQ(k.size(), 1);
    // With the barcode switched off the letter ends in the due date and amount, where the EPLB128C
    // line would otherwise be.
    EXPECT_EQ(k[0].last(),
              QStringLiteral(" 0") + oi(QStringLiteral("17.2.2005"), 47) + oi(QStringLiteral("124,00"), 18));
}

// One session: company A's run with the customer id ALFA01 and the
// password AAAA, "Vaihda yritys" to B, B's run with BETA01 and no password
// typed. B's dialog offers none and its header carries none.
TEST_F(Laskukirjeet, AnotherCompanysDialogOffersNoPasswordAndItsHeaderCarriesNone)
{
    lasku(QStringLiteral("1001"), {124.0});
    const auto otsikko = [this] {
        return vb::decode(tavut(), vb::CodePage::Ansi1252).section(QStringLiteral("\r\n"), 0, 0);
    };
    aja(QStringLiteral("1001"), QStringLiteral("1001"), [](frmXmleKirje& f) {
        leveydet(f);
        f.valinnat.txtAsiakastunnus->setText(QStringLiteral("ALFA01"));
        f.valinnat.txtSalasana->setText(QStringLiteral("AAAA"));
    });
    // EPL1, six characters of id, four of password and the 0 after them make the 15 compared here.
    // This also shows that A's password really was in use before the change of company.
    EXPECT_EQ(otsikko().left(15), QStringLiteral("EPL1ALFA01AAAA0"));

    // Company B: the same basic settings, an invoice of its own.
    forms::Unload(forms::get<frmLasku>());
    // The path ends in a slash because file names are added to it directly.
    const QString b = tilapaisKansio() + QStringLiteral("yritysB/");
    ASSERT_TRUE(QDir().mkpath(b));
    ASSERT_TRUE(QFile::copy(yritysKansio() + QStringLiteral("perus.oma"), b + QStringLiteral("perus.oma")));
    // Its card file in its own folder, where its settings name it.
    ASSERT_TRUE(QFile::copy(yritysKansio() + QStringLiteral("asiakas.zoc"), b + QStringLiteral("asiakas.zoc")));
    // Both are shared program state. The helpers read the database path from it on each call, so
    // it has to point to B before any invoice is written.
    YritysKansio = b;
    LaskutusTietokannanPolku = b + QStringLiteral("laskut.zeb");
    // B's database is new and its tables must exist before lasku can add rows to them.
    ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
    lasku(QStringLiteral("1001"), {124.0});
    // The question mark is no possible offer, so an empty text afterwards proves that the driver
    // ran and found the box empty.
    QString tarjottu = QStringLiteral("?");
    aja(QStringLiteral("1001"), QStringLiteral("1001"), [&](frmXmleKirje& f) {
        // The box is read before anything is typed, to catch a password carried over from A's
        // dialog.
        tarjottu = f.valinnat.txtSalasana->text();
        leveydet(f);
        f.valinnat.txtAsiakastunnus->setText(QStringLiteral("BETA01"));
    });
    EXPECT_EQ(tarjottu, QString());
    // Four blanks stand where A's header had AAAA. The whole 80-character record is compared, so a
    // leftover in any field would show.
    EXPECT_EQ(otsikko(), QStringLiteral("EPL1BETA01    0 T00 S  0") + QString(56, u' '));
}

TEST_F(Laskukirjeet, PasswordHintAndWidthSumAndNoPasswordInTheStateFile)
{
    se_KytkeXmleKirje();
    // The driver is set here and not through aja, because the dialog's starting values must be
    // seen before any of them is changed.
    forms::seams::setModalDriver(QStringLiteral("frmXmleKirje"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmXmleKirje&>(lomake);
        EXPECT_EQ(f.valinnat.txtLomakePohja->text(), QStringLiteral("EPL89816"));
        EXPECT_TRUE(f.valinnat.optASCII->value());
        EXPECT_EQ(f.lblSaratYht->caption(), QStringLiteral("-1"));
        f.txtTuoteSaranLeveys(1)->setText(QStringLiteral("8"));
        f.txtTuoteSaranLeveys(3)->setText(QStringLiteral("20"));
        // The sum follows the boxes as they change: 8 + 20 and the blank between them make 29.
        EXPECT_EQ(f.lblSaratYht->caption(), QStringLiteral("29"));
        // The hint appears when the box gets the focus, so the event is raised directly. The
        // positions it names, 11 to 14, are the four after EPL1 and the six-character id.
        f.valinnat.txtSalasana->GotFocus();
        EXPECT_EQ(f.valinnat.lblAlaohje->caption(),
                  QStringLiteral("Posti/Atkos antaa asiakastunnuksen vastuuhenkilölle. EPL1 tietueen positio 11:14"));
        f.valinnat.txtSalasana->setText(QStringLiteral("SALA"));
        f.txtEkaLsno->setText(QStringLiteral("1"));
        f.txtVikaLsno->setText(QStringLiteral("1"));
        f.valinnat.txtTiedosto->setText(yritysKansio() + Tiedosto);
        f.valinnat.optEiToimenpiteita->setValue(true);
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("laskut"));
        if (!kansio.isEmpty())
            f.grab().save(kansio + QStringLiteral("frmXmleKirje.png"));
        f.cmdOK->press();
    });
    forms::get<frmLasku>().Show();
    forms::get<frmLasku>().mnuXmleKirje->choose();
    // The state file is read only after the dialog has been accepted and closed.
    const QByteArray tila = lueTiedosto(yritysKansio() + QStringLiteral("ekirje.oma"));
    // Finding a saved width proves that the file was written from this dialog. Without that, the
    // missing password below would prove nothing.
    EXPECT_TRUE(tila.contains("txtTuoteSaranLeveys(3) = 20")) << tila.toStdString();
    EXPECT_FALSE(tila.contains("SALA"));
}

} // namespace

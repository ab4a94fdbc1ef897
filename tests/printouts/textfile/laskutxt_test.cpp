// Saved invoices written as text files from the invoice window's hidden
// menu entry: the file of each number, the template laid out in
// characters, the rows and totals as text columns, and the run over the
// range with the batch flags put back however it ends.

#include "printouts/textfile/laskutxt.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/oldinvoices/vanhatlaskuttesti.h"
#include "invoicing/options/frmLaskuTxt.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "platform/printer/printerobject.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/laskuntulostus.h"
#include "printouts/documents/lomakesovitus.h"
#include "shared/state/koukut.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <functional>

using namespace kolvek;

namespace {

class LaskuTxt : public testtuki::VanhatLaskutTesti {
protected:
    void SetUp() override
    {
        VanhatLaskutTesti::SetUp();
        se_KytkeLaskuTxt();
        se_KytkeKenttakoodit();
        se_KytkeLaskuntulostus();
        kansio = yritysKansio() + QStringLiteral("tekstit/");
        QDir().mkpath(kansio);
        lomake("@LASKUNNUMERO\n");
        // Four columns in characters: number 6, name 12, gross 9 before
        // the quantity's 5; the rest hidden.
        QByteArray sarat;
        const struct {
            int sarake;
            const char* otsikko;
            const char* leveys;
            int jarjestys;
        } nakyvat[] = {{0, "numero", "0,6", 1}, {2, "nimike", "1,2", 2}, {12, "brutto", "0,9", 3},
                       {3, "m\xe4\xe4r\xe4", "0,5", 4}};
        int piilossa = 5;
        for (int c = 0; c <= 12; ++c) {
            const auto* n = std::find_if(std::begin(nakyvat), std::end(nakyvat), [c](const auto& s) { return s.sarake == c; });
            const bool nakyy = n != std::end(nakyvat);
            const QByteArray i = QByteArray::number(c);
            sarat += "OTSIKKO" + i + " = " + (nakyy ? n->otsikko : "x") + "\r\n";
            sarat += "LEVEYS" + i + " = " + (nakyy ? n->leveys : "0") + "\r\n";
            sarat += "J\xc4RJESTYS" + i + " = " + QByteArray::number(nakyy ? n->jarjestys : piilossa++) + "\r\n";
        }
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("sarat.oma"), sarat);
    }
    void TearDown() override
    {
        Tulostus = Tulostusajo();
        RiviTila = {};
        if (printer::Printer().jobOpen())
            printer::Printer().KillDoc();
        VanhatLaskutTesti::TearDown();
    }

    QString lomakePolku() const { return yritysKansio() + QStringLiteral("teksti.lom"); }
    void lomake(const QByteArray& utf8) { kirjoitaTiedosto(lomakePolku(), vb::encode(QString::fromUtf8(utf8), vb::CodePage::Ansi1252)); }

    // The menu entry with the dialog answered.
    void aja(const QString& eka, const QString& vika, const QString& kohde = {})
    {
        forms::seams::setModalDriver(QStringLiteral("frmLaskuTxt"), [=, this](forms::Form& f) {
            auto& d = static_cast<frmLaskuTxt&>(f);
            d.txtKansio->setText(kohde.isNull() ? kansio : kohde);
            d.txtEkaLsno->setText(eka);
            d.txtVikaLsno->setText(vika);
            d.txtLomakesovitus->setText(lomakePolku());
            d.cmdOK->press();
        });
        // The menu entry stays hidden: its hook is the way in.
        TulostaLaskuTxt();
    }

    // The files written, by name.
    QStringList tiedostot() const { return QDir(kansio).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QStringList rivit(const QString& nimi) const
    {
        const QByteArray tavut = lueTiedosto(kansio + nimi);
        EXPECT_TRUE(tavut.isEmpty() || tavut.endsWith("\r\n")) << nimi.toStdString();
        QStringList r = vb::decode(tavut, vb::CodePage::Ansi1252).split(QStringLiteral("\r\n"));
        r.removeLast();
        return r;
    }

    void lippuEnnallaan()
    {
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_EQ(TallennetunTulostus, 0);
        EXPECT_EQ(TulostinValittu, 0);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        EXPECT_FALSE(forms::findForm(QStringLiteral("frmLaskuTxt")));
    }

    QStringList raporttirivit()
    {
        QStringList r;
        for (const auto& x : raportit)
            r << testtuki::raporttirivi(x);
        return r;
    }

    QString kansio;
};

TEST_F(LaskuTxt, TheFileIsTheNumbersLastEightCharactersInTheChosenFolder)
{
    const struct {
        const char* numero;
        const char* tiedosto;
    } tapaukset[] = {
        {"1234567890", "34567890.txt"},
        {"77", "77.txt"},
        // A "/" would name another folder: it stays in this one.
        {"2024/15", "2024_15.txt"},
        {"1/../../ab", ".._.._ab.txt"},
    };
    int tunniste = 1;
    for (const auto& t : tapaukset)
        tallennettu(QString::number(tunniste++), QString::fromLatin1(t.numero), {{}});
    QStringList odotetut;
    for (const auto& t : tapaukset)
        odotetut << QString::fromLatin1(t.tiedosto);
    odotetut.sort();

    // The reference number is made of the invoice number: the load says
    // so of a number that is not all digits.
    for (int i = 0; i < 2; ++i)
        forms::seams::expectMessage(QStringLiteral("Niissä kentissä, joista viitenumero muodostuu saa olla vain "
                                                   "numeroita. Poista mahdolliset välilyönnit, kirjaimet jne."));
    aja(QStringLiteral("1"), QStringLiteral("9999999999"));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tiedostot(), odotetut);
    EXPECT_EQ(rivit(QStringLiteral("2024_15.txt")), QStringList{QStringLiteral(" 2024/15")});
    // Nothing beside the folder or above it.
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("../ab.txt")));
    EXPECT_TRUE(raportit.isEmpty());
    lippuEnnallaan();

    // The folder as typed with its separator: the same file.
    EXPECT_EQ(fe_LaskunTekstitiedosto(QStringLiteral("/x/y/"), QStringLiteral("1/2")), QStringLiteral("/x/y/1_2.txt"));
    EXPECT_EQ(fe_LaskunTekstitiedosto(QStringLiteral("/x/y"), QStringLiteral("1/2")), QStringLiteral("/x/y/1_2.txt"));
}

// One invoice through a template of every kind of line: each token starts
// one column right of where it stands in the template, the rows and totals
// come as lines of their own where "@TUOTERIVI" stands, and the file is
// ANSI with CR LF.
TEST_F(LaskuTxt, TheTemplateIsLaidOutInCharactersWithTheRowsAndTotalsAsLines)
{
    asetaPerustieto(QStringLiteral("NIMI"), QStringLiteral("Kolvek Testiyhtiö Oy"));
    lomake("ABC\n"
           "         X\n"
           "@LASKUTTAJANNIMI X\n"
           "---\n"
           "@LOPPUSUMMA\n"
           "#LOPPUSUMMA\n"
           "@000\n"
           "Yhteensä @LOPPUSUMMA\n"
           "@000\n"
           "\n"
           "@RIVIOTSIKOT\n"
           "@TUOTERIVI\n"
           "@Nimike(2) @SIVUNUMERO @LISÄTIETO1 @TUNTEMATON <Kiitos kaupastanne!>\n"
           "Päivämäärä @PÄIVÄMÄÄRÄ   \n");
    tallennettu(QStringLiteral("1"), QStringLiteral("1001"), {{{}, 2, 10, 22}, {{}, 2.5, 10, 22}});

    aja(QStringLiteral("1001"), QStringLiteral("1001"));
    ASSERT_EQ(tiedostot(), QStringList{QStringLiteral("1001.txt")});
    const QString viiva = QStringLiteral(" ") + QString(124, u'_');
    EXPECT_EQ(rivit(QStringLiteral("1001.txt")),
              (QStringList{
                  QStringLiteral(" ABC"),
                  QStringLiteral("          X"),
                  // The longer value before the token is cut.
                  QStringLiteral(" Kolvek Testiyhti X"),
                  viiva,
                  // "#" is left-aligned as "@".
                  QStringLiteral(" 54,90"),
                  QStringLiteral(" 54,90"),
                  // The section of the last page is there once.
                  QStringLiteral(" "),
                  QStringLiteral(" Yhteensä 54,90"),
                  QStringLiteral(" "),
                  QString(),
                  QStringLiteral(" numero nimike          brutto määrä "),
                  // Whole quantities without decimals, the others with the
                  // decimal comma.
                  QStringLiteral("1      Rivi 1           24,40     2 "),
                  QStringLiteral("2      Rivi 2           30,50   2,5 "),
                  QString(),
                  QString(),
                  QStringLiteral("Loppusumma           54,90"),
                  QStringLiteral("                  ========"),
                  QStringLiteral(" "),
                  // A code the text file has no value for gives nothing.
                  QStringLiteral(" Rivi 2     Sivu 1(1)") + QString(27, u' ') + QStringLiteral("Kiitos kaupastanne!"),
                  QStringLiteral(" Päivämäärä 20.2.2007"),
              }));
    // ANSI: one byte for "ä".
    EXPECT_TRUE(lueTiedosto(kansio + QStringLiteral("1001.txt")).contains("P\xe4iv\xe4m\xe4\xe4r\xe4"));
    EXPECT_TRUE(raportit.isEmpty());
    lippuEnnallaan();
}

TEST_F(LaskuTxt, ATabIsToldOfAndCountsAsABlank)
{
    lomake("A\tB\n");
    tallennettu(QStringLiteral("1"), QStringLiteral("5"), {{}});
    forms::seams::expectMessage(QStringLiteral("Lomakesovituksessa ") + lomakePolku() +
                                QStringLiteral(" rivillä 1 on TAB-merkki. Asettelu ei tule siistiksi. Käytä TABin "
                                               "sijaan välilyöntejä."));
    aja(QStringLiteral("5"), QStringLiteral("5"));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(rivit(QStringLiteral("5.txt")), QStringList{QStringLiteral(" A B")});
}

// A text row (quantity and net 0) with fewer than three texts starts its
// text at the line's beginning when vapaa.oma says "True"; otherwise, and
// for a row with three texts, each column keeps its width.
TEST_F(LaskuTxt, ATextRowStartsAtTheLineWhenTheFreeTextSettingIsOn)
{
    lomake("@TUOTERIVI\n");
    tallennettu(QStringLiteral("1"), QStringLiteral("8"), {{{}, 1, 10, 22}, {{}, 0, 10, 22}, {{}, 0, 10, 22}});
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    db.Execute(QStringLiteral("UPDATE Tuoterivit SET Tuotenumero = Null, Yksikkö = Null WHERE Nimike = 'Rivi 2'"));
    db.Execute(QStringLiteral("UPDATE Tuoterivit SET Tuoteryhmä = 'R' WHERE Nimike = 'Rivi 3'"));
    const QString tavallinen = QStringLiteral("1      Rivi 1           12,20     1 ");
    const QString kolmasRivi = QStringLiteral("3      Rivi 3                       ");
    const struct {
        const char* vapaa;
        QString toinen;
    } tapaukset[] = {
        {"True", QStringLiteral("Rivi 2") + QString(16, u' ')},
        {"False", QStringLiteral("       Rivi 2                       ")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.vapaa);
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("vapaa.oma"), QByteArray(t.vapaa) + "\r\n");
        aja(QStringLiteral("8"), QStringLiteral("8"));
        const QStringList r = rivit(QStringLiteral("8.txt"));
        ASSERT_GE(r.size(), 3);
        EXPECT_EQ(r.mid(0, 3), (QStringList{tavallinen, t.toinen, kolmasRivi}));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The totals: the label lines by the discount and the rounding, the labels
// from the basic settings or their defaults, the amounts right-aligned
// under one width and the "=" line under them.
TEST_F(LaskuTxt, TheTotalsShowTheDiscountAndRoundingLinesOnlyWhenThereAreAny)
{
    const struct {
        const char* nimi;
        std::array<const char*, 6> summat;
        double aleProsentti;
        QStringList rivit;
    } tapaukset[] = {
        // "### ### ### ##0.00" keeps its blanks: every amount is as wide.
        {"neither", {"100,00", "0", "0,00", "100,00", "0,00", "100,00"}, 0,
         {"Loppusumma           100,00", "                  ========="}},
        {"a whole discount percentage",
         {"1 000,00", "10", "-100,00", "900,00", "0,00", "900,00"},
         10.4,
         {"Tuoterivit yht.     1 000,00", "Alennus 10%          -100,00", "Loppusumma            900,00",
          "                  =========="}},
        {"a discount of another percentage", {"100,00", "12,5", "-12,50", "87,50", "0,00", "87,50"}, 12.5,
         {"Tuoterivit yht.      100,00", "Alennus              -12,50", "Loppusumma            87,50",
          "                  ========="}},
        {"discount and rounding", {"100,00", "5", "-5,00", "95,00", "0,02", "95,02"}, 5,
         {"Tuoterivit yht.      100,00", "Alennus 5%            -5,00", "Alennettu hinta       95,00",
          "Pyöristys              0,02", "Loppusumma            95,02", "                  ========="}},
        {"rounding only", {"10,00", "0", "0,00", "10,00", "-0,01", "9,99"}, 0,
         {"Tuoterivit yht.      10,00", "Pyöristys            -0,01", "Loppusumma            9,99",
          "                  ========"}},
    };
    const QString polku = kansio + QStringLiteral("summat.txt");
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SummaTiedot.clear();
        for (const char* s : t.summat)
            SummaTiedot.append({vb::Variant(QString()), vb::Variant(QString::fromUtf8(s))});
        LaskunAleProsentti = t.aleProsentti;
        {
            vb::TextFile f(polku, vb::TextFile::Output);
            TulostaLoppusummatTxt(f);
        }
        EXPECT_EQ(rivit(QStringLiteral("summat.txt")), QStringList({QString(), QString()}) + t.rivit);
    }

    // A label of the settings; the others, not set, keep their defaults.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), "LOPPUSUMMATEKSTI = Maksettava yhteens\xe4\r\n");
    {
        vb::TextFile f(polku, vb::TextFile::Output);
        TulostaLoppusummatTxt(f);
    }
    EXPECT_EQ(rivit(QStringLiteral("summat.txt")).mid(2),
              (QStringList{"Tuoterivit yht.          10,00", "Pyöristys                -0,01",
                           "Maksettava yhteensä       9,99", "                      ========"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Over a range: receipts are never written, an invoice without rows gets
// its message and no file and the run goes on, a file there already is
// written anew, nothing is saved, and the flags come back.
TEST_F(LaskuTxt, TheRunWritesEachInvoiceOfTheRangeAndPassesOverReceiptsAndEmptyInvoices)
{
    lomake("@LASKUNNUMERO @LASKUTUSNIMI\n");
    // The empty one first: see the progress notes on an empty invoice
    // loaded after one with rows.
    tallennettu(QStringLiteral("2"), QStringLiteral("11"), {});
    tallennettu(QStringLiteral("1"), QStringLiteral("10"), {{}});
    tallennettu(QStringLiteral("3"), QStringLiteral("11K"), {{}});
    tallennettu(QStringLiteral("4"), QStringLiteral("12"), {{}, {}});
    tallennettu(QStringLiteral("5"), QStringLiteral("13"), {{}});
    kirjoitaTiedosto(kansio + QStringLiteral("12.txt"), QByteArray(500, 'x'));
    const int reskontrassa = maara(QStringLiteral("Reskontra"));

    forms::seams::expectMessage(QStringLiteral("Et voi tulostaa laskua, jossa ei ole tuoterivejä"));
    aja(QStringLiteral("10"), QStringLiteral("12"));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tiedostot(), (QStringList{"10.txt", "12.txt"}));
    EXPECT_EQ(rivit(QStringLiteral("12.txt")), QStringList{QStringLiteral(" 12            Virta Oy")});
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), reskontrassa);
    EXPECT_TRUE(raportit.isEmpty());
    lippuEnnallaan();

    // The window prints, asks and saves as before the run.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lasku.lom"), "@LASKUNNUMERO\r\n");
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());

    // Cancelled: nothing written.
    QFile::remove(kansio + QStringLiteral("10.txt"));
    forms::seams::setModalDriver(QStringLiteral("frmLaskuTxt"),
                                 [](forms::Form& f) { static_cast<frmLaskuTxt&>(f).cmdPeruuta->press(); });
    TulostaLaskuTxt();
    EXPECT_EQ(tiedostot(), QStringList{QStringLiteral("12.txt")});
    lippuEnnallaan();
}

// The run loads the stored invoices into the window: one typed there and
// not saved is asked about first, as leaving it is. No lets it go and the
// files are written, Yes saves it first, and a Yes whose save stored
// nothing (No to its number in use) keeps it in the window, nothing written.
TEST_F(LaskuTxt, ARunOverAnUnsavedTypedInvoiceAsksFirstAndARefusedSaveWritesNothing)
{
    tallennettu(QStringLiteral("1"), QStringLiteral("10"), {{}});
    const struct {
        const char* nimi;
        int vastaus;
        bool numeroKaytossa;
    } tapaukset[] = {
        {"No", forms::vbNo, false},
        {"Yes", forms::vbYes, false},
        {"Yes refused by its save", forms::vbYes, true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QFile::remove(kansio + QStringLiteral("10.txt"));
        UusiLasku();
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        rivi(QStringLiteral("1"), 1, 12.20);
        summat(12.20, 12.20);
        if (t.numeroKaytossa)
            Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("10"));
        LaskuaMuutettu = -1;
        const int otsikoita = maara(QStringLiteral("Laskuotsikot"));
        forms::seams::expectMessage(QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                                   "Tallennetaanko ennen poistumista?"),
                                    t.vastaus);
        if (t.numeroKaytossa)
            forms::seams::expectMessage(QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"),
                                        forms::vbNo);
        aja(QStringLiteral("10"), QStringLiteral("10"));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        const bool tallennettu = t.vastaus == forms::vbYes && !t.numeroKaytossa;
        EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), otsikoita + (tallennettu ? 1 : 0));
        EXPECT_EQ(tiedostot(), t.numeroKaytossa ? QStringList() : QStringList{QStringLiteral("10.txt")});
        if (t.numeroKaytossa) {
            EXPECT_EQ(solu(Ots1Tiedot, 0), QStringLiteral("10"));
            EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("100"));
            EXPECT_EQ(lasku->datTuoterivit->Recordset().RecordCount(), 1);
            EXPECT_EQ(LaskuaMuutettu, -1);
        }
        EXPECT_EQ(TallennusPeruttu, 0);
        lippuEnnallaan();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// An invoice another program wrote with a row past what the program holds
// as money gets no file; it is told after the run, the others written.
TEST_F(LaskuTxt, AnInvoicePastTheMoneyRangeGetsNoFileAndIsToldAfterTheRun)
{
    tallennettu(QStringLiteral("1"), QStringLiteral("10"), {{}});
    tallennettu(QStringLiteral("2"), QStringLiteral("11"), {{}, {}});
    tallennettu(QStringLiteral("3"), QStringLiteral("12"), {{}});
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("UPDATE Tuoterivit SET [brutto mk] = -1E308 WHERE Laskunnumero = '11' AND "
                                "Tuotenumero = '2'"));
    forms::seams::expectMessage(QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla "
                                               "enintään 922 337 203 685 477.\nNäitä laskuja ei tulostettu: 11."));
    aja(QStringLiteral("10"), QStringLiteral("12"));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tiedostot(), (QStringList{"10.txt", "12.txt"}));
    EXPECT_TRUE(raportit.isEmpty());
    lippuEnnallaan();
}

// A document that cannot be written is reported as the print's and the run
// goes on; however the run ends, its flags come back.
TEST_F(LaskuTxt, AFileThatCannotBeWrittenIsReportedAndTheRunGoesOn)
{
    tallennettu(QStringLiteral("1"), QStringLiteral("1"), {{}});
    tallennettu(QStringLiteral("2"), QStringLiteral("2"), {{}});
    aja(QStringLiteral("1"), QStringLiteral("2"), yritysKansio() + QStringLiteral("eiole/"));
    EXPECT_EQ(raporttirivit(), (QStringList{"5059|frmLasku|TulostaLasku2: ", "5059|frmLasku|TulostaLasku2: "}));
    lippuEnnallaan();

    // A template that is not there: the same.
    raportit.clear();
    QFile::remove(lomakePolku());
    aja(QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(raporttirivit(), (QStringList{"5059|frmLasku|TulostaLasku2: ", "5059|frmLasku|TulostaLasku2: "}));
    EXPECT_EQ(tiedostot(), QStringList());
    lippuEnnallaan();
}

// The row and total writers report their own errors and leave the
// template to go on: a file that is no longer open is one.
TEST_F(LaskuTxt, TheRowAndTotalWritersReportTheirOwnErrors)
{
    const struct {
        const char* nimi;
        std::function<QString(LaskuTekstina&)> kutsu;
        const char* raportti;
    } tapaukset[] = {
        {"the rows", [](LaskuTekstina& l) { TulostaTuoterivitTxt(l); return QString(); }, "5009|frmLasku|TulostaTuoterivitTxt"},
        {"the totals", [](LaskuTekstina& l) { TulostaLoppusummatTxt(l.tiedosto); return QString(); },
         "5026|frmLasku|TulostaLoppusummatTxt"},
        {"the code of the rows", [](LaskuTekstina& l) { return TulostaMuuttujaTxt(QStringLiteral("@TUOTERIVI"), l); },
         "5009|frmLasku|TulostaTuoterivitTxt"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        LaskuTekstina suljettu;
        suljettu.rivit = {TulostettavaRivi{}};
        EXPECT_EQ(t.kutsu(suljettu), QString());
        EXPECT_EQ(raporttirivit(), QStringList{QString::fromLatin1(t.raportti)});
        raportit.clear();
    }
}

} // namespace

// Saved invoices printed again in one batch from the invoice window's menu:
// the range in the text order of the numbers, receipts left out, the
// Finvoice choice, one printer choice, two invoices a sheet at "@VAIHTO",
// and the run's flags put back however the run ends.

#include "printouts/batch/eraajotulostus.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/oldinvoices/vanhatlaskuttesti.h"
#include "invoicing/options/frmEraAjo.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/error.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/laskuntulostus.h"
#include "printouts/documents/lomakesovitus.h"
#include "printouts/girosheet/tilisiirtoarkki.h"
#include "shared/printing/pdfilmoitus.h"
#include "support/pdfapu.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

using namespace kolvek;
using printer::RecordedOp;

namespace {

enum class Valinta { Kaikki, EiVerkkolaskuja, VainVerkkolaskut };

class EraAjo : public testtuki::VanhatLaskutTesti {
protected:
    static printer::PrinterObject& p() { return printer::Printer(); }

    void SetUp() override
    {
        VanhatLaskutTesti::SetUp();
        Tulostus = Tulostusajo();
        se_KytkeKenttakoodit();
        se_KytkeLaskuntulostus();
        se_KytkeEraAjotulostus();
        // The barcode's place after each invoice's last page: which invoice
        // the window held there.
        ViivakoodiLaskuun.aseta([this](int) {
            viivakoodit << solu(Ots1Tiedot, 0);
            if (kunViivakoodi)
                kunViivakoodi();
        });
        lomake("@LASKUNNUMERO\n");
        p().clearJobs();
        p().clearRecording();
    }
    void TearDown() override
    {
        // A job a failed check left open goes unsent; the print run's state
        // is the program's, not the fixture's.
        Tulostus = Tulostusajo();
        RiviTila = {};
        if (p().jobOpen())
            p().KillDoc();
        VanhatLaskutTesti::TearDown();
    }

    void lomake(const QByteArray& sisalto)
    {
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("lasku.lom"), QString::fromUtf8(sisalto).toLatin1());
    }

    // Invoices (and receipts, "K") of customer `asno`, identifier = their
    // place in `numerot` counted from `alku`; two rows each.
    void laskut(const QStringList& numerot, const QString& asno = QStringLiteral("100"), int alku = 1)
    {
        int tunniste = alku;
        for (const QString& n : numerot)
            tallennettu(QString::number(tunniste++), n, {{}, {}}, asno);
    }
    void koodirivi(const QString& asno, const QString& koodirivi)
    {
        jet::OpenDatabase(asiakaskortisto())
            .Execute(QStringLiteral("UPDATE Asiakkaat SET Koodirivi = ? WHERE Numero = ?"), {koodirivi, asno});
    }

    // The menu entry with the dialog answered: the range and the choice.
    void aja(const QString& eka, const QString& vika, Valinta valinta = Valinta::Kaikki)
    {
        forms::seams::setModalDriver(QStringLiteral("frmEraAjo"), [=, this](forms::Form& f) {
            auto& d = static_cast<frmEraAjo&>(f);
            erillisinaNakyi = d.chkErillisina->visible();
            d.txtEkaLsno->setText(eka);
            d.txtVikaLsno->setText(vika);
            forms::OptionButton* o = valinta == Valinta::Kaikki            ? d.optKaikki
                                     : valinta == Valinta::EiVerkkolaskuja ? d.opteiverkkolaskut
                                                                           : d.optVerkkolaskut;
            o->setValue(true);
            d.cmdOK->press();
        });
        lasku->mnuTiedostoTulostaEraAjona->choose();
    }

    // What came out, a page a line: the texts of each page of each job
    // sent, joined by blanks.
    static QStringList sivut()
    {
        QStringList tulos;
        QStringList sivu;
        int nyt = 0;
        for (const RecordedOp& op : p().recorded()) {
            if (op.kind == RecordedOp::EndDoc || op.kind == RecordedOp::KillDoc) {
                if (op.kind == RecordedOp::EndDoc && !sivu.isEmpty())
                    tulos << sivu.join(u' ');
                sivu.clear();
                nyt = 0;
            } else if (op.kind == RecordedOp::Text && !op.text.trimmed().isEmpty()) {
                if (op.page != nyt && !sivu.isEmpty()) {
                    tulos << sivu.join(u' ');
                    sivu.clear();
                }
                nyt = op.page;
                sivu << op.text.trimmed();
            }
        }
        return tulos;
    }
    static int tyot()
    {
        return int(std::count_if(p().jobs().begin(), p().jobs().end(), [](const auto& j) { return !j.killed; }));
    }
    static int tulostinvalinnat()
    {
        const auto d = forms::seams::dialogsShown();
        return int(std::count_if(d.begin(), d.end(), [](const auto& x) { return x.kind == QLatin1String("printer"); }));
    }

    // Every flag of the run back as before it, so that the window prints,
    // asks and saves as usual.
    void lippuEnnallaan()
    {
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_EQ(TallennetunTulostus, 0);
        EXPECT_EQ(TulostinValittu, 0);
        EXPECT_EQ(Tulostus.EraAjonMerkki, QString());
        EXPECT_FALSE(p().jobOpen());
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }

    bool erillisinaNakyi = true;
    QStringList viivakoodit;
    std::function<void()> kunViivakoodi;
};

TEST_F(EraAjo, TheRangeIsNumericInTheTextOrderOfTheNumbersWithoutReceiptsAndSavesNothing)
{
    QStringList numerot;
    for (int i = 1; i <= 20; ++i)
        numerot << QString::number(i);
    numerot << QStringLiteral("5K") << QStringLiteral("6K");
    for (int i = 97; i <= 102; ++i)
        numerot << QString::number(i);
    laskut(numerot);
    QStringList yksiKaksikymmenta = numerot.mid(0, 20);
    std::sort(yksiKaksikymmenta.begin(), yksiKaksikymmenta.end());
    const int reskontrassa = maara(QStringLiteral("Reskontra"));

    const struct {
        const char* eka;
        const char* vika;
        QStringList tulostetut;
    } tapaukset[] = {
        {"1", "20", yksiKaksikymmenta},
        {"98", "101", {"100", "101", "98", "99"}},
        {"5", "6", {"5", "6"}},
        // Not a whole number: the first rounds half to even, the last is
        // compared as it is.
        {"1,5", "3", {"2", "3"}},
        {"1", "2,5", {"1", "2"}},
        // Nothing in the range: nothing printed, nothing said.
        {"30", "40", {}},
        {"20", "1", {}},
        {"", "", {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.eka) + "-" + t.vika);
        p().clearJobs();
        p().clearRecording();
        erillisinaNakyi = true;
        aja(QString::fromLatin1(t.eka), QString::fromLatin1(t.vika));
        EXPECT_FALSE(erillisinaNakyi);
        EXPECT_EQ(sivut(), t.tulostetut);
        EXPECT_EQ(tyot(), t.tulostetut.size());
        EXPECT_EQ(viivakoodit, t.tulostetut);
        viivakoodit.clear();
        lippuEnnallaan();
    }
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), reskontrassa);
    EXPECT_TRUE(raportit.isEmpty());

    // The window's own print asks again.
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());

    // Cancelled: nothing printed, the flags untouched.
    p().clearJobs();
    forms::seams::setModalDriver(QStringLiteral("frmEraAjo"),
                                 [](forms::Form& f) { static_cast<frmEraAjo&>(f).cmdPeruuta->press(); });
    lasku->mnuTiedostoTulostaEraAjona->choose();
    EXPECT_EQ(tyot(), 0);
    lippuEnnallaan();
}

TEST_F(EraAjo, ThePrinterDialogComesOnceInARun)
{
    laskut({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("kysytulo.oma"), "chkKysyTulostin = 1\r\n");
    forms::seams::nextPrinter(1);
    aja(QStringLiteral("1"), QStringLiteral("3"));
    EXPECT_EQ(tulostinvalinnat(), 1);
    EXPECT_EQ(sivut(), (QStringList{"1", "2", "3"}));
    lippuEnnallaan();
    EXPECT_TRUE(raportit.isEmpty());
}

// Each invoice is a job, to PDF a file of its own: the run goes on without
// a box after each and tells of the files once at its end.
TEST_F(EraAjo, InvoicesToPdfFilesAreToldOfOnceWhenTheRunHasEnded)
{
    // As the program starts: every PDF file is told of.
    se_KytkePdfIlmoitus();
    laskut({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    forms::seams::expectMessage(QStringLiteral("Tulosteet tallennettiin kansioon "), forms::vbNo);
    aja(QStringLiteral("1"), QStringLiteral("3"));

    EXPECT_EQ(sivut(), (QStringList{"1", "2", "3"}));
    ASSERT_EQ(tyot(), 3);
    QStringList nimet;
    for (const auto& tyo : p().jobs())
        nimet << QFileInfo(tyo.file).fileName();
    const QString kansio = QFileInfo(p().jobs().front().file).absolutePath();
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].prompt,
              QStringLiteral("Tulosteet tallennettiin kansioon ") + QDir::toNativeSeparators(kansio)
                  + QStringLiteral(" tiedostoihin:\n\n") + nimet.join(u'\n')
                  + QStringLiteral("\n\nAvataanko kansio?"));
    lippuEnnallaan();

    // One invoice: the box of a single printout. An error that ends the
    // run tells of what was written before it.
    const struct {
        const char* vika;
        const char* vastarahassa; // this invoice's print fails the run
        int tiedostoja;
    } tapaukset[] = {{"1", "", 1}, {"3", "3", 2}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.vika);
        p().clearJobs();
        const qsizetype ennen = forms::seams::shownBoxes().size();
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("UPDATE Laskuotsikot SET Maksuehto = IIf(Laskunnumero = ?, '7 vrk netto #', "
                                    "'7 vrk netto')"),
                     {QString::fromLatin1(t.vastarahassa)});
        TulostaLaskuVastarahassa.aseta([] { vb::raise(5); });
        forms::seams::expectMessage(t.tiedostoja == 1 ? QStringLiteral("Tuloste tallennettiin tiedostoon ")
                                                      : QStringLiteral("Tulosteet tallennettiin kansioon "),
                                    forms::vbNo);
        aja(QStringLiteral("1"), QString::fromLatin1(t.vika));
        EXPECT_EQ(tyot(), t.tiedostoja);
        EXPECT_EQ(forms::seams::shownBoxes().size(), ennen + 1);
        raportit.clear();
        lippuEnnallaan();
    }
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

TEST_F(EraAjo, TheFinvoiceChoiceGoesByTheFirstPlusPartOfTheCustomersCodeLine)
{
    lisaaAsiakas(QStringLiteral("200"), QStringLiteral("Verkko Oy"));
    lisaaAsiakas(QStringLiteral("300"), QStringLiteral("Plus Oy"));
    lisaaAsiakas(QStringLiteral("O'Brien"), QStringLiteral("O'Brien Ltd"));
    koodirivi(QStringLiteral("200"), QStringLiteral("003712345678+OKOYFIHH"));
    koodirivi(QStringLiteral("300"), QStringLiteral("+003712345678"));
    koodirivi(QStringLiteral("O'Brien"), QStringLiteral(" 003799 "));
    // The reference from the invoice number alone: a customer number of
    // letters makes none.
    asetaPerustieto(QStringLiteral("VIITENUMERONMUODOSTUS"), QStringLiteral("A"));
    laskut({QStringLiteral("1")}, QStringLiteral("100"), 1);     // no code line
    laskut({QStringLiteral("2")}, QStringLiteral("200"), 2);     // Finvoice
    laskut({QStringLiteral("3")}, QStringLiteral("300"), 3);     // "+" first: no address
    laskut({QStringLiteral("4")}, QStringLiteral("999"), 4);     // not in the card file
    laskut({QStringLiteral("5")}, QStringLiteral("O'Brien"), 5); // Finvoice, a quote in its number

    const struct {
        Valinta valinta;
        QStringList tulostetut;
    } tapaukset[] = {
        {Valinta::Kaikki, {"1", "2", "3", "4", "5"}},
        {Valinta::EiVerkkolaskuja, {"1", "3", "4"}},
        {Valinta::VainVerkkolaskut, {"2", "5"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(int(t.valinta));
        p().clearJobs();
        p().clearRecording();
        aja(QStringLiteral("1"), QStringLiteral("5"), t.valinta);
        EXPECT_EQ(sivut(), t.tulostetut);
        lippuEnnallaan();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(EraAjo, VaihtoPutsTwoInvoicesOnASheetAndTheLastSheetKeepsItsLowerHalfEmpty)
{
    // Half a page an invoice.
    const QByteArray puolikas = "<LASKU>" + QByteArray(38, ' ') + "Laskun numero  @LASKUNNUMERO\n"
                                "@LASKUTUSNIMI" + QByteArray(32, ' ') + "P\xc3\xa4iv\xc3\xa4m\xc3\xa4\xc3\xa4r\xc3\xa4    "
                                "@P\xc3\x84IV\xc3\x84M\xc3\x84\xc3\x84R\xc3\x84\n"
                                "@LASKUTUSOSOITE\n@LASKUTUSPAIKKA\n\n---\n@RIVIOTSIKOT\n---\n"
                                "@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n---\n"
                                + QByteArray(59, ' ') + "Maksettava  #LOPPUSUMMA\n\n\n";
    lomake(puolikas + "@VAIHTO\n" + puolikas);
    laskut({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("104"),
            QStringLiteral("105")});
    jet::OpenDatabase(LaskutusTietokannanPolku).Execute(QStringLiteral("UPDATE Laskuotsikot SET Loppusumma = 24.4"));
    const QRegularExpression numero(QStringLiteral("^10[1-5]$"));
    // The invoice numbers of each sheet, from the top.
    const auto arkit = [&] {
        QList<QStringList> tulos;
        for (const QString& s : sivut())
            tulos << s.split(u' ').filter(numero);
        return tulos;
    };

    aja(QStringLiteral("101"), QStringLiteral("105"));
    EXPECT_EQ(arkit(), (QList<QStringList>{{"101", "102"}, {"103", "104"}, {"105"}}));
    // Each invoice with its own two rows and its total.
    const QStringList arkki = sivut();
    ASSERT_EQ(arkki.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const int laskuja = i < 2 ? 2 : 1;
        EXPECT_EQ(arkki[i].count(QStringLiteral("Rivi 1")), laskuja) << arkki[i].toStdString();
        EXPECT_EQ(arkki[i].count(QStringLiteral("Rivi 2")), laskuja);
        EXPECT_EQ(arkki[i].count(QStringLiteral("Maksettava 24,40")), laskuja);
    }
    EXPECT_EQ(tyot(), 3);
    for (const auto& j : p().jobs())
        EXPECT_EQ(j.pages, 1);
    // Nothing on the last sheet reaches down to where the lower invoice
    // of a full sheet begins.
    double alaAlku = -1, viimeisenAlin = 0;
    int tyo = 0;
    for (const RecordedOp& op : p().recorded()) {
        if (op.kind == RecordedOp::EndDoc)
            ++tyo;
        else if (op.kind == RecordedOp::Text && tyo == 0 && op.text == QLatin1String("102"))
            alaAlku = op.y;
        else if (op.kind == RecordedOp::Text && tyo == 2)
            viimeisenAlin = std::max(viimeisenAlin, op.y2);
    }
    EXPECT_GT(alaAlku, 5.0);
    EXPECT_LT(viimeisenAlin, alaAlku);
    EXPECT_EQ(viivakoodit, (QStringList{"102", "104", "105"}));
    lippuEnnallaan();
    pdfapu::tallennaKatsottavaksi(p().jobs().front().file, QStringLiteral("eraajo-vaihto"));

    // The last invoice loaded is passed over: the open sheet is closed with
    // the barcode of the invoice printed on it.
    lisaaAsiakas(QStringLiteral("200"), QStringLiteral("Verkko Oy"));
    koodirivi(QStringLiteral("200"), QStringLiteral("003712345678"));
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("UPDATE Laskuotsikot SET Asiakasnumero = '200' WHERE Laskunnumero = '103'"));
    p().clearJobs();
    p().clearRecording();
    viivakoodit.clear();
    aja(QStringLiteral("101"), QStringLiteral("105"), Valinta::VainVerkkolaskut);
    EXPECT_EQ(arkit(), (QList<QStringList>{{"103"}}));
    EXPECT_EQ(viivakoodit, (QStringList{"103"}));
    lippuEnnallaan();
    EXPECT_TRUE(raportit.isEmpty());
}

// Invoices without an identifier of their own cannot be told from
// another's rows: the run prints the others, each once with its own rows,
// passes them over, also when none has one, and tells them after the run.
TEST_F(EraAjo, InvoicesWithoutAnIdentifierOfTheirOwnArePassedOverAndTold)
{
    laskut({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    tunnisteetPoisYksiKerrallaan(
        [this](const QString& ohitetut) {
            p().clearJobs();
            p().clearRecording();
            viivakoodit.clear();
            forms::seams::expectMessage(ohitetut);
            aja(QStringLiteral("1"), QStringLiteral("3"));
            EXPECT_EQ(viivakoodit, sivut());
            lippuEnnallaan();
            return sivut();
        },
        QStringLiteral("tulostettu"));
    EXPECT_TRUE(raportit.isEmpty());
}

// An invoice another program wrote past what the program holds as money (a
// row of 1e308, rows whose sum is past it) is passed over, told after the
// run in the words of the save's refusal; the others print, also on a
// sheet that "@VAIHTO" leaves open at the last one, which is closed with
// the barcode of the last one printed.
TEST_F(EraAjo, InvoicesPastTheMoneyRangeArePassedOverAndToldAfterTheRun)
{
    laskut({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    kanta.Execute(QStringLiteral("UPDATE Tuoterivit SET [a-hinta] = 1E308 WHERE Laskunnumero = '2' AND Tuotenumero = '1'"));
    kanta.Execute(QStringLiteral("UPDATE Tuoterivit SET [a-hinta] = 5E14, [yhteensä mk] = 5E14, [netto mk] = 5E14, "
                                 "[alv %] = 0, [alv mk] = 0, [brutto mk] = 5E14 WHERE Laskunnumero = '4'"));
    const QString ohitetut = QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla "
                                            "enintään 922 337 203 685 477.\nNäitä laskuja ei tulostettu: 2, 4.");
    for (const QByteArray& sisalto : {QByteArray("@LASKUNNUMERO\n"), QByteArray("@LASKUNNUMERO\n@VAIHTO\n@LASKUNNUMERO\n@VAIHTO\n@LASKUNNUMERO\n")}) {
        SCOPED_TRACE(sisalto.constData());
        lomake(sisalto);
        p().clearJobs();
        p().clearRecording();
        viivakoodit.clear();
        forms::seams::expectMessage(ohitetut);
        aja(QStringLiteral("1"), QStringLiteral("4"));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        const bool vaihto = sisalto.contains("@VAIHTO");
        EXPECT_EQ(sivut(), vaihto ? QStringList{QStringLiteral("1 3")} : (QStringList{"1", "3"}));
        EXPECT_EQ(viivakoodit, vaihto ? QStringList{QStringLiteral("3")} : (QStringList{"1", "3"}));
        lippuEnnallaan();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// An error that reaches the run ends it; one inside an invoice's print is
// the print's, and the run goes on. Either way every flag comes back, an
// open sheet is closed with what it holds, and the window's next print asks
// and saves.
TEST_F(EraAjo, EveryFlagComesBackWhenTheRunOrAnInvoicesPrintFails)
{
    const struct {
        const char* nimi;
        const char* vaihto;       // the template
        const char* vastarahassa; // this invoice's print goes to the other currency, which fails
        const char* viivaVirhe;   // the barcode of this invoice fails
        QStringList sivut;
        QStringList raportit;
    } tapaukset[] = {
        {"the run at the third invoice", "@LASKUNNUMERO\n", "3", "", {"1", "2"},
         {"4054|frmLasku|mnuTiedostoTulostaEraAjona_Click"}},
        {"the third invoice's print", "@LASKUNNUMERO\n", "", "3", {"1", "2", "3", "4", "5"},
         {"5059|frmLasku|TulostaLasku2: muu"}},
        {"the run with a sheet open", "@LASKUNNUMERO\n@VAIHTO\n@LASKUNNUMERO\n", "3", "", {"1 2"},
         {"4054|frmLasku|mnuTiedostoTulostaEraAjona_Click"}},
        {"the run at the second invoice, a sheet open", "@LASKUNNUMERO\n@VAIHTO\n@LASKUNNUMERO\n", "2", "",
         {"1"}, {"4054|frmLasku|mnuTiedostoTulostaEraAjona_Click"}},
    };
    laskut({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5")});
    int uusi = 6;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        lomake(t.vaihto);
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        kanta.Execute(QStringLiteral("UPDATE Laskuotsikot SET Maksuehto = IIf(Laskunnumero = ?, '7 vrk netto #', "
                                     "'7 vrk netto')"),
                      {QString::fromLatin1(t.vastarahassa)});
        TulostaLaskuVastarahassa.aseta([] { vb::raise(5); });
        kunViivakoodi = [&] {
            if (solu(Ots1Tiedot, 0) == QLatin1String(t.viivaVirhe))
                vb::raise(5);
        };
        p().clearJobs();
        p().clearRecording();
        viivakoodit.clear();

        aja(QStringLiteral("1"), QStringLiteral("5"));
        EXPECT_EQ(sivut(), t.sivut);
        QStringList saadut;
        for (const auto& r : raportit)
            saadut << testtuki::raporttirivi(r);
        EXPECT_EQ(saadut, t.raportit);
        raportit.clear();
        lippuEnnallaan();

        // A new document of the window: asked, and Yes saves it.
        kunViivakoodi = nullptr;
        const int reskontrassa = maara(QStringLiteral("Reskontra"));
        UusiLasku();
        Ots1Tiedot[0][1] = vb::Variant(QString::number(uusi++));
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        rivi(QStringLiteral("1"), 1, 12.20);
        summat(12.20, 12.20);
        forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbYes);
        lasku->cmdTulosta->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(maara(QStringLiteral("Reskontra")), reskontrassa + 1);
    }
}

// A run over stored invoices loads them into the window: an invoice typed
// there and not saved (customer 1001, a row of 101) is not replaced without
// the question that leaving it asks. No lets it go and the run prints, Yes
// saves it first; a Yes whose save stored nothing (No to its number in
// use), or a cancelled range, keeps it in the window and prints nothing.
TEST_F(EraAjo, ARunOverAnUnsavedTypedInvoiceAsksFirstAsLeavingTheWindowDoes)
{
    se_KytkeTilisiirtoarkki();
    laskut({QStringLiteral("40")}, QStringLiteral("100"), 40);
    const QString kysymys = QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                           "Tallennetaanko ennen poistumista?");
    const struct {
        const char* nimi;
        bool arkki;           // the giro sheet, else the batch print
        bool peruttu;         // the range dialog cancelled
        int vastaus;          // to the question
        bool numeroKaytossa;  // the typed invoice carries number 40, which the save asks about
        bool tulostetaan;
    } tapaukset[] = {
        {"batch print, No", false, false, forms::vbNo, false, true},
        {"batch print, Yes", false, false, forms::vbYes, false, true},
        {"batch print, Yes refused by its save", false, false, forms::vbYes, true, false},
        {"batch print cancelled", false, true, 0, false, false},
        {"giro sheet, No", true, false, forms::vbNo, false, true},
        {"giro sheet, Yes", true, false, forms::vbYes, false, true},
        {"giro sheet, Yes refused by its save", true, false, forms::vbYes, true, false},
        {"giro sheet cancelled", true, true, 0, false, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        UusiLasku();
        asiakas(QStringLiteral("1001"), QStringLiteral("Osto Oy"));
        rivi(QStringLiteral("101"), 1, 12.20);
        summat(12.20, 12.20);
        if (t.numeroKaytossa)
            Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("40"));
        LaskuaMuutettu = -1;
        const QString kirjoitettu = solu(Ots1Tiedot, 0);
        const int omia = int(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Asiakasnumero = '1001'"))
                                 .toDoubleOr(-1));
        p().clearJobs();

        forms::seams::setModalDriver(QStringLiteral("frmEraAjo"), [&t](forms::Form& f) {
            auto& d = static_cast<frmEraAjo&>(f);
            d.txtEkaLsno->setText(QStringLiteral("40"));
            d.txtVikaLsno->setText(QStringLiteral("40"));
            (t.peruttu ? d.cmdPeruuta : d.cmdOK)->press();
        });
        if (!t.peruttu)
            forms::seams::expectMessage(kysymys, t.vastaus);
        if (t.numeroKaytossa)
            forms::seams::expectMessage(QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"),
                                        forms::vbNo);
        if (t.arkki && t.tulostetaan)
            forms::seams::expectMessage(QStringLiteral("Tulostetaanko myös lisänimi?"), forms::vbNo);
        (t.arkki ? lasku->mnuTiedostoTulosta3ps : lasku->mnuTiedostoTulostaEraAjona)->choose();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());

        const bool tallennettu = t.vastaus == forms::vbYes && !t.numeroKaytossa;
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Asiakasnumero = '1001'")).toDoubleOr(-1),
                  omia + (tallennettu ? 1 : 0));
        EXPECT_EQ(tyot(), t.tulostetaan ? 1 : 0);
        if (t.tulostetaan) {
            EXPECT_EQ(solu(Ots1Tiedot, 0), QStringLiteral("40"));
            EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("100"));
        } else {
            // The typed invoice as it was, still to be saved.
            EXPECT_EQ(solu(Ots1Tiedot, 0), kirjoitettu);
            EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("1001"));
            EXPECT_EQ(tyorivit(), QStringList{QStringLiteral("101/Rivi 101/1/12,20/")});
            EXPECT_EQ(LaskuaMuutettu, -1);
        }
        EXPECT_EQ(TallennusPeruttu, 0);
        lippuEnnallaan();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

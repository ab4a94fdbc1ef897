#include "payments/forecast/ennustetesti.h"
#include "platform/printer/printerobject.h"
#include "shared/printing/frmRuudulle.h"
#include "support/kaksiohjelmaa.h"
#include "support/kansiot.h"
#include "support/ruudunsummat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace kolvek {
namespace {

using testtuki::KaksiOhjelmaa;

class Rahoitusennuste : public testtuki::EnnusteTesti {
protected:
    // Sales: a word and an empty due date (an open advance), two dated
    // ones, and a paid one that is left out; purchases: one on the same
    // day as a sale, one later, and a paid one.
    void aineisto()
    {
        myynti(QStringLiteral("Asiakas A"), QStringLiteral("5.3.2025"), 100.10);
        myynti(QStringLiteral("Asiakas B"), QStringLiteral("heti"), 20.00, QStringLiteral("2"));
        myynti(QStringLiteral("Ennakko C"), QString(), -30.00, QStringLiteral("7"));
        myynti(QStringLiteral("Asiakas D"), QStringLiteral("19.3.2025"), 10.005);
        myynti(QStringLiteral("Maksettu E"), QStringLiteral("5.3.2025"), 999, QStringLiteral("3"));
        osto(QStringLiteral("Myyjä X"), QStringLiteral("5.3.2025"), 40.00);
        osto(QStringLiteral("Myyjä Y"), QStringLiteral("17.3.2025"), 5.00, QStringLiteral("2"));
        osto(QStringLiteral("Myyjä Z"), QStringLiteral("6.3.2025"), 77.00, QStringLiteral("3"));
    }

    static QStringList tekstit()
    {
        QStringList t;
        for (const printer::RecordedOp& op : printer::Printer().recorded()) {
            if (op.kind == printer::RecordedOp::Text)
                t << op.text;
        }
        return t;
    }
};

// Undated items first (a word as the due date is no date), receivables and
// debts of one day on one row with Ostot positive, an open advance lowering
// Myynti, the per-invoice running sum unrounded and the sums rounded to
// cents, an empty week with Ennuste unchanged, the last week ending on the
// last due date.
TEST_F(Rahoitusennuste, EachListingPutsTheOpenItemsOfBothFilesInDueDateOrder)
{
    aineisto();
    const struct {
        forms::OptionButton* frmRahoitusennuste::*listaus;
        QStringList rivit;
    } tapaukset[] = {
        {&frmRahoitusennuste::optLaskuittain,
         {QStringLiteral("\tmyynti\tAsiakas B\t20\t20"), QStringLiteral("\tmyynti\tEnnakko C\t-30\t-10"),
          QStringLiteral("5.3.2025\tmyynti\tAsiakas A\t100,1\t90,1"),
          QStringLiteral("5.3.2025\tosto\tMyyjä X\t-40\t50,1"), QStringLiteral("17.3.2025\tosto\tMyyjä Y\t-5\t45,1"),
          QStringLiteral("19.3.2025\tmyynti\tAsiakas D\t10,005\t55,105")}},
        {&frmRahoitusennuste::optPaivittain,
         {QStringLiteral("\t-10\t0\t-10\t-10"), QStringLiteral("5.3.2025\t100,1\t40\t60,1\t50,1"),
          QStringLiteral("17.3.2025\t0\t5\t-5\t45,1"), QStringLiteral("19.3.2025\t10,01\t0\t10,01\t55,11")}},
        {&frmRahoitusennuste::optViikottain,
         {QStringLiteral(" ... 9.3.2025\t90,1\t40\t50,1\t50,1"),
          QStringLiteral("10.3.2025 ... 16.3.2025\t0\t0\t0\t50,1"),
          QStringLiteral("17.3.2025 ... 19.3.2025\t10,01\t5\t5,01\t55,11")}},
    };
    for (const auto& t : tapaukset) {
        forms::clipboardClear();
        EXPECT_EQ(leikepoydalle(t.listaus), t.rivit);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The first period ends on the Sunday of the first due date's week: the same
// day for a Sunday, six days later for a Monday.
TEST_F(Rahoitusennuste, TheFirstWeekEndsOnTheSundayOfTheFirstDueDate)
{
    const struct {
        const char* ensimmainen;
        const char* viimeinen;
        QStringList jaksot;
    } tapaukset[] = {
        {"9.3.2025", "12.3.2025", {QStringLiteral(" ... 9.3.2025"), QStringLiteral("10.3.2025 ... 12.3.2025")}},
        {"10.3.2025", "20.3.2025", {QStringLiteral(" ... 16.3.2025"), QStringLiteral("17.3.2025 ... 20.3.2025")}},
        {"10.3.2025", "16.3.2025", {QStringLiteral(" ... 16.3.2025")}},
    };
    for (const auto& t : tapaukset) {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("DELETE * FROM Reskontra"));
        kanta.Close();
        myynti(QStringLiteral("Eka"), QString::fromLatin1(t.ensimmainen), 1);
        myynti(QStringLiteral("Vika"), QString::fromLatin1(t.viimeinen), 2);
        QStringList jaksot;
        for (const QString& rivi : leikepoydalle(&frmRahoitusennuste::optViikottain, QStringLiteral("="), QString()))
            jaksot << rivi.section(u'\t', 0, 0);
        EXPECT_EQ(jaksot, t.jaksot) << t.ensimmainen;
    }
}

// A billing database path naming no file leaves the sales out without a
// word; only the debts remain, undated ones in the first week.
TEST_F(Rahoitusennuste, OnlyAPurchaseLedgerGivenGivesOnlyTheDebts)
{
    aineisto();
    osto(QStringLiteral("Myyjä W"), QString(), 2.50);
    EXPECT_EQ(leikepoydalle(&frmRahoitusennuste::optViikottain, yritysKansio() + QStringLiteral("eiole.zeb")),
              (QStringList{QStringLiteral(" ... 9.3.2025\t0\t42,5\t-42,5\t-42,5"),
                           QStringLiteral("10.3.2025 ... 16.3.2025\t0\t0\t0\t-42,5"),
                           QStringLiteral("17.3.2025 ... 17.3.2025\t0\t5\t-5\t-47,5")}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Neither file there: no output of any kind and no message (the fixture
// fails the test on a box).
TEST_F(Rahoitusennuste, NeitherFileExistingGivesNoOutputAndNoMessage)
{
    aineisto();
    for (forms::OptionButton* frmRahoitusennuste::*tuloste :
         {&frmRahoitusennuste::optPaperille, &frmRahoitusennuste::optLeikepoydalle,
          &frmRahoitusennuste::optRuudulle}) {
        forms::clipboardSetText(QStringLiteral("ennallaan"));
        aja([&](frmRahoitusennuste& d) {
            d.txtDbZeb->setText(yritysKansio() + QStringLiteral("eiole.zeb"));
            d.txtDbZik->setText(QString());
            (d.*tuloste)->setValue(true);
        });
        EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("ennallaan"));
    }
    EXPECT_TRUE(printer::Printer().recorded().empty());
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    EXPECT_TRUE(raportit.isEmpty());
}

// A file that is no purchase ledger (another program's own format, a
// damaged file, a database without the table or its columns) is no silent
// empty side: a message names it and nothing is output; the settings were
// saved before the run. The same for the billing database's side.
TEST_F(Rahoitusennuste, AFileThatIsNoPurchaseLedgerIsRefusedInAMessageNamingIt)
{
    aineisto();
    const QString muu = yritysKansio() + QStringLiteral("muu.zeb");
    const struct {
        const char* nimi;
        std::function<void(const QString&)> tee;
        bool myynti;
        const char* viesti;
    } tapaukset[] = {
        {"toisen ohjelman tiedosto",
         [this](const QString& p) { kirjoitaTiedosto(p, QByteArray("Standard Jet DB") + QByteArray(2048, '\x01')); },
         false, " ei ole ostoreskontra-aineisto."},
        {"vioittunut",
         [this](const QString& p) {
             // Every page but the first (the header and the schema) written over.
             luoOstoreskontra(p);
             QByteArray tavut = lueTiedosto(p);
             ASSERT_GE(tavut.size(), 8192);
             tavut.replace(4096, tavut.size() - 4096, QByteArray(tavut.size() - 4096, '\x07'));
             kirjoitaTiedosto(p, tavut);
         },
         false, " on vioittunut."},
        {"ei taulua",
         [](const QString& p) { jet::CreateDatabase(p, JetKieliasetus).Close(); }, false,
         " ei ole ostoreskontra-aineisto."},
        {"ei saraketta",
         [](const QString& p) {
             jet::Database k = jet::CreateDatabase(p, JetKieliasetus);
             k.Execute(QStringLiteral("CREATE TABLE Ostolaskut ([Myyjän nimi] TEXT(50), Tila TEXT(1))"));
             k.Close();
         },
         false, " ei ole ostoreskontra-aineisto."},
        {"laskutustietokanta", [this](const QString& p) { kirjoitaTiedosto(p, QByteArray(2048, 'x')); }, true,
         " ei ole laskutustietokanta."},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = t.myynti ? muu : ostoreskontra + QStringLiteral(".vika");
        QFile::remove(polku);
        t.tee(polku);
        forms::clipboardSetText(QStringLiteral("ennallaan"));
        forms::seams::expectMessage(QStringLiteral("Tiedosto ") + polku + QString::fromUtf8(t.viesti)
                                    + QStringLiteral(" Rahoitusennustetta ei tulostettu."));
        leikepoydalle(&frmRahoitusennuste::optLaskuittain, t.myynti ? muu : QStringLiteral("="),
                      t.myynti ? QStringLiteral("=") : polku);
        ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().constLast().title, QStringLiteral("Rahoitusennuste"));
        EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("ennallaan"));
        EXPECT_TRUE(lueTiedosto(yritysKansio() + QStringLiteral("rahoienn.oma")).contains(QFileInfo(polku).fileName().toUtf8()));
        EXPECT_EQ(forms::findForm(QStringLiteral("frmRahoitusennuste")), nullptr);
        EXPECT_TRUE(raportit.isEmpty()) << (raportit.isEmpty() ? 0 : raportit.front().numero);
        raportit.clear();
    }
    // The two files themselves still give their forecast.
    EXPECT_EQ(leikepoydalle(&frmRahoitusennuste::optLaskuittain).size(), 6);
}

// A path with an apostrophe reaches the SQL quoted.
TEST_F(Rahoitusennuste, APathWithAnApostropheIsRead)
{
    const QString kansio = yritysKansio() + QStringLiteral("O'Brien's/");
    QDir().mkpath(kansio);
    ostoreskontra = kansio + QStringLiteral("ostot.zik");
    osto(QStringLiteral("Myyjä X"), QStringLiteral("5.3.2025"), 40.00);
    EXPECT_EQ(leikepoydalle(&frmRahoitusennuste::optLaskuittain, QString()),
              QStringList{QStringLiteral("5.3.2025\tosto\tMyyjä X\t-40\t-40")});
    EXPECT_TRUE(raportit.isEmpty());
}

// Paper: the title and the listing's headings; screen: the dialog gone
// first, the table in the report window.
TEST_F(Rahoitusennuste, PaperAndScreenGetTheListingsTable)
{
    aineisto();
    aja([&](frmRahoitusennuste& d) {
        d.txtDbZik->setText(ostoreskontra);
        d.optViikottain->setValue(true);
        d.optPaperille->setValue(true);
    });
    const QStringList paperilla = tekstit();
    for (const char* teksti : {"Rahoitusennuste", "Viikko", "Myynti", "Ostot", "Erotus", "Ennuste", " ... 9.3.2025",
                               "10.3.2025 ... 16.3.2025", "55,11"})
        EXPECT_TRUE(paperilla.contains(QString::fromUtf8(teksti))) << teksti << "\n"
                                                                   << paperilla.join(u'|').toStdString();
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("rahoitusennuste"));
    if (!kuvat.isEmpty()) {
        for (const QString& pdf : QDir(pdfKansio()).entryList({QStringLiteral("*.pdf")}))
            QFile::copy(pdfKansio() + pdf, kuvat + QStringLiteral("viikottain.pdf"));
    }

    aja([&](frmRahoitusennuste& d) {
        d.optPaivittain->setValue(true);
        d.optRuudulle->setValue(true);
    });
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRahoitusennuste")), nullptr);
    auto* ruutu = dynamic_cast<frmRuudulle*>(forms::findForm(QStringLiteral("frmRuudulle")));
    ASSERT_NE(ruutu, nullptr);
    jet::Recordset rs = ruutu->datRuudulle->Recordset();
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.Fields().Item(0).Name(), QStringLiteral("Pvm"));
    // Sums as on paper: the running forecast gets none.
    EXPECT_EQ(testtuki::ruudunSummat(), QStringList({"", "100,11", "45,00", "55,11", ""}));
    EXPECT_TRUE(raportit.isEmpty());
    if (!kuvat.isEmpty()) {
        QApplication::processEvents();
        forms::findForm(QStringLiteral("frmMDI"))->grab().save(kuvat + QStringLiteral("ruudulle.png"));
    }
}

// Two workstations running the forecast on one company folder at once take
// turns on its work file: every run of each gets its whole result and no
// error (without the turns one deletes or remakes the file under the other).
TEST_F(Rahoitusennuste, TwoWorkstationsRunningItAtOnceEachGetTheirWholeResult)
{
    const QStringList odotettu{QStringLiteral("\t-10\t0\t-10\t-10"), QStringLiteral("5.3.2025\t100,1\t40\t60,1\t50,1"),
                               QStringLiteral("17.3.2025\t0\t5\t-5\t45,1"),
                               QStringLiteral("19.3.2025\t10,01\t0\t10,01\t55,11")};
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        const QString zeb = YritysKansio + QStringLiteral("laskut.zeb");
        const QString zik = YritysKansio + QStringLiteral("ostot.zik");
        const int kierroksia = qEnvironmentVariableIntValue("KOLVEK_KIERROKSET") > 0
                                   ? qEnvironmentVariableIntValue("KOLVEK_KIERROKSET")
                                   : 25;
        KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < kierroksia; ++i) {
            forms::clipboardClear();
            forms::seams::setModalDriver(QStringLiteral("frmRahoitusennuste"), [&](forms::Form& f) {
                auto& d = static_cast<frmRahoitusennuste&>(f);
                d.txtDbZeb->setText(zeb);
                d.txtDbZik->setText(zik);
                d.optPaivittain->setValue(true);
                d.optLeikepoydalle->setValue(true);
                d.cmdTulosta->Click();
            });
            NaytaRahoitusennusteNyt();
            EXPECT_EQ(forms::clipboardGetText(), odotettu.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                << "round " << i;
            ASSERT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit.front()).toStdString() << " "
                                            << raportit.front().kuvaus.toStdString() << " round " << i;
        }
        return;
    }
    aineisto();
    jet::CloseAllDatabases();
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
    EXPECT_FALSE(QFileInfo::exists(fe_RahoitusennusteTyotiedosto() + QStringLiteral(".lock")));
}

} // namespace
} // namespace kolvek

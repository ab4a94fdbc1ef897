// The live-table views driven from the ledger's main window: every row, a
// customer's rows and an invoice's rows over the ledger itself, their
// columns, captions and widths, a failed build, the refresh after a write,
// and their two list printouts. KOLVEK_KUVAT=<folder> keeps the windows
// and a printed page in <folder>/kaikki/.

#include "ledger/views/kaikki.h"

#include "ledger/dialogs/frmKysyAsno.h"
#include "ledger/lists/korstulosta.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/views/frmAsKaikki.h"
#include "ledger/views/frmKaikki.h"
#include "ledger/views/frmLaskunTapahtumat.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/numbers.h"
#include "shared/values/valuutta.h"
#include "support/pdfapu.h"

#include <QFile>

using namespace kolvek;

namespace {

class Kaikki : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        YrityksenRahayksikko = QStringLiteral("EURO");
        YritysNimi = QStringLiteral("Kolvek Testi Oy");
        se_KytkeKaikki();
    }

    void TearDown() override
    {
        for (const char* nimi : {"frmKaikki", "frmAsKaikki", "frmLaskunTapahtumat"})
            if (forms::Form* f = forms::findForm(QString::fromLatin1(nimi)))
                forms::Unload(f);
        AvoimetTesti::TearDown();
    }

    // A ledger row of an invoice (identifier `lt`) and its state.
    void rivi(const QString& lt, const QString& tunniste, const QString& tila, const QString& asno,
              const QString& numero, double laskutettu, double avoinna)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, "
                                     "Reskontratunniste, Tila, Asiakasnumero, "
                                     "Laskunnumero, [Laskun pvm], Eräpäivä, "
                                     "[Laskutettu mk], [Avoinna mk], "
                                     "[Asiakkaan nimi], [Asiakkaan osoite]) "
                                     "VALUES (?, ?, ?, ?, ?, '1.3.2025', "
                                     "'15.3.2025', ?, ?, ?, 'Tie 1')"),
                      {lt, tunniste, tila, asno, numero, laskutettu, avoinna, QStringLiteral("Asiakas ") + asno});
        kanta.Close();
    }

    // The ledger of the cases: three invoices whose identifiers sort
    // otherwise as text, one paid in two instalments, and an advance.
    void perusrivit()
    {
        rivi(QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("10"),
             QStringLiteral("1009"), 90, 90);
        rivi(QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("20"),
             QStringLiteral("1010"), 100, 60);
        rivi(QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("2"), QStringLiteral("20"),
             QStringLiteral("1010"), 100, 20);
        rivi(QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("10"),
             QStringLiteral("ENSU"), 0, -50);
        rivi(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("O'Neil"),
             QStringLiteral("1002"), 20, 20);
    }

    // A column of the window's rows in their order, read from a clone.
    static QStringList sarake(const ElavaIkkuna& ikkuna, const char* kentta)
    {
        jet::Recordset rs = ikkuna.data->Recordset().Clone();
        QStringList tulos;
        if (rs.RecordCount() == 0)
            return tulos;
        rs.MoveFirst();
        while (!rs.Eof()) {
            tulos << vb::CStr(rs.Fields().Item(QString::fromUtf8(kentta)).Value());
            rs.MoveNext();
        }
        return tulos;
    }

    static QStringList otsikot(const forms::DataGrid& gridi)
    {
        QStringList tulos;
        for (int i = 0; i < gridi.columnCount(); ++i)
            tulos << gridi.Columns(i).caption();
        return tulos;
    }

    // The customer dialog answered with `asno` (or cancelled), what it was
    // shown with kept.
    void vastaaAsiakas(const QString& asno, QStringList* nahty = nullptr)
    {
        forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [=, this](forms::Form& f) {
            auto& kysy = static_cast<frmKysyAsno&>(f);
            if (nahty) {
                *nahty << kysy.caption() << kysy.txtAsno->text() << kysy.txtNimi->text();
                kuva(kysy, QStringLiteral("frmKysyAsno"));
            }
            kysy.txtAsno->setText(asno);
            Peruttu = asno.isEmpty() ? -1 : 0;
            kysy.Hide();
        });
    }

    void kuva(forms::Form& ikkuna, const QString& nimi)
    {
        if (const QString k = testtuki::kuvaKansio(QStringLiteral("kaikki")); !k.isEmpty())
            ikkuna.grab().save(k + nimi + QStringLiteral(".png"));
    }
};

} // namespace

TEST_F(Kaikki, AllRowsListTheHighestInvoiceFirstAndTheAdvanceLastWithEveryColumn)
{
    perusrivit();
    frmAvoimetLaskut& paa = nayta();
    paa.mnuNaytaKaikki->choose();
    frmKaikki& ikkuna = forms::get<frmKaikki>();
    ASSERT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Kaikki reskontratapahtumat"));
    // Val's order, not the text's ("9" > "10" > "2" as text).
    EXPECT_EQ(sarake(ikkuna, "Laskuntunniste"), (QStringList{"10", "10", "9", "2", "0"}));
    EXPECT_EQ(sarake(ikkuna, "Laskunnumero").last(), QStringLiteral("ENSU"));

    // Every column of the table in its stored order, the amounts headed
    // with the unit word.
    QStringList odotetut;
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    const jet::Fields kentat = kanta.OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenSnapshot).Fields();
    for (int i = 0; i < kentat.Count(); ++i)
        odotetut << kentat.Item(i).Name();
    kanta.Close();
    for (QString& o : odotetut)
        if (o.toLower().endsWith(QLatin1String("mk")))
            o = o.left(o.size() - 2) + QStringLiteral("euro");
    EXPECT_EQ(otsikot(*ikkuna.grdKaikki), odotetut);
    EXPECT_TRUE(odotetut.contains(QStringLiteral("Laskutettu euro")));
    EXPECT_TRUE(odotetut.contains(QStringLiteral("Kassa-euro")));
    EXPECT_EQ(ikkuna.grdKaikki->Columns(1).dataField(), QStringLiteral("Laskuntunniste"));
    kuva(ikkuna, QStringLiteral("frmKaikki"));
    // The child's menu stands in the main frame's menu bar.
    kuva(forms::get<testtuki::frmMDI>(), QStringLiteral("frmKaikki-runko"));
}

TEST_F(Kaikki, AmountColumnsCarryTheCompanysUnitWord)
{
    rivi(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1001"),
         10, 10);
    for (const auto& [yksikko, otsikko] : {std::pair{"EURO", "Laskutettu euro"}, std::pair{"mk", "Laskutettu mk"}}) {
        YrityksenRahayksikko = QString::fromLatin1(yksikko);
        NaytaKaikkiReskontratapahtumatNyt();
        const QStringList o = otsikot(*forms::get<frmKaikki>().grdKaikki);
        EXPECT_TRUE(o.contains(QString::fromUtf8(otsikko))) << yksikko;
        forms::Unload(forms::get<frmKaikki>());
    }
}

TEST_F(Kaikki, AnInvoicePaidInTwoInstalmentsShowsBothRowsInItsHistory)
{
    perusrivit();
    frmAvoimetLaskut& paa = nayta();
    jet::Recordset avoimet = paa.datAvoimetLaskut->Recordset();
    avoimet.FindFirst(QStringLiteral("zLaskuntunniste = '10'"));
    ASSERT_FALSE(avoimet.NoMatch());
    paa.mnuNaytaLaskunTapahtumat->choose();
    frmLaskunTapahtumat& ikkuna = forms::get<frmLaskunTapahtumat>();
    ASSERT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Laskun 1010 tapahtumat"));
    QStringList tunnisteet = sarake(ikkuna, "Reskontratunniste");
    tunnisteet.sort();
    EXPECT_EQ(tunnisteet, (QStringList{"10", "11"}));
    EXPECT_TRUE(otsikot(*ikkuna.grdLaskunTapahtumat).contains(QStringLiteral("Avoinna euro")));
    // Its menus are all of a later issue; it has no list.
    EXPECT_FALSE(ikkuna.hasMenus());
    kuva(ikkuna, QStringLiteral("frmLaskunTapahtumat"));
}

// Values from rows and from the keyboard reach the query only quoted.
TEST_F(Kaikki, AQuoteInAnIdentifierOrACustomerNumberOnlyMatchesItself)
{
    perusrivit();
    rivi(QStringLiteral("5' OR '1' = '1"), QStringLiteral("50"), QStringLiteral("1"), QStringLiteral("30"),
         QStringLiteral("1050"), 5, 5);
    NaytaLaskunTapahtumatNyt(QStringLiteral("5' OR '1' = '1"), QStringLiteral("1050"));
    EXPECT_EQ(sarake(forms::get<frmLaskunTapahtumat>(), "Reskontratunniste"), QStringList{"50"});

    nayta();
    vastaaAsiakas(QStringLiteral("O'Neil"));
    NaytaAsKaikkiNyt();
    EXPECT_EQ(sarake(forms::get<frmAsKaikki>(), "Reskontratunniste"), QStringList{"2"});
}

TEST_F(Kaikki, CustomerViewAsksAFreshDialogProposingTheCurrentRowsCustomer)
{
    perusrivit();
    frmAvoimetLaskut& paa = nayta();
    jet::Recordset avoimet = paa.datAvoimetLaskut->Recordset();
    avoimet.FindFirst(QStringLiteral("zReskontratunniste = '9'"));
    // A name left in the dialog by an earlier use goes with it.
    forms::get<frmKysyAsno>().txtNimi->setText(QStringLiteral("vanha haku"));
    QStringList nahty;
    vastaaAsiakas(QStringLiteral("20"), &nahty);
    paa.mnuNaytaAsKaikki->choose();
    EXPECT_EQ(nahty,
              (QStringList{QStringLiteral("Näytä asiakkaan reskontratapahtumat"), QStringLiteral("10"), QString()}));
    frmAsKaikki& ikkuna = forms::get<frmAsKaikki>();
    ASSERT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Asiakkaan 20 reskontratapahtumat"));
    EXPECT_EQ(sarake(ikkuna, "Reskontratunniste"), (QStringList{"10", "11"}));
    EXPECT_EQ(AsKaikkiOtsikkoNyt(), QStringLiteral("Asiakkaan 20 reskontratapahtumat"));
    kuva(ikkuna, QStringLiteral("frmAsKaikki"));
}

TEST_F(Kaikki, CancelledCustomerChoiceOpensNoWindow)
{
    perusrivit();
    nayta();
    vastaaAsiakas(QString());
    NaytaAsKaikkiNyt();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAsKaikki")), nullptr);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Kaikki, CustomerViewWithoutACurrentRowReportsAndAsksNothing)
{
    nayta();
    NaytaAsKaikkiNyt();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_TRUE(testtuki::raporttirivi(raportit[0]).startsWith(QStringLiteral("325|RsNayta|NaytaAsKaikki")));
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAsKaikki")), nullptr);
}

// Each window keeps the widths the user left in its own file.
TEST_F(Kaikki, WidthsSetByHandComeBackFromTheWindowsOwnFile)
{
    perusrivit();
    nayta();
    const struct {
        const char* ikkuna;
        const char* tiedosto;
        std::function<void()> avaa;
    } tapaukset[] = {
        {"frmKaikki", "levmrkai.oma", [] { NaytaKaikkiReskontratapahtumatNyt(); }},
        {"frmAsKaikki", "levmrask.oma",
         [this] {
             vastaaAsiakas(QStringLiteral("10"));
             NaytaAsKaikkiNyt();
         }},
        {"frmLaskunTapahtumat", "levmrlat.oma",
         [] { NaytaLaskunTapahtumatNyt(QStringLiteral("10"), QStringLiteral("1010")); }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ikkuna);
        const QString nimi = QString::fromLatin1(t.ikkuna);
        t.avaa();
        auto* ikkuna = dynamic_cast<ElavaIkkuna*>(forms::findForm(nimi));
        ASSERT_TRUE(ikkuna);
        ikkuna->gridi->Columns(4).setWidth(2500);
        ikkuna->gridi->Columns(0).setVisible(false);
        forms::Unload(ikkuna);
        EXPECT_TRUE(QFile::exists(yritysKansio() + QString::fromLatin1(t.tiedosto)));

        t.avaa();
        ikkuna = dynamic_cast<ElavaIkkuna*>(forms::findForm(nimi));
        ASSERT_TRUE(ikkuna);
        EXPECT_NEAR(ikkuna->gridi->Columns(4).width(), 2500, 20);
        EXPECT_FALSE(ikkuna->gridi->Columns(0).visible());
        EXPECT_TRUE(ikkuna->gridi->Columns(5).visible());
        forms::Unload(ikkuna);
    }
}

// A failed build reports its call site, shows no window and leaves the
// width file the user's widths are in as it was.
TEST_F(Kaikki, AFailedBuildReportsItsCallSiteAndLeavesNoWindowNorWidthFileTouched)
{
    perusrivit();
    nayta();
    const struct {
        const char* rivi;
        const char* ikkuna;
        const char* tiedosto;
        std::function<void()> avaa;
    } tapaukset[] = {
        {"331|RsNayta|NaytaKaikkiReskontratapahtumat", "frmKaikki", "levmrkai.oma",
         [] { NaytaKaikkiReskontratapahtumatNyt(); }},
        {"325|RsNayta|NaytaAsKaikki", "frmAsKaikki", "levmrask.oma",
         [this] {
             vastaaAsiakas(QStringLiteral("10"));
             NaytaAsKaikkiNyt();
         }},
        {"332|RsNayta|NaytaLaskunTapahtumat", "frmLaskunTapahtumat", "levmrlat.oma",
         [] { NaytaLaskunTapahtumatNyt(QStringLiteral("10"), QStringLiteral("1010")); }},
    };
    const QString oikea = ReskontraTietokanta;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ikkuna);
        const QString tiedosto = yritysKansio() + QString::fromLatin1(t.tiedosto);
        kirjoitaTiedosto(tiedosto, "LEVEYS0 = 777\r\nNÄKYY0 = 0\r\n");
        ReskontraTietokanta = yritysKansio() + QStringLiteral("puuttuu.zeb");
        t.avaa();
        ReskontraTietokanta = oikea;
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QString::fromLatin1(t.rivi));
        raportit.clear();
        EXPECT_EQ(forms::findForm(QString::fromLatin1(t.ikkuna)), nullptr);
        EXPECT_EQ(lueTiedosto(tiedosto), QByteArray("LEVEYS0 = 777\r\nNÄKYY0 = 0\r\n"));
    }
}

TEST_F(Kaikki, RefreshAfterAWriteRereadsTheOpenAllRowsWindowOnly)
{
    perusrivit();
    nayta();
    UudistaNakyvatTiedot(QStringLiteral("Kaikki"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmKaikki")), nullptr);

    NaytaKaikkiReskontratapahtumatNyt();
    frmKaikki& ikkuna = forms::get<frmKaikki>();
    rivi(QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1030"),
         30, 30);
    EXPECT_EQ(sarake(ikkuna, "Laskuntunniste").size(), 5);
    UudistaNakyvatTiedot(QStringLiteral("Kaikki"));
    ASSERT_EQ(forms::findForm(QStringLiteral("frmKaikki")), &ikkuna);
    EXPECT_EQ(sarake(ikkuna, "Laskuntunniste").first(), QStringLiteral("30"));
    EXPECT_EQ(forms::activeForm(), &ikkuna);
    EXPECT_TRUE(raportit.isEmpty());
}

// The two lists ("T&ulosta" › "&Luettelo") print the rows the window
// shows, the chosen columns only, without moving the window's row.
TEST_F(Kaikki, TheAllRowsListPrintsItsColumnsAndTotalsAndTheCustomersListNoTotals)
{
    perusrivit();
    nayta();
    NaytaKaikkiReskontratapahtumatNyt();
    frmKaikki& kaikki = forms::get<frmKaikki>();
    jet::Recordset rs = kaikki.datKaikki->Recordset();
    rs.FindFirst(QStringLiteral("Reskontratunniste = '2'"));
    ASSERT_EQ(kaikki.mnuTulosta->caption(), QStringLiteral("T&ulosta"));
    ASSERT_EQ(kaikki.mnuTulostaLuettelo->caption(), QStringLiteral("&Luettelo"));
    kaikki.mnuTulostaLuettelo->choose();
    ASSERT_TRUE(raportit.isEmpty());
    EXPECT_EQ(vb::CStr(kaikki.datKaikki->Recordset().Fields().Item(QStringLiteral("Reskontratunniste")).Value()),
              QStringLiteral("2"));

    printer::PrinterObject& p = printer::Printer();
    ASSERT_EQ(p.jobs().size(), 1u);
    const auto teksti = [&](const QString& t) {
        const auto osumat = p.recordedText(t);
        return osumat.empty() ? std::optional<printer::RecordedOp>() : std::optional(osumat.front());
    };
    ASSERT_TRUE(teksti(QStringLiteral("Reskontratapahtumien luettelo")));
    // The printed columns at their places (a gap of 0.2 after each); the
    // others not at all.
    const QStringList painetut = [&] {
        QStringList l;
        for (const auto& op : p.recorded())
            if (op.kind == printer::RecordedOp::Text)
                l << op.text;
        return l;
    }();
    const struct {
        const char* arvo;
        double x;
    } paikat[] = {{"7", 2.9}, {"20", 3.6}, {"1009", 4.8}, {"1.3.2025", 9.2}, {"Asiakas O'Neil", 18.0}};
    for (const auto& s : paikat) {
        const auto op = teksti(QString::fromUtf8(s.arvo));
        ASSERT_TRUE(op) << s.arvo;
        EXPECT_NEAR(op->x, s.x, 1e-6) << s.arvo;
    }
    EXPECT_FALSE(painetut.contains(QStringLiteral("Kassa-euro")));
    EXPECT_FALSE(painetut.contains(QStringLiteral("Asiakkaan osoite")));
    EXPECT_FALSE(painetut.contains(QStringLiteral("Tie 1")));
    // The totals of the invoiced and open amounts: 90+100+100+0+20,
    // 90+60+20-50+20.
    EXPECT_TRUE(teksti(QStringLiteral("310.00")) || teksti(QStringLiteral("310,00")));
    EXPECT_TRUE(teksti(QStringLiteral("140.00")) || teksti(QStringLiteral("140,00")));
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("kaikki")); !k.isEmpty())
        pdfapu::renderoi(p.lastOutputFile(), 1, 80, k + QStringLiteral("kaikki-luettelo.png"));

    vastaaAsiakas(QStringLiteral("20"));
    NaytaAsKaikkiNyt();
    const size_t ennen = p.recorded().size();
    forms::get<frmAsKaikki>().mnuTulostaLuettelo->choose();
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p.jobs().size(), 2u);
    QStringList toinen;
    for (size_t i = ennen; i < p.recorded().size(); ++i)
        if (p.recorded()[i].kind == printer::RecordedOp::Text)
            toinen << p.recorded()[i].text;
    EXPECT_TRUE(toinen.contains(QStringLiteral("Asiakkaan 20 reskontratapahtumat")));
    // The heading in the unit word, cut to its column.
    EXPECT_FALSE(toinen.filter(QStringLiteral("Laskutettu e")).isEmpty());
    EXPECT_TRUE(toinen.filter(QStringLiteral("Laskutettu mk")).isEmpty());
    EXPECT_FALSE(toinen.contains(QStringLiteral("200.00")) || toinen.contains(QStringLiteral("200,00")));
}

TEST_F(Kaikki, AListOfAWindowNotOpenIsReportedUnderItsMember)
{
    ReskontratapahtumienLuetteloPaperille();
    AsReskontratapahtumienLuetteloPaperille();
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_TRUE(testtuki::raporttirivi(raportit[0])
                    .startsWith(QStringLiteral("297|KoRsTulosta|ReskontratapahtumienLuetteloPaperille")));
    EXPECT_TRUE(testtuki::raporttirivi(raportit[1])
                    .startsWith(QStringLiteral("298|KoRsTulosta|AsReskontratapahtumienLuetteloPaperille")));
    EXPECT_TRUE(printer::Printer().jobs().empty());
}

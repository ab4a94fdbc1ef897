// The pick lists while another workstation holds their card file past the
// wait (a long merge has it to itself, a long write or read keeps its
// writes from it): no command ends in an error report. A read after a save
// or an offer leaves the list as it was without a word; the user's own
// commands are told in a box in the lock's own words, the list left as it
// was and usable once the file is free.

#include "invoicing/picklists/poimintalistat.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/saving/toinentyoasema.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "registers/stock/frmNollaaVarasto.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

using namespace kolvek;
using namespace testtuki;

namespace {

class ListaLukossa : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkePoimintalistat();
        se_KytkeVarasto();
        // What a double click reaches beyond the list.
        AsiakkaanAlennusLaskulle.aseta([] {});
        LaskeTuoterivinLuvut.aseta([](int) {});
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
        vml_AlustaVarastonmuutoslokiNyt();
    }

    frmAsiakas& asiakkaat() { return forms::get<frmAsiakas>(); }
    frmTuote& tuotteet() { return forms::get<frmTuote>(); }

    // The one box the command showed: its title, the lock's words and
    // then what was left undone.
    void kerrottu(const QString& otsikko, const QString& jaiTekematta, const QString& tiedosto)
    {
        const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
        ASSERT_EQ(laatikot.size(), 1);
        EXPECT_EQ(laatikot.first().title, otsikko);
        EXPECT_TRUE(lukonSanoin(laatikot.first().prompt, tiedosto)) << laatikot.first().prompt.toStdString();
        EXPECT_TRUE(laatikot.first().prompt.endsWith(QStringLiteral("\n\n") + jaiTekematta))
            << laatikot.first().prompt.toStdString();
        EXPECT_TRUE(raportit.isEmpty());
    }

    LyhytOdotus odotus;
};

// The customer list read again after the offer's own read of the card file
// (or a look-up), when another workstation has taken the file to itself in
// between: the list keeps its rows and payment terms until its next use.
TEST_F(ListaLukossa, TheCustomerListReadAfterAnOfferKeepsItsRowsWithoutAWordAndIsReadAtItsNextUse)
{
    if (toisenaTyoasemana())
        return;
    asiakkaat().Show();
    ASSERT_EQ(rivienMaara(*asiakkaat().datAsiakas), 1);
    const QList<MaksuehtoRivi> ehdot = MaksuehtoLista;
    ASSERT_EQ(ehdot.size(), 1);
    lisaaAsiakas(QStringLiteral("200"), QStringLiteral("Toinen Oy"));

    ToinenTyoasema toinen(asiakaskortisto(), Lukko::Yksinomainen);
    toinen.lukitse();
    UudistaAsiakkaatIkkuna();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(MaksuehtoLista.size(), ehdot.size());
    toinen.vapauta();
    EXPECT_EQ(rivienMaara(*asiakkaat().datAsiakas), 1);

    UudistaAsiakkaatIkkuna();
    EXPECT_EQ(rivienMaara(*asiakkaat().datAsiakas), 2);
    EXPECT_TRUE(raportit.isEmpty());
}

// The lists' own commands with their card file held to itself by another
// workstation: opening a list, "Uudista taulukko" and a double click.
enum class Komento { AsiakaslistaAuki, TuotelistaAuki, UudistaTaulukko, AsiakasLaskulle, TuoteLaskulle };

struct Listakomento {
    const char* nimi;
    Komento komento;
    const char* otsikko;
    const char* jaiTekematta;
};

void PrintTo(const Listakomento& k, std::ostream* os)
{
    *os << k.nimi;
}

class Listakomennot : public ListaLukossa, public ::testing::WithParamInterface<Listakomento> {};

TEST_P(Listakomennot, AreToldInABoxAndTheListIsUsableOnceTheFileIsFree)
{
    if (toisenaTyoasemana())
        return;
    const Listakomento& k = GetParam();
    const bool tuote = k.komento == Komento::TuotelistaAuki || k.komento == Komento::TuoteLaskulle;
    const auto aja = [&] {
        switch (k.komento) {
        case Komento::AsiakaslistaAuki:
            asiakkaat().Show();
            break;
        case Komento::TuotelistaAuki:
            tuotteet().Show();
            break;
        case Komento::UudistaTaulukko:
            asiakkaat().mnuUudistaTaulukko->Click();
            break;
        case Komento::AsiakasLaskulle:
            asiakkaat().grdAsiakas->DblClick();
            break;
        case Komento::TuoteLaskulle:
            tuotteet().grdTuote->DblClick();
            break;
        }
    };
    // The list the command finds: none yet for its opening, shown for the
    // others.
    if (k.komento != Komento::AsiakaslistaAuki && k.komento != Komento::TuotelistaAuki)
        (tuote ? static_cast<forms::Form&>(tuotteet()) : asiakkaat()).Show();
    lisaaAsiakas(QStringLiteral("200"), QStringLiteral("Toinen Oy"));
    const QString tiedosto = tuote ? tuotekortisto() : asiakaskortisto();

    ToinenTyoasema toinen(tiedosto, Lukko::Yksinomainen);
    toinen.lukitse();
    forms::seams::expectMessage(QString::fromUtf8(k.jaiTekematta));
    aja();
    kerrottu(QString::fromUtf8(k.otsikko), QString::fromUtf8(k.jaiTekematta), tiedosto);
    EXPECT_TRUE(lasku->txtAsno->text().isEmpty());
    EXPECT_EQ(rivienMaara(*lasku->datTuoterivit), 0);
    toinen.vapauta();

    // The same command once the file is free.
    aja();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    switch (k.komento) {
    case Komento::AsiakaslistaAuki:
        // A shown list is read again by its menu.
        asiakkaat().mnuUudistaTaulukko->Click();
        [[fallthrough]];
    case Komento::UudistaTaulukko:
        EXPECT_EQ(rivienMaara(*asiakkaat().datAsiakas), 2);
        break;
    case Komento::TuotelistaAuki:
        TuotelistaTuotekortistoon();
        EXPECT_EQ(rivienMaara(*tuotteet().datTuote), 1);
        break;
    case Komento::AsiakasLaskulle:
        EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("100"));
        break;
    case Komento::TuoteLaskulle:
        EXPECT_EQ(rivienMaara(*lasku->datTuoterivit), 1);
        break;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    ListaLukossa, Listakomennot,
    ::testing::Values(Listakomento{"OpeningTheCustomerList", Komento::AsiakaslistaAuki, "Asiakkaat",
                                   "Asiakasluetteloa ei luettu. Yritä hetken kuluttua uudelleen."},
                      Listakomento{"OpeningTheProductList", Komento::TuotelistaAuki, "Tuotteet",
                                   "Tuoteluetteloa ei luettu. Yritä hetken kuluttua uudelleen."},
                      Listakomento{"RefreshingTheCustomerList", Komento::UudistaTaulukko, "Asiakkaat",
                                   "Asiakasluetteloa ei luettu. Yritä hetken kuluttua uudelleen."},
                      Listakomento{"ACustomerToTheInvoice", Komento::AsiakasLaskulle, "Asiakkaat",
                                   "Asiakasta ei viety laskulle. Yritä hetken kuluttua uudelleen."},
                      Listakomento{"AProductToTheInvoice", Komento::TuoteLaskulle, "Tuotteet",
                                   "Tuotetta ei viety laskulle. Yritä hetken kuluttua uudelleen."}),
    [](const ::testing::TestParamInfo<Listakomento>& i) { return std::string(i.param.nimi); });

// "Nollaa varasto..." of the product list with the product card file or
// the stock log held by another workstation in each way. A card file held
// zeroes nothing; a log held keeps the zeroing's row from it, and the user
// is told that the stock was zeroed all the same.
struct Nollaus {
    const char* nimi;
    bool loki;
    Lukko lukko;
};

void PrintTo(const Nollaus& n, std::ostream* os)
{
    *os << n.nimi;
}

class Nollaukset : public ListaLukossa, public ::testing::WithParamInterface<Nollaus> {
protected:
    void nollaa()
    {
        forms::seams::setModalDriver(QStringLiteral("frmNollaaVarasto"), [](forms::Form& f) {
            frmNollaaVarasto& ikkuna = static_cast<frmNollaaVarasto&>(f);
            ikkuna.chkVarastossaKpl->setValue(forms::CheckBox::vbChecked);
            Peruttu = 0;
            ikkuna.Hide();
        });
        tuotteet().mnuNollaaVarasto->Click();
    }

    QString varastoJaLoki() const
    {
        return QString::number(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl"))) + u'/' +
               arvo(VarastolokinPolku, QStringLiteral("SELECT Count(*) FROM Varastonmuutokset")).toStringOr();
    }
};

TEST_P(Nollaukset, AreToldInABoxWithWhatWasLeftUndone)
{
    if (toisenaTyoasemana())
        return;
    const Nollaus& n = GetParam();
    tuotteet().Show();
    ASSERT_EQ(varastoJaLoki(), QStringLiteral("10/0"));
    const QString tiedosto = n.loki ? VarastolokinPolku : tuotekortisto();
    const QString jaiTekematta =
        n.loki ? QStringLiteral("Varasto nollattiin, mutta nollausta ei kirjattu varastonmuutoslokiin.")
               : QStringLiteral("Varastoa ei nollattu. Yritä hetken kuluttua uudelleen.");

    ToinenTyoasema toinen(tiedosto, n.lukko);
    toinen.lukitse();
    forms::seams::expectMessage(jaiTekematta);
    nollaa();
    kerrottu(QStringLiteral("VARASTOSALDOJEN NOLLAUS"), jaiTekematta, tiedosto);
    toinen.vapauta();
    EXPECT_EQ(varastoJaLoki(), n.loki ? QStringLiteral("0/0") : QStringLiteral("10/0"));

    lisaaTuote(QStringLiteral("2"), 5);
    nollaa();
    EXPECT_EQ(varastoJaLoki(), QStringLiteral("0/1"));
    EXPECT_EQ(tuote(QStringLiteral("2"), QStringLiteral("Varastossa kpl")), 0);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    ListaLukossa, Nollaukset,
    ::testing::Values(Nollaus{"ProductCardFileWrittenByAnother", false, Lukko::Kirjoitus},
                      Nollaus{"ProductCardFileToAnother", false, Lukko::Yksinomainen},
                      Nollaus{"ProductCardFileReadByAnother", false, Lukko::Luku},
                      Nollaus{"StockLogWrittenByAnother", true, Lukko::Kirjoitus},
                      Nollaus{"StockLogToAnother", true, Lukko::Yksinomainen},
                      Nollaus{"StockLogReadByAnother", true, Lukko::Luku}),
    [](const ::testing::TestParamInfo<Nollaus>& i) { return std::string(i.param.nimi); });

} // namespace

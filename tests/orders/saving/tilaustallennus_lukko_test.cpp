// Saving an order or a delivery note while another workstation holds the
// billing database past the wait (a long write, one that has the file to
// itself, or a long read that keeps every write from committing): the save
// is refused whole and told in a box in the lock's own words, the document
// stays in the window, and it is saved once the file is free. A card file
// held keeps only its counters, owed to the next opening, without a word.

#include "orders/saving/tilaustallennus.h"

#include "invoicing/database/kirjaamattomat.h"
#include "invoicing/database/tilaustaulut.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/saving/toinentyoasema.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/state/ohjelmatila.h"

using namespace kolvek;
using namespace testtuki;

namespace {

struct Tallennus {
    const char* nimi;
    bool tilaus;
    bool laskutuskanta;
    Lukko lukko;
};

void PrintTo(const Tallennus& t, std::ostream* os)
{
    *os << t.nimi;
}

class TilausLukossa : public TallennusTesti, public ::testing::WithParamInterface<Tallennus> {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkeTilaustallennus();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10, 4);
        // A billing database that has had orders and notes before.
        ASSERT_TRUE(LuoTilaustaulut());
        ASSERT_TRUE(LuoLahetetaulut());
    }

    // The menu's save of the window's document under number 5, with the
    // box expected after it: the lock's, or the question that keeps the
    // window.
    void tallenna(const Tallennus& t, const QString& sitten)
    {
        const bool kysytaan = sitten == QStringLiteral("Tyhjennetäänkö syöttöikkuna?");
        forms::seams::expectInput(t.tilaus ? QStringLiteral("Millä numerolla tilaus tallennetaan?")
                                           : QStringLiteral("Millä nimellä lähete tallennetaan?"),
                                  QStringLiteral("5"));
        forms::seams::expectMessage(sitten, kysytaan ? forms::vbNo : forms::vbOK);
        if (t.tilaus)
            TallennaTilausValikostaNyt();
        else
            TallennaLaheteValikostaNyt();
    }

    int tallennettu(const Tallennus& t) const
    {
        return maara(t.tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot"));
    }

    LyhytOdotus odotus;
};

TEST_P(TilausLukossa, IsRefusedWholeAndToldOrLeavesOnlyItsCountersOwed)
{
    if (toisenaTyoasemana())
        return;
    const Tallennus& t = GetParam();
    const QString tyyppi = t.tilaus ? QStringLiteral("tilaus") : QStringLiteral("lähete");
    AsiakirjaTyyppi = tyyppi;
    lasku->valitseTyyppinappi(tyyppi);
    rivi(QStringLiteral("1"), 2, 24.40);
    summat(24.40, 24.40);
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("5"));
    LaskuaMuutettu = -1;
    const QString tiedosto = t.laskutuskanta ? LaskutusTietokannanPolku : tuotekortisto();
    const QString eiTallennettu = (t.tilaus ? QStringLiteral("Tilausta") : QStringLiteral("Lähetettä")) +
                                  QStringLiteral(" ei tallennettu. Tallenna se uudelleen hetken kuluttua.");
    const QString tyhjennetaanko = QStringLiteral("Tyhjennetäänkö syöttöikkuna?");

    ToinenTyoasema toinen(tiedosto, t.lukko);
    toinen.lukitse();
    tallenna(t, t.laskutuskanta ? eiTallennettu : tyhjennetaanko);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    const forms::seams::ShownBox viimeinen = forms::seams::shownBoxes().last();
    toinen.vapauta();
    if (t.laskutuskanta) {
        EXPECT_EQ(viimeinen.title, t.tilaus ? QStringLiteral("Tallenna tilaus") : QStringLiteral("Tallenna lähete"));
        EXPECT_TRUE(lukonSanoin(viimeinen.prompt, tiedosto)) << viimeinen.prompt.toStdString();
        EXPECT_TRUE(viimeinen.prompt.endsWith(QStringLiteral("\n\n") + eiTallennettu));
        EXPECT_EQ(tallennettu(t), 0);
        // Still in the window, to be saved again.
        EXPECT_EQ(LaskuaMuutettu, -1);
        EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), QStringLiteral("5"));
        EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("100"));
        tallenna(t, tyhjennetaanko);
        EXPECT_TRUE(raportit.isEmpty());
    } else {
        // The counters the product card file kept are owed.
        EXPECT_GT(lasku_(QStringLiteral("SELECT Count(*) FROM Kirjaamattomat")).toDoubleOr(0), 0);
        KirjaaKirjaamattomat(LaskutusTietokannanPolku);
    }
    EXPECT_EQ(tallennettu(t), 1);
    EXPECT_EQ(LaskuaMuutettu, 0);
    if (t.tilaus) {
        EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl")), 6);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    TilausLukossa, TilausLukossa,
    ::testing::Values(Tallennus{"AnOrderWhileAnotherWritesTheBillingDatabase", true, true, Lukko::Kirjoitus},
                      Tallennus{"AnOrderWhileAnotherHasTheBillingDatabaseToItself", true, true, Lukko::Yksinomainen},
                      Tallennus{"AnOrderWhileAnotherReadsTheBillingDatabase", true, true, Lukko::Luku},
                      Tallennus{"ANoteWhileAnotherWritesTheBillingDatabase", false, true, Lukko::Kirjoitus},
                      Tallennus{"ANoteWhileAnotherHasTheBillingDatabaseToItself", false, true, Lukko::Yksinomainen},
                      Tallennus{"ANoteWhileAnotherReadsTheBillingDatabase", false, true, Lukko::Luku},
                      Tallennus{"AnOrderWhileAnotherHasTheProductCardFileToItself", true, false, Lukko::Yksinomainen}),
    [](const ::testing::TestParamInfo<Tallennus>& i) { return std::string(i.param.nimi); });

} // namespace

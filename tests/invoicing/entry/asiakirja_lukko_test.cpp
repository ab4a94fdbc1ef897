// Invoice entry opened or cleared while another workstation holds a file of
// the company past the wait: the card file that gives the new document its
// payment term, the pick lists' card files, the billing database or the
// stock log. Nothing ends in an error report: what could not be read is
// told in a box in the lock's own words, the window is left usable, and
// once the file is free the next clearing reads it.

#include "invoicing/entry/asiakirja.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuvalikot.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/saving/toinentyoasema.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>

using namespace kolvek;
using namespace testtuki;

namespace {

const QString EhtoHakematta =
    QStringLiteral("Maksuehtoa ei haettu asiakaskortistosta. Yritä hetken kuluttua uudelleen.");
const QString Tyhjennetaanko = QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?");

class LaskunsyottoLukossa : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkePoimintalistat();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
        vml_AlustaVarastonmuutoslokiNyt();
        // The counter a company has after its first save.
        se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("lsno.oma"), QStringLiteral("1"));
    }

    void naytaListat()
    {
        forms::get<frmTuote>().Show();
        forms::get<frmAsiakas>().Show();
    }

    // The boxes shown, each titled as given, in the lock's own words on
    // the file and then what was left undone.
    void kerrottu(const QStringList& otsikot, const QString& tiedosto)
    {
        const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
        QStringList nahdyt;
        for (const forms::seams::ShownBox& b : laatikot) {
            if (b.prompt == Tyhjennetaanko)
                continue;
            nahdyt << b.title;
            EXPECT_TRUE(lukonSanoin(b.prompt, tiedosto)) << b.prompt.toStdString();
            const QString jaiTekematta = b.title == QLatin1String("Maksuehto") ? EhtoHakematta
                                         : b.title == QLatin1String("Asiakkaat") ? AsiakkaatLukematta
                                                                                 : TuotteetLukematta;
            EXPECT_TRUE(b.prompt.endsWith(QStringLiteral("\n\n") + jaiTekematta)) << b.prompt.toStdString();
        }
        EXPECT_EQ(nahdyt, otsikot);
        EXPECT_TRUE(raportit.isEmpty());
    }

    // A new document in the window once the file is free: its term read,
    // both lists read.
    void kaytettavissa(int tuotteita = 1)
    {
        UusiLasku();
        lasku = &forms::get<frmLasku>();
        EXPECT_EQ(Ots1Tiedot[2][1].toStringOr(), QStringLiteral("14 vrk netto"));
        UudistaAsiakkaatIkkuna();
        TuotelistaTuotekortistoon();
        EXPECT_EQ(rivienMaara(*forms::get<frmAsiakas>().datAsiakas), 1);
        EXPECT_EQ(rivienMaara(*forms::get<frmTuote>().datTuote), tuotteita);
        EXPECT_TRUE(raportit.isEmpty());
    }

    LyhytOdotus odotus;
};

// Yes to clearing the window after a save, another workstation having
// taken the customer card file to itself while the question was open:
// with the customer list shown (the program has the file open), or with
// no list (the file is opened anew, which its lock refuses).
class Tyhjennys : public LaskunsyottoLukossa, public ::testing::WithParamInterface<bool> {};

TEST_P(Tyhjennys, AfterASaveTellsTheCustomerCardFileIsInUseAndClearsTheWindowWithoutItsTerm)
{
    if (toisenaTyoasemana())
        return;
    const bool lista = GetParam();
    if (lista)
        naytaListat();
    rivi(QStringLiteral("1"), 1, 12.20);
    summat(12.20, 12.20);
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("2"));
    Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
    LaskuaMuutettu = -1;

    ToinenTyoasema toinen(asiakaskortisto(), Lukko::Yksinomainen);
    forms::seams::expectMessage(Tyhjennetaanko, forms::vbYes, [&] {
        QApplication::processEvents();
        EXPECT_EQ(jet::IsDatabaseOpen(asiakaskortisto()), lista);
        toinen.lukitse();
    });
    forms::seams::expectMessage(EhtoHakematta);
    TallennaLaskuValikostaNyt();
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    kerrottu({QStringLiteral("Maksuehto")}, asiakaskortisto());
    // A new document all the same, without a term.
    EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), QStringLiteral("3"));
    EXPECT_TRUE(Ots1Tiedot[2][1].isNull());
    EXPECT_TRUE(lasku->txtAsno->text().isEmpty());
    EXPECT_EQ(rivienMaara(*lasku->datTuoterivit), 0);
    EXPECT_EQ(LaskuaMuutettu, 0);
    toinen.vapauta();

    kaytettavissa();
}

INSTANTIATE_TEST_SUITE_P(LaskunsyottoLukossa, Tyhjennys, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "WithTheCustomerListShown" : "WithoutTheLists");
                         });

// Opening invoice entry (the window and both lists, as the launcher shows
// them) and clearing its window, with each file held in turn. Only a file
// held to itself keeps its reads; the billing database is not read at all
// once the company has its invoice counter.
enum class Tiedosto { Asiakaskortisto, Tuotekortisto, Laskutuskanta, Varastoloki };

struct Pidetty {
    const char* nimi;
    bool avaus;
    Tiedosto tiedosto;
    Lukko lukko;
    QStringList kerrotaan;
};

void PrintTo(const Pidetty& p, std::ostream* os)
{
    *os << p.nimi;
}

class Pidetyt : public LaskunsyottoLukossa, public ::testing::WithParamInterface<Pidetty> {
protected:
    QString polku(Tiedosto t) const
    {
        switch (t) {
        case Tiedosto::Asiakaskortisto:
            return asiakaskortisto();
        case Tiedosto::Tuotekortisto:
            return tuotekortisto();
        case Tiedosto::Laskutuskanta:
            return LaskutusTietokannanPolku;
        case Tiedosto::Varastoloki:
            return VarastolokinPolku;
        }
        return {};
    }
};

TEST_P(Pidetyt, NoCommandEndsInAReportAndTheWindowIsUsableOnceTheFileIsFree)
{
    if (toisenaTyoasemana())
        return;
    const Pidetty& p = GetParam();
    if (p.avaus) {
        LaskuaMuutettu = 0;
        forms::Unload(lasku);
        QApplication::processEvents();
    } else {
        naytaListat();
    }
    lisaaTuote(QStringLiteral("2"), 10);

    ToinenTyoasema toinen(polku(p.tiedosto), p.lukko);
    toinen.lukitse();
    for (const QString& otsikko : p.kerrotaan)
        forms::seams::expectMessage(otsikko == QLatin1String("Maksuehto")   ? EhtoHakematta
                                    : otsikko == QLatin1String("Asiakkaat") ? AsiakkaatLukematta
                                                                            : TuotteetLukematta);
    if (p.avaus)
        NaytaLaskunSyotonIkkunatNyt();
    else
        TyhjennaLaskunsyottoikkuna();
    lasku = &forms::get<frmLasku>();
    kerrottu(p.kerrotaan, polku(p.tiedosto));
    EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), QStringLiteral("2"));
    toinen.vapauta();
    // A product list shown kept its rows while its file was held.
    if (!p.avaus) {
        const bool pidettiin = p.tiedosto == Tiedosto::Tuotekortisto && p.lukko == Lukko::Yksinomainen;
        EXPECT_EQ(rivienMaara(*forms::get<frmTuote>().datTuote), pidettiin ? 1 : 2);
    }

    kaytettavissa(2);
}

INSTANTIATE_TEST_SUITE_P(
    LaskunsyottoLukossa, Pidetyt,
    ::testing::Values(
        Pidetty{"OpeningWhileTheCustomerCardFileIsAnothers", true, Tiedosto::Asiakaskortisto, Lukko::Yksinomainen,
                {"Maksuehto", "Asiakkaat"}},
        Pidetty{"OpeningWhileTheCustomerCardFileIsWritten", true, Tiedosto::Asiakaskortisto, Lukko::Kirjoitus, {}},
        Pidetty{"OpeningWhileTheProductCardFileIsAnothers", true, Tiedosto::Tuotekortisto, Lukko::Yksinomainen,
                {"Tuotteet"}},
        Pidetty{"OpeningWhileTheProductCardFileIsRead", true, Tiedosto::Tuotekortisto, Lukko::Luku, {}},
        Pidetty{"OpeningWhileTheBillingDatabaseIsAnothers", true, Tiedosto::Laskutuskanta, Lukko::Yksinomainen, {}},
        Pidetty{"OpeningWhileTheStockLogIsAnothers", true, Tiedosto::Varastoloki, Lukko::Yksinomainen, {}},
        Pidetty{"ClearingWhileTheCustomerCardFileIsAnothers", false, Tiedosto::Asiakaskortisto, Lukko::Yksinomainen,
                {"Maksuehto"}},
        Pidetty{"ClearingWhileTheProductCardFileIsAnothers", false, Tiedosto::Tuotekortisto, Lukko::Yksinomainen, {}},
        Pidetty{"ClearingWhileTheBillingDatabaseIsAnothers", false, Tiedosto::Laskutuskanta, Lukko::Yksinomainen,
                {}},
        Pidetty{"ClearingWhileTheStockLogIsAnothers", false, Tiedosto::Varastoloki, Lukko::Yksinomainen, {}}),
    [](const ::testing::TestParamInfo<Pidetty>& i) { return std::string(i.param.nimi); });

} // namespace

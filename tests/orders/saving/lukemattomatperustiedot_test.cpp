// No document is saved from the company's basic settings unread. With
// perus.oma a folder, or saved by an editor with the UTF-8 mark before its
// 1252 letters, the launch tells it once and entry goes on; then every
// road that would store a document (the typed saves of each kind, the text
// import, a run) refuses in one box naming the file, before its offers and
// dialogs, storing nothing and keeping the document in the window. Once
// the file reads again the same save and import go through.

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/saving/tallennus.h"
#include "orders/saving/tilaustallennus.h"
#include "orders/serial/sarjalaskutus.h"
#include "orders/textimport/tuontitesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/database/tietokannat.h"
#include "shell/settings/perustiedot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

class LukemattomatPerustiedot : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        se_KytkeTilaustallennus();
        lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"),
                    QStringLiteral("Oulu"));
        UusiLasku();
        Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("7"));
        TallennusTesti::asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        TallennusTesti::rivi(QString(), 1, 12.2);
        summat(12.2, 12.2);
        LaskuaMuutettu = -1;
    }

    void tyyppi(const QString& t)
    {
        AsiakirjaTyyppi = t;
        lasku->valitseTyyppinappi(t);
    }
    int tyorivit() const
    {
        return int(arvo(tilapaisKansio() + QStringLiteral("trividb.tmp"),
                        QStringLiteral("SELECT Count(*) FROM Tuoterivit"))
                       .toDoubleOr(-1));
    }
    int tallennettuja(const char* taulu) const
    {
        const QString t = QString::fromLatin1(taulu);
        return fe_OnkoTaulu(LaskutusTietokannanPolku, t) ? maara(t) : 0;
    }
};

TEST_F(LukemattomatPerustiedot, EverySaveRoadRefusesInOneBoxNamingTheFileAndStoresNothingUntilItReadsAgain)
{
    const QString perus = yritysKansio() + QStringLiteral("perus.oma");
    const QByteArray ehja = lueTiedosto(perus);
    ASSERT_TRUE(ehja.contains("\xC4")) << "the settings hold 1252 letters";
    const QString nimi = QFileInfo(perus).absoluteFilePath();
    // An invoice of card 100 with one row of work.
    const QString tuotava = tiedosto(asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3)
                                     + rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10"))
                                     + QStringList{QStringLiteral("*")});

    const struct Tie {
        const char* nimi;
        const char* tyyppi;
        const char* eiTehty;
        std::function<void()> tallenna;
    } tiet[] = {
        {"the button Talle&nna", "lasku", "Laskua ei tallennettu", [] { TallennaNapistaNyt(); }},
        {"Tiedosto > Tallenna lasku", "lasku", "Laskua ei tallennettu", [] { TallennaLaskuValikostaNyt(); }},
        {"the save after a print's Yes", "lasku", "Laskua ei tallennettu", [] { TallennaLaskuNyt(); }},
        {"the button Talle&nna of an order", "tilaus", "Tilausta ei tallennettu", [] { TallennaNapistaNyt(); }},
        {"Tilaus > Tallenna", "tilaus", "Tilausta ei tallennettu", [] { TallennaTilausValikostaNyt(); }},
        {"Lähete > Tallenna", "lähete", "Lähetettä ei tallennettu", [] { TallennaLaheteValikostaNyt(); }},
        {"the text import", "lasku", "Laskuja ei tuotu", [&] { TuoLaskutTiedostosta(tuotava); }},
        {"Tiedosto > Tuo laskut tekstitiedostosta", "lasku", "Laskuja ei tuotu",
         [] { TuoLaskutTekstitiedostostaNyt(); }},
        {"Sarjalaskuta > Sama summa", "lasku", "Laskuja ei tallennettu", [] { mnuSarjalaskuta(1); }},
    };
    const std::function<void()> vauriot[] = {
        [&] {
            QFile::remove(perus);
            ASSERT_TRUE(QDir().mkpath(perus));
        },
        [&] { kirjoitaTiedosto(perus, "\xEF\xBB\xBF" + ehja); },
    };
    int vaurio = 0;
    for (const auto& vahingoita : vauriot) {
        SCOPED_TRACE(vaurio++);
        // Whole first: a failure is told again once the file has read.
        QDir(perus).removeRecursively();
        kirjoitaTiedosto(perus, ehja);
        ASSERT_FALSE(Perustieto(QStringLiteral("NIMI")).isEmpty());
        vahingoita();
        // The launch tells it once and entry goes on.
        forms::seams::expectMessage(QStringLiteral("Ohjelma jatkaa ilman tiedoston asetuksia."));
        EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QString());
        for (const Tie& tie : tiet) {
            SCOPED_TRACE(tie.nimi);
            tyyppi(QString::fromUtf8(tie.tyyppi));
            const int ennen = int(forms::seams::shownBoxes().size());
            forms::seams::expectMessage(QString::fromUtf8(tie.eiTehty)
                                        + QStringLiteral(", koska yrityksen perustietoja ei voi lukea. Korjaa "
                                                         "tiedosto tai palauta se varmuuskopiosta."));
            tie.tallenna();
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            ASSERT_EQ(forms::seams::shownBoxes().size(), ennen + 1);
            EXPECT_TRUE(forms::seams::shownBoxes().last().prompt.startsWith(
                QStringLiteral("Asetustiedostoa ") + nimi + QStringLiteral(" ei voi lukea.\n")));
            for (const char* taulu : {"Laskuotsikot", "Reskontra", "Tilausotsikot", "Laheteotsikot"})
                EXPECT_EQ(tallennettuja(taulu), 0) << taulu;
            EXPECT_EQ(kortit().size(), 1);
            EXPECT_EQ(tyorivit(), 1);
            EXPECT_EQ(AsiakirjaTyyppi, QString::fromUtf8(tie.tyyppi));
            TallennusPeruttu = 0;
        }
    }
    EXPECT_EQ(lueTiedosto(perus), "\xEF\xBB\xBF" + ehja) << "the file is left as it is";
    EXPECT_TRUE(raportit.isEmpty());

    // Read whole again, the same save and import go through.
    kirjoitaTiedosto(perus, ehja);
    tyyppi(QStringLiteral("lasku"));
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero, Asiakasnumero")), QStringList{"7|100"});
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("SELECT [alv %] FROM Tuoterivit")), QStringList{"22"});
    TuoLaskutTiedostosta(tuotava);
    EXPECT_EQ(laskut(QStringLiteral("Asiakasnumero")), (QStringList{"100", "100"}));
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

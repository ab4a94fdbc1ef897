// Opening a period from the period list's "&Avaa" with the billing
// database's own upgrade: an old file comes out in the current layout with
// every row, a current file is left alone, a file that cannot be carried
// over is refused, and a backup that cannot be made ends the program.

#include "invoicing/database/laskutuskanta.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "shell/companies/yritysluettelotesti.h"
#include "shell/periods/frmVuodet.h"
#include "shell/periods/kausiluettelo.h"
#include "support/laskutuskantatesti.h"
#include "support/tiedostokoko.h"

#include <QDir>

using namespace kolvek;

namespace {

// The tests drive the period list as a user would: a billing database is built in a company
// folder, its period is opened with the button, and the files, rows, reports and boxes left behind
// are checked. SetUp puts hooks in place of the stock log and the period choice; they write into
// kulku beside the stages the repair tells, so one list shows what ran and in which order. luo has
// to come before the period list is shown, since avaa expects the list to have that very file
// chosen.
class KaudenAvaus : public testtuki::YritysluetteloTesti {
protected:
    void SetUp() override
    {
        YritysluetteloTesti::SetUp();
        // Backup names start with the clock, so it is fixed: 12.12.2026 at 10 gives the prefix
        // 20261212100000.
        asetaKello(12, 12, 2026, 10);
        kansio = yritys(QStringLiteral("acme"), QStringLiteral("Acme Oy"), QStringLiteral("EURO"));
        YritysKansio = kansio;
        YritysNimi = QStringLiteral("Acme Oy");
        tietokanta = kansio + QStringLiteral("2026.zeb");
        se_KytkeKausiluettelo();
        se_KytkeLaskutuskanta();
        se_AsetaKorjauksenVaiheKuuntelija([this](const QString& vaihe) {
            kulku << vaihe;
            // The compaction's copy is made; the file is still as the
            // upgrade left it.
            if (vaihe == QLatin1String("tiivistetty"))
                ennenTiivistysta = lueTiedosto(tietokanta);
        });
        vml_AlustaVarastonmuutosloki.aseta([this] { kulku << QStringLiteral("loki"); });
        NaytaAvaaVuosi.aseta([this] { kulku << QStringLiteral("valinta"); });
    }

    // A billing database of the older layout, or of the current one, with
    // two rows in each table, the headers dated.
    void luo(bool vanha, const QString& vieras = {})
    {
        using namespace testtuki;
        // The old header is the first 27 columns of the current list; -1 takes the list whole.
        QStringList otsikot = sarakkeet(LASKUOTSIKOT, vanha ? 27 : -1);
        // Position 23 lies within the old 27, so the foreign name replaces a column and the count
        // that marks an old header stays the same.
        if (!vieras.isEmpty())
            otsikot[23] = vieras;
        const std::pair<QString, QStringList> taulut[] = {
            {QStringLiteral("Laskuotsikot"), otsikot},
            {QStringLiteral("Tuoterivit"), sarakkeet(TUOTERIVIT, vanha ? 19 : -1)},
            {QStringLiteral("ALV-erittely"), sarakkeet(ALV_ERITTELY)},
            {QStringLiteral("Reskontra"), sarakkeet(RESKONTRA)},
            {QStringLiteral("Tilausotsikot"), sarakkeet(TILAUSOTSIKOT, vanha ? 28 : -1)},
            {QStringLiteral("Tilausrivit"), sarakkeet(TILAUSRIVIT, vanha ? 19 : -1)},
        };
        jet::Database db = jet::CreateDatabase(tietokanta, JetKieliasetus);
        for (const auto& [taulu, nimet] : taulut) {
            luoTaulu(db, taulu, nimet);
            // Values carry the letter and the column's position: a0, a1 and so on, and 24,25 in
            // the number column at position 24. A value that lands in the wrong column thus shows
            // in the row.
            lisaaRivi(db, taulu, nimet, QStringLiteral("a"));
            lisaaRivi(db, taulu, nimet, QStringLiteral("b"));
        }
        // The column at position 3 would otherwise hold a3 and b3; both rows get the same date.
        db.Execute(QStringLiteral("UPDATE Laskuotsikot SET [Päivämäärä] = '1.12.2026'"));
        db.Close();
    }

    void avaa()
    {
        NaytaKausiluettelo(QString());
        frmVuodet& f = forms::get<frmVuodet>();
        // A failed assertion leaves only this helper, not the test that called it; the button is
        // then not pressed and the test's own checks fail in turn.
        ASSERT_EQ(f.valittuTietokanta(), tietokanta);
        f.cmdAvaa->press();
    }

    QStringList tiedostot() const
    {
        // Sorted by name, 2026.zeb comes before a backup such as 20261212100000-…, because a full
        // stop sorts before a digit. The tests index the list on that order.
        return QDir(kansio).entryList({QStringLiteral("*.zeb"), QStringLiteral("*.tmp")}, QDir::Files, QDir::Name);
    }

    // Reads by the full current column list, so it is for a file that has the current layout
    // already.
    QStringList otsikkorivit()
    {
        jet::Database db = jet::OpenDatabase(tietokanta);
        const QStringList r = testtuki::rivit(db, QStringLiteral("Laskuotsikot"), testtuki::sarakkeet(testtuki::LASKUOTSIKOT));
        db.Close();
        return r;
    }

    QString kansio, tietokanta;
    QStringList kulku;
    // The database's bytes as the upgrade left them, taken before the compaction can replace the
    // file.
    QByteArray ennenTiivistysta;
};

TEST_F(KaudenAvaus, AnOldFileIsUpgradedWithEveryRowAndItsBackupBeforeThePeriodOpens)
{
    luo(true);

    avaa();

    EXPECT_EQ(kulku, (QStringList{"tiivistetty", "tarkistettu", "loki", "valinta"}));
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    jet::Database db = jet::OpenDatabase(tietokanta);
    EXPECT_EQ(testtuki::rakenne(db, QStringLiteral("Laskuotsikot")), testtuki::LASKUOTSIKOT);
    EXPECT_EQ(testtuki::rakenne(db, QStringLiteral("Tuoterivit")), testtuki::TUOTERIVIT);
    EXPECT_EQ(testtuki::rakenne(db, QStringLiteral("Tilausotsikot")), testtuki::TILAUSOTSIKOT);
    EXPECT_EQ(testtuki::rakenne(db, QStringLiteral("Tilausrivit")), testtuki::TILAUSRIVIT);
    EXPECT_EQ(testtuki::rivit(db, QStringLiteral("Tilausrivit"),
                              {QStringLiteral("Laskuntunniste"), QStringLiteral("#Määrä"), QStringLiteral("Järjestys")}),
              (QStringList{"a1|8,25|Null", "b1|8,25|Null"}));
    db.Close();
    // The old header had 27 columns and the current one has 33, so six added columns must read
    // Null.
    const QString lisatiedot = QStringList(6, QStringLiteral("Null")).join(u'|');
    const QStringList rivit = otsikkorivit();
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_TRUE(rivit[0].startsWith(QStringLiteral("a0|a1|a2|1.12.2026|a4|")));
    // Positions 23 to 26 are the last old columns, a text and three numbers; the six Nulls must
    // follow them directly.
    EXPECT_TRUE(rivit[0].endsWith(QStringLiteral("|a23|24,25|25,25|26,25|") + lisatiedot)) << rivit[0].toStdString();
    const QStringList jaljella = tiedostot();
    ASSERT_EQ(jaljella.size(), 2) << jaljella.join(u' ').toStdString();
    EXPECT_EQ(jaljella[0], QStringLiteral("2026.zeb"));
    EXPECT_TRUE(jaljella[1].startsWith(QStringLiteral("20261212100000-")));
}

TEST_F(KaudenAvaus, ACurrentFileGetsNoBackupNoWorkFileAndNoMessage)
{
    luo(false);
    const QStringList ennen = otsikkorivit();

    avaa();

    // The compaction and the check run for a current file too; only the upgrade finds nothing to
    // do.
    EXPECT_EQ(kulku, (QStringList{"tiivistetty", "tarkistettu", "loki", "valinta"}));
    EXPECT_EQ(tiedostot(), QStringList{"2026.zeb"});
    // Rows are compared rather than bytes, since the compaction runs here as well and may lay the
    // file out anew.
    EXPECT_EQ(otsikkorivit(), ennen);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(KaudenAvaus, AColumnTheNewLayoutLacksIsRefusedWithAReportAndTheFileStaysAsItWas)
{
    luo(true, QStringLiteral("Toimitustapa"));
    const QByteArray ennen = lueTiedosto(tietokanta);

    avaa();

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|KoMuokkaa|LisaaKentatOtsikoihin"));
    EXPECT_EQ(raportit[0].numero, 3127);
    // Compared with the bytes caught before the compaction; the file on disk has been through it
    // by now.
    EXPECT_TRUE(ennenTiivistysta == ennen);
    // The old file opens as it is; only the backup lies beside it.
    EXPECT_EQ(kulku, (QStringList{"tiivistetty", "tarkistettu", "loki", "valinta"}));
    // Two names leave room for the database and its backup only, so a work file left behind would
    // fail this.
    EXPECT_EQ(tiedostot().size(), 2);
    EXPECT_FALSE(tiedostot().contains(QStringLiteral("~lisken2.tmp")));
}

TEST_F(KaudenAvaus, ABackupThatCannotBeWrittenEndsTheProgramWithTheFileUntouched)
{
    luo(true);
    const QByteArray ennen = lueTiedosto(tietokanta);
    // The list is shown before the size limit is set, so that only the opening itself runs into
    // it.
    NaytaKausiluettelo(QString());
    forms::seams::expectMessage(QStringLiteral(
        "Kenttien lisääminen vaatii tietokoneen uudelleenkäynnistämisen.\n"
        "Verkkokäytössä myös muiden laskutustietokantaa käyttävien tietokoneiden uudelleenkäynnistämisen.\n"
        " Käynnistä tietokone uudestaan ja käynnistä sitten laskutus.\n"
        " Suosittelemme myös varmuuskopion tekemistä aineistosta ennen laskutusohjelman uudelleenkäynnistystä."));
    {
        // Within this block a file cannot grow past 2048 bytes, which the copy of the database
        // needs to do. The limit ends with the block, before the checks.
        testtuki::TiedostokokoRaja taysi(2048);
        forms::get<frmVuodet>().cmdAvaa->press();
    }

    EXPECT_TRUE(forms::seams::endRequested());
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("TIETOKANNAN PÄIVITYS ESTETTY"));
    ASSERT_EQ(raportit.size(), 1);
    // The first 29 characters are the two fixed fields with their bars; what follows is left out
    // of the comparison.
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]).left(29), QStringLiteral("2346|euro:se_KopioiTiedosto2|"));
    // Nothing after the upgrade ran: no compaction, no stock log, no choice.
    EXPECT_TRUE(kulku.isEmpty());
    EXPECT_TRUE(lueTiedosto(tietokanta) == ennen);
    EXPECT_EQ(tiedostot(), QStringList{"2026.zeb"});
}

} // namespace

// Reminders of one ledger from two workstations at one moment: every
// letter's round is the one the ledger records. One reminder is printed and
// recorded at a time; a reminder held out past the wait is told and prints
// nothing; an asked one whose rounds another recorded meanwhile is not
// recorded.

#include "payments/bycustomer/avoimetasiakkaittain.h"
#include "payments/bycustomer/karhuaeraantyneet.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/printer/devices.h"
#include "platform/runtime/lockfile.h"
#include "reminders/documents/rstulostetesti.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "support/kaksiohjelmaa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace kolvek;

namespace {

const char* const LapsenYritys = "KOLVEK_MUISTUTETTAVA_YRITYS";
const char* const LapsenPdf = "KOLVEK_MUISTUTUSTEN_PDF";

// Four customers, nine overdue rows: each invoice number tells its
// customer (5301 is the third's first).
const int Riveja[] = {1, 2, 5, 1};

class Muistutuslukko : public testtuki::RsTulosteTesti {
protected:
    void SetUp() override
    {
        RsTulosteTesti::SetUp();
        maksumuistutuslomake();
        perintatekstit();
        se_KytkeAsiakkaittain();
    }

    // The rounds of the letters this program sent (the jobs whose files
    // stand under a printout's name), as "<invoice> <round>" lines.
    static QStringList lahetetyt()
    {
        static const QRegularExpression kierros(QStringLiteral("^(\\d+)\\.$"));
        static const QRegularExpression lasku(QStringLiteral("^5\\d\\d\\d$"));
        std::vector<std::vector<printer::RecordedOp>> tyot(1);
        for (const printer::RecordedOp& op : p().recorded()) {
            if (op.kind == printer::RecordedOp::EndDoc || op.kind == printer::RecordedOp::KillDoc)
                tyot.emplace_back();
            else if (op.kind == printer::RecordedOp::Text)
                tyot.back().push_back(op);
        }
        QStringList tulos;
        for (size_t j = 0; j < p().jobs().size() && j < tyot.size(); ++j) {
            const QString tiedosto = p().jobs()[j].file;
            if (!QFileInfo(tiedosto).fileName().startsWith(QStringLiteral("tuloste-")) || !QFile::exists(tiedosto))
                continue;
            for (const printer::RecordedOp& k : tyot[j]) {
                const QRegularExpressionMatch m = kierros.match(k.text);
                if (!m.hasMatch())
                    continue;
                for (const printer::RecordedOp& l : tyot[j]) {
                    if (l.page == k.page && std::abs(l.y - k.y) < 1e-6 && lasku.match(l.text).hasMatch())
                        tulos << l.text + u' ' + m.captured(1);
                }
            }
        }
        return tulos;
    }

    // A child's part: the batch over the parent's company, begun at the
    // start line with the other child, its letters written beside the
    // marks.
    void karhuaLapsena()
    {
        const QString yritys = qEnvironmentVariable(LapsenYritys);
        YritysKansio = yritys;
        LaskutusTietokannanPolku = yritys + QStringLiteral("laskut.zeb");
        ReskontraTietokanta = LaskutusTietokannanPolku;
        QDir::setCurrent(yritys);
        printer::setPdfFolder(qEnvironmentVariable(LapsenPdf));
        forms::seams::expectMessage(QStringLiteral("Tulostetaanko maksumuistutukset kaikille niille asiakkaille, "
                                                   "joilla on erääntyneitä laskuja?"),
                                    forms::vbYes);
        testtuki::KaksiOhjelmaa::lahtoviiva();
        KarhuaEraantyneetNyt();
        kirjoitaTiedosto(testtuki::KaksiOhjelmaa::kansio() + testtuki::KaksiOhjelmaa::rooli()
                             + QStringLiteral(".kirjeet"),
                         lahetetyt().join(u'\n').toUtf8());
        EXPECT_TRUE(raportit.isEmpty());
    }

    void asiakkaidenRivit()
    {
        for (int a = 0; a < 4; ++a) {
            for (int r = 1; r <= Riveja[a]; ++r)
                rivi(QString::number(5000 + 100 * (a + 1) + r), "13.2.2025", 100 * r, QStringLiteral("1"), QString(),
                     QString::number(1001 + a));
        }
    }

    static QString lukonNimi()
    {
        return fe_LukkojenPohja(fe_LukkojenPohja(ReskontraTietokanta) + QStringLiteral(".muistutus"))
               + QStringLiteral(".lock");
    }
};

} // namespace

// Each round two workstations start the batch at one moment on one ledger.
// Every invoice's letters, over all rounds, carry each round the ledger has
// recorded once: none twice, none the ledger does not know.
TEST_F(Muistutuslukko, TwoBatchRunsAtOneMomentSendLettersWhoseRoundsAgreeWithTheLedger)
{
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        karhuaLapsena();
        return;
    }
    asiakkaidenRivit();
    QMap<QString, QList<int>> kirjeet;
    const int kierroksia = testtuki::kierrokset(3);
    for (int k = 1; k <= kierroksia; ++k) {
        SCOPED_TRACE(k);
        const QString merkit = tilapaisKansio() + QStringLiteral("kierros%1/").arg(k);
        ASSERT_TRUE(QDir().mkpath(merkit));
        jet::CloseAllDatabases();
        {
            testtuki::KaksiOhjelmaa ohjelmat(merkit, {{QString::fromLatin1(LapsenYritys), yritysKansio()},
                                                      {QString::fromLatin1(LapsenPdf), pdfKansio()}});
            ohjelmat.odota();
        }
        for (const QString& rooli : {QStringLiteral("A"), QStringLiteral("B")}) {
            QFile f(merkit + rooli + QStringLiteral(".kirjeet"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << rooli.toStdString();
            for (const QString& rivi : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
                kirjeet[rivi.section(u' ', 0, 0)] << rivi.section(u' ', 1, 1).toInt();
        }
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Laskunnumero, [Monesko karhu] FROM Reskontra"),
                                                jet::dbOpenSnapshot);
        int laskuja = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++laskuja) {
            const QString lasku = rs(0).Value().toStringOr();
            const int karhu = rs(1).Value().toStringOr().toInt();
            QList<int> kierrokset = kirjeet.value(lasku);
            std::sort(kierrokset.begin(), kierrokset.end());
            QList<int> kaikki;
            for (int n = 1; n <= karhu; ++n)
                kaikki << n;
            EXPECT_EQ(kierrokset, kaikki) << "lasku " << lasku.toStdString();
            EXPECT_EQ(karhu, 2 * k) << "lasku " << lasku.toStdString();
        }
        rs.Close();
        kanta.Close();
        EXPECT_EQ(laskuja, 9);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Another workstation's reminder holds the ledger's reminders past the
// wait: this one is told so and prints and records nothing.
TEST_F(Muistutuslukko, AReminderHeldOutPastTheWaitIsToldAndPrintsNothing)
{
    rivi(QStringLiteral("11"), "13.2.2025", 100);
    vb::LockFile toinen(lukonNimi());
    ASSERT_TRUE(toinen.tryLock());
    const int odotus = se_AsetaMuistutuksenOdotus(200);
    for (const bool kaikille : {true, false}) {
        forms::seams::expectMessage(QStringLiteral("Toinen työasema tulostaa parhaillaan maksumuistutuksia tästä "
                                                   "reskontrasta, joten maksumuistutusta ei tulostettu. Yritä "
                                                   "myöhemmin uudelleen."));
        TulostaMuistutusNyt(QStringLiteral("Asiakasnumero = '1001'"),
                            kaikille ? std::optional<QString>(QStringLiteral("kaikille")) : std::nullopt);
    }
    se_AsetaMuistutuksenOdotus(odotus);
    EXPECT_EQ(tyot(), 0);
    EXPECT_EQ(kirjanpito(), QStringList({"11|1|100|Null|Null"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// While the asked reminder's question waits, another workstation records a
// reminder of one of its invoices: the letter's rounds are no longer the
// ledger's, so it is not recorded, and the user is told.
TEST_F(Muistutuslukko, AnAskedReminderWhoseRoundsAnotherRecordedMeanwhileIsNotRecorded)
{
    rivi(QStringLiteral("11"), "13.2.2025", 100);
    rivi(QStringLiteral("12"), "13.2.2025", 200);
    const QByteArray tiedosto = QFile::encodeName(ReskontraTietokanta);
    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö maksumuistutus?"), forms::vbYes, [&] {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(tiedosto.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(db, 10000);
        // The file's text columns name the program's collation; the row is
        // found by its rowid and no index of it changes.
        sqlite3_create_collation(db, "SUOMI", SQLITE_UTF8, nullptr,
                                 [](void*, int n1, const void* a, int n2, const void* b) {
                                     const int c = std::memcmp(a, b, size_t(std::min(n1, n2)));
                                     return c != 0 ? c : n1 - n2;
                                 });
        EXPECT_EQ(sqlite3_exec(db,
                               "UPDATE Reskontra SET \"Monesko karhu\" = '1', Karhupäivä = '14.3.2025' "
                               "WHERE rowid = (SELECT rowid FROM Reskontra WHERE Laskunnumero || '' = '12')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    });
    forms::seams::expectMessage(QStringLiteral("Toinen työasema kirjasi maksumuistutuksen näille laskuille tämän "
                                               "tulostuksen aikana, joten tätä maksumuistutusta ei kirjattu. Tulosta "
                                               "maksumuistutus uudelleen."));
    TulostaMuistutusNyt(QStringLiteral("Asiakasnumero = '1001'"), std::nullopt);
    EXPECT_EQ(kirjanpito(), QStringList({"11|1|100|Null|Null", "12|1|200|1|14.3.2025"}));
    EXPECT_TRUE(raportit.isEmpty());
}

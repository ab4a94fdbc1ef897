// The batch of payment reminders killed at moments its progress chooses: a
// letter stands under its name only with its rows raised, and the next run
// puts in place what the ledger recorded and a kill kept from its name.

#include "reminders/documents/kirjattavatuloste.h"

#include "payments/bycustomer/avoimetasiakkaittain.h"
#include "payments/bycustomer/karhuaeraantyneet.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/printer/devices.h"
#include "reminders/documents/rstulostetesti.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "support/lapsiohjelma.h"
#include "support/pdfapu.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace kolvek;

namespace {

const char* const LapsenYritys = "KOLVEK_KARHUTTAVA_YRITYS";
const char* const LapsenPdf = "KOLVEK_KARHUTTAVA_PDF";
const char* const LapsenPysahdys = "KOLVEK_KARHUN_PYSAHDYS";

// Where the child stops: the n-th of a kind of its progress.
const QStringList Lajit = {QStringLiteral("rivi"), QStringLiteral("kirjattu"), QStringLiteral("sivu")};

// Four customers, nine overdue rows: each invoice number tells its
// customer (5301 is the third's first).
const int Riveja[] = {1, 2, 5, 1};

class KirjattavaTulosteTesti : public testtuki::RsTulosteTesti {
protected:
    void SetUp() override
    {
        RsTulosteTesti::SetUp();
        maksumuistutuslomake();
        perintatekstit();
        se_KytkeAsiakkaittain();
    }

    // The child's part: the batch over the parent's company into its
    // folder, stopped for good at the chosen moment.
    void karhuaKunnesPysahtyy()
    {
        const QString yritys = qEnvironmentVariable(LapsenYritys);
        YritysKansio = yritys;
        LaskutusTietokannanPolku = yritys + QStringLiteral("laskut.zeb");
        ReskontraTietokanta = LaskutusTietokannanPolku;
        QDir::setCurrent(yritys);
        printer::setPdfFolder(qEnvironmentVariable(LapsenPdf));
        const QStringList pysahdys = qEnvironmentVariable(LapsenPysahdys).split(u' ');
        const int laji = int(Lajit.indexOf(pysahdys.value(0)));
        const int monesko = pysahdys.value(1).toInt();
        int tapahtumia[3] = {};
        const auto tapahtui = [&](int mika) {
            if (mika != laji || ++tapahtumia[mika] != monesko)
                return;
            std::printf("pysahtyi\n");
            std::fflush(stdout);
            for (;;)
                QThread::msleep(100);
        };
        se_AsetaMuistutusKirjausKuuntelija([&](int) { tapahtui(0); });
        se_AsetaTulosteKirjattuKuuntelija([&] { tapahtui(1); });
        printer::setPdfPageListener([&](int) { tapahtui(2); });
        forms::seams::expectMessage(QStringLiteral("Tulostetaanko maksumuistutukset kaikille niille asiakkaille, "
                                                   "joilla on erääntyneitä laskuja?"),
                                    forms::vbYes);
        KarhuaEraantyneetNyt();
        std::printf("loppui\n");
    }

    // Each invoice's rounds in the letters standing under their names.
    QMap<QString, QList<int>> kirjeidenKierrokset()
    {
        static const QRegularExpression rivi(QStringLiteral("^\\s*(\\d+)\\.\\s+(5\\d\\d\\d)\\s"),
                                             QRegularExpression::MultilineOption);
        QMap<QString, QList<int>> tulos;
        for (const QString& nimi : QDir(pdfKansio()).entryList({QStringLiteral("tuloste-*.pdf")}, QDir::Files)) {
            if (!m_luetut.contains(nimi))
                m_luetut.insert(nimi, pdfapu::teksti(pdfKansio() + nimi));
            const QString& teksti = m_luetut[nimi];
            EXPECT_TRUE(teksti.contains(QStringLiteral("Maksumuistutus"))) << nimi.toStdString();
            for (auto osuma = rivi.globalMatch(teksti); osuma.hasNext();) {
                const QRegularExpressionMatch m = osuma.next();
                tulos[m.captured(2)] << m.captured(1).toInt();
            }
        }
        for (QList<int>& kierrokset : tulos)
            std::sort(kierrokset.begin(), kierrokset.end());
        return tulos;
    }

    // Every invoice's letters against its recorded round. Right after a
    // kill, the letter whose rows the ledger had just recorded may still be
    // missing; never a letter the ledger does not know, nor one twice.
    void tarkista(bool kokonaan)
    {
        const QMap<QString, QList<int>> kirjeet = kirjeidenKierrokset();
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        jet::Recordset rs =
            kanta.OpenRecordset(QStringLiteral("SELECT Laskunnumero, [Monesko karhu] FROM Reskontra"), jet::dbOpenSnapshot);
        int laskuja = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++laskuja) {
            const QString lasku = rs(0).Value().toStringOr();
            const int karhu = rs(1).Value().toStringOr().toInt();
            const QList<int> kierrokset = kirjeet.value(lasku);
            QList<int> kaikki;
            for (int k = 1; k <= karhu; ++k)
                kaikki << k;
            const bool viimeinenKesken = !kokonaan && karhu > 0 && kierrokset == kaikki.mid(0, karhu - 1);
            EXPECT_TRUE(kierrokset == kaikki || viimeinenKesken)
                << "lasku " << lasku.toStdString() << ", karhuja " << karhu << ", kirjeissä "
                << kirjeidenNumerot(kierrokset).join(u',').toStdString();
        }
        rs.Close();
        EXPECT_EQ(laskuja, 9);
        if (kokonaan) {
            EXPECT_TRUE(QDir(pdfKansio()).entryList({QStringLiteral("*.valmis")}, QDir::Files | QDir::Hidden).isEmpty());
            if (fe_OnkoTaulu(ReskontraTietokanta, QStringLiteral("Keskeneräiset tulosteet"))) {
                EXPECT_EQ(testtuki::rivit(kanta, QStringLiteral("Keskeneräiset tulosteet"), {QStringLiteral("Tiedosto")}),
                          QStringList());
            }
        }
        kanta.Close();
    }

    static QStringList kirjeidenNumerot(const QList<int>& kierrokset)
    {
        QStringList tulos;
        for (int k : kierrokset)
            tulos << QString::number(k);
        return tulos;
    }

    QMap<QString, QString> m_luetut;
};

} // namespace

// Each round the batch runs in a child killed where it stopped: while a
// reminder's rows are recorded, once they are and before its file is put in
// place, or as a page goes into its file; which row, reminder or page is
// chosen at random. Right after the kill no letter stands that the ledger
// has not recorded; after the next run's start every recorded round has its
// one letter. KOLVEK_KATKAISUERAT asks for more kills.
TEST_F(KirjattavaTulosteTesti, ABatchOfRemindersKilledAtAnyMomentLeavesLettersAndLedgerAgreeing)
{
    if (qEnvironmentVariableIsSet(LapsenYritys)) {
        karhuaKunnesPysahtyy();
        return;
    }
    if (!pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftotext puuttuu: kirjeiden rivejä ei voi lukea";
    // KÄSITTELYPÄIVÄ 15.3.2025: every row overdue.
    for (int a = 0; a < 4; ++a) {
        for (int r = 1; r <= Riveja[a]; ++r)
            rivi(QString::number(5000 + 100 * (a + 1) + r), "13.2.2025", 100 * r, QStringLiteral("1"), QString(),
                 QString::number(1001 + a));
    }
    const int rajat[] = {9, 4, 4}; // rows, reminders, pages (one at least a reminder)
    const int erat = qEnvironmentVariableIsSet("KOLVEK_KATKAISUERAT")
                         ? qEnvironmentVariableIntValue("KOLVEK_KATKAISUERAT")
                         : 3;
    for (int era = 0; era < erat; ++era) {
        const int laji = era % 3;
        const QString pysahdys =
            Lajit[laji] + u' ' + QString::number(1 + int(QRandomGenerator::global()->bounded(rajat[laji])));
        SCOPED_TRACE(pysahdys.toStdString());
        jet::CloseAllDatabases();
        const std::unique_ptr<QProcess> lapsi = testtuki::kaynnistaLapsi(
            testtuki::tamaTesti(), {{QString::fromLatin1(LapsenYritys), yritysKansio()},
                                    {QString::fromLatin1(LapsenPdf), pdfKansio()},
                                    {QString::fromLatin1(LapsenPysahdys), pysahdys}});
        ASSERT_TRUE(lapsi->waitForStarted(120000));
        QByteArray tuloste;
        while (!tuloste.contains("pysahtyi\n")) {
            if (!lapsi->waitForReadyRead(120000))
                break;
            tuloste += lapsi->readAll();
        }
        ASSERT_TRUE(tuloste.contains("pysahtyi\n")) << (tuloste + lapsi->readAll()).toStdString();
        lapsi->kill();
        ASSERT_TRUE(lapsi->waitForFinished(120000));

        tarkista(false);
        // As the next run starts.
        se_PaneKirjatutTulosteetPaikalleen(jet::OpenDatabase(ReskontraTietokanta));
        tarkista(true);
    }
    std::printf("%d katkaisua, %d kirjettä\n", erat, int(m_luetut.size()));
    EXPECT_TRUE(raportit.isEmpty());
}

// Notes a restored or copied company, another program or a hand left in
// the ledger, each naming what the program never kept: whatever their
// state, the next run's look drops them and touches nothing they name,
// while the program's own kept letter is put in place.
TEST_F(KirjattavaTulosteTesti, ANoteNamingAnythingButAKeptLetterIsDroppedWithNothingTouched)
{
    QTemporaryDir muualla;
    ASSERT_TRUE(muualla.isValid());
    ASSERT_TRUE(QDir().mkpath(pdfKansio()));
    const QString ulkona = muualla.path() + QStringLiteral("/muualla.txt");
    const QString kohde = muualla.path() + QStringLiteral("/kohde.txt");
    const QString linkki = pdfKansio() + QStringLiteral("~tuloste-linkki.valmis");
    const QString kansio = pdfKansio() + QStringLiteral("~tuloste-kansio.valmis");
    const QString nolla = pdfKansio() + QStringLiteral("~tuloste-nolla.valmis");
    const QString pako = pdfKansio() + QStringLiteral("../~tuloste-pako.valmis");
    const QString kortisto = yritysKansio() + QStringLiteral("tuote.zup");
    const QString perusOma = yritysKansio() + QStringLiteral("perus.oma");
    // The user's own file by the name a letter not yet kept would have.
    const QString poissa = pdfKansio() + QStringLiteral("~tuloste-poissa.tmp");
    // A note of 5,070 characters, no name a folder can hold.
    const QString pitka = pdfKansio() + QStringLiteral("~tuloste-")
                          + QString(5070 - pdfKansio().size() - 16, u'x') + QStringLiteral(".valmis");
    // What each note names, and the file it stands for.
    const QList<std::pair<QString, QString>> nimetyt = {
        {ulkona, ulkona},
        {kortisto, kortisto},
        {ReskontraTietokanta, ReskontraTietokanta},
        {perusOma, perusOma},
        {pako, pako},
        {pdfKansio() + QDir(pdfKansio()).relativeFilePath(perusOma), perusOma},
        {linkki, kohde},
        {kansio, kansio},
        {nolla + QChar(0) + QStringLiteral(".valmis"), nolla},
        {pdfKansio() + QStringLiteral("~tuloste-poissa.valmis"), poissa},
        {pitka, pitka},
    };
    // A file as it stands: a link by its target, a folder, or its bytes.
    const auto tila = [](const QString& polku) {
        const QFileInfo f(polku);
        if (f.isSymLink())
            return QStringLiteral("linkki ") + f.symLinkTarget();
        if (f.isDir())
            return QStringLiteral("kansio");
        QFile tiedosto(polku);
        return tiedosto.open(QIODevice::ReadOnly) ? QString::fromLatin1(tiedosto.readAll().toHex())
                                                  : QStringLiteral("puuttuu");
    };
    for (const QString& tila0 : {QStringLiteral("kesken"), QStringLiteral("kirjattu")}) {
        SCOPED_TRACE(tila0.toStdString());
        kirjoitaTiedosto(ulkona, "muualla");
        kirjoitaTiedosto(kohde, "kohde");
        kirjoitaTiedosto(kortisto, "kortisto");
        kirjoitaTiedosto(pako, "pako");
        kirjoitaTiedosto(nolla, "nolla");
        kirjoitaTiedosto(poissa, "poissa");
        QFile::remove(linkki);
        ASSERT_TRUE(QFile::link(kohde, linkki));
        QDir().mkpath(kansio);
        // The program's own letter, kept and left as a kill leaves it.
        std::unique_ptr<printer::HeldPdf> pidetty;
        {
            const printer::PdfFilesHeld pito;
            p().Print(QStringLiteral("Kirje"));
            p().EndDoc();
            pidetty = p().takeHeldPdf();
        }
        ASSERT_TRUE(pidetty);
        pidetty->keep();
        const QString oma = pidetty->file();
        pidetty.reset();
        const QStringList ennen = QDir(pdfKansio()).entryList({QStringLiteral("tuloste-*.pdf")}, QDir::Files);

        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.CreateTableIfMissing(QStringLiteral("CREATE TABLE [Keskeneräiset tulosteet] (Tiedosto MEMO, "
                                                  "Työasema TEXT (255), Tila TEXT (255))"));
        QMap<QString, QString> alussa;
        for (const auto& [nimi, tiedosto] : nimetyt) {
            kanta.Execute(QStringLiteral("INSERT INTO [Keskeneräiset tulosteet] (Tiedosto, Työasema, Tila) "
                                         "VALUES (?, ?, ?)"),
                          {vb::Variant(nimi), vb::Variant(QSysInfo::machineHostName()), vb::Variant(tila0)});
            if (tiedosto != ReskontraTietokanta)
                alussa.insert(tiedosto, tila(tiedosto));
        }
        kanta.Execute(QStringLiteral("INSERT INTO [Keskeneräiset tulosteet] (Tiedosto, Työasema, Tila) VALUES (?, ?, ?)"),
                      {vb::Variant(oma), vb::Variant(QSysInfo::machineHostName()), vb::Variant(QStringLiteral("kirjattu"))});
        kanta.Close();

        se_PaneKirjatutTulosteetPaikalleen(jet::OpenDatabase(ReskontraTietokanta));

        for (auto i = alussa.cbegin(); i != alussa.cend(); ++i)
            EXPECT_EQ(tila(i.key()), i.value()) << i.key().toStdString();
        EXPECT_EQ(tila(kohde), QString::fromLatin1(QByteArray("kohde").toHex()));
        EXPECT_FALSE(QFile::exists(oma));
        const QStringList jalkeen = QDir(pdfKansio()).entryList({QStringLiteral("tuloste-*.pdf")}, QDir::Files);
        EXPECT_EQ(jalkeen.size(), ennen.size() + 1);
        jet::Database tarkistettava = jet::OpenDatabase(ReskontraTietokanta);
        EXPECT_EQ(testtuki::rivit(tarkistettava, QStringLiteral("Keskeneräiset tulosteet"), {QStringLiteral("Tiedosto")}),
                  QStringList());
        tarkistettava.Close();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

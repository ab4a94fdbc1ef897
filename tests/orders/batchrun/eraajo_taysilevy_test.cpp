// A save refused on a full disk, by each road that saves invoices: the
// engine rolls the transaction back by itself, and the program must stand
// as before the save. Once room is freed, the same program's next import
// and save are committed, and it holds neither the company's numbers nor
// the billing database's write lock. The program is a child that limits
// its own files' size; the test is another program on its company folder.

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/numbers/numerolukko.h"
#include "orders/collective/frmLaskutuslisa.h"
#include "orders/collective/kerailylaskutus.h"
#include "orders/serial/sarjalaskutus.h"
#include "orders/textimport/tuontitesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/lockfile.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/system/tyolukko.h"
#include "support/lapsiohjelma.h"
#include "support/raportit.h"
#include "support/tiedostokoko.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
#include <string>

using namespace kolvek;
using namespace testtuki;

namespace {

const char* const Lapsena = "KOLVEK_TAYSI_LEVY";
// The child's line once it has saved after the full disk: its company
// folder, billing database and number lock, tab-separated.
const char* const Valmis = "@tallennettu\t";

// The road that meets the full disk.
enum class Tie { Kirjoitettu, Tuonti, Sarja, Keraily };

void PrintTo(Tie t, std::ostream* os)
{
    const char* nimet[] = {"a save typed", "a text import", "a serial run", "a collective run"};
    *os << nimet[static_cast<int>(t)];
}

class TaysiLevy : public TuontiTesti, public ::testing::WithParamInterface<Tie> {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        se_KytkeSarjalaskutus();
        se_KytkeKerailylaskutus();
    }

    // An invoice of the card with one row of work, closed by a star.
    static QStringList tyolle(const QString& asiakasnumero)
    {
        return asiakas(asiakasnumero) + tyhjaAsiakas() + QStringList(3) +
               rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) +
               QStringList{QStringLiteral("*")};
    }

    // The program's part: the road on a disk with no room, then the import
    // and the save once there is; told to the test, and held until it has
    // looked.
    void ohjelmana()
    {
        lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"),
                    QStringLiteral("Oulu"));
        lisaaKortti(QStringLiteral("300"), QStringLiteral("Kolmas Oy"), QStringLiteral("Katu 3"),
                    QStringLiteral("Oulu"));
        lisaaTuote(QStringLiteral("1"), 10);
        valmistele(GetParam());
        {
            // No file of the program may grow past 32 KiB: the window's work
            // files are written as before, but the billing database's
            // journal has room for a few pages only, and the database's own
            // last pages cannot be written.
            const qint64 raja = 32768;
            ASSERT_LE(QFileInfo(TilapaisKansio + QStringLiteral("trividb.tmp")).size(), raja / 2);
            ASSERT_GT(QFileInfo(LaskutusTietokannanPolku).size(), 2 * raja);
            const TiedostokokoRaja taynna(raja);
            aja(GetParam());
        }
        EXPECT_EQ(laskut(), QStringList());
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        // Each save refused told in its own report, in the database layer's
        // words for the disk: one a customer of the serial run, which goes
        // on to the next.
        EXPECT_EQ(raportit.size(), GetParam() == Tie::Sarja ? 2 : 1);
        for (const Virheraportti& r : raportit) {
            EXPECT_TRUE(r.moduuli == QLatin1String("frmLasku") && r.rutiini.startsWith(QLatin1String("Tallenna")))
                << raporttirivi(r).toStdString();
            EXPECT_EQ(r.numero, 3043) << r.kuvaus.toStdString();
        }
        raportit.clear();

        // The typed invoice the disk refused is still in the window, unsaved:
        // the import asks first, and Ei leaves it so.
        if (GetParam() == Tie::Kirjoitettu)
            forms::seams::expectMessage(QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                                       "Tallennetaanko ennen poistumista?"),
                                        forms::vbNo);
        TuoLaskutTiedostosta(tiedosto(tyolle(QStringLiteral("100")) + tyolle(QStringLiteral("300"))));
        UusiLasku();
        TallennusTesti::asiakas(QStringLiteral("300"), QStringLiteral("Kolmas Oy"));
        TallennusTesti::rivi(QStringLiteral("1"), 1, 12.2);
        summat(12.2, 12.2);
        TallennusPeruttu = 0;
        TallennaLaskuNyt();
        EXPECT_EQ(TallennusPeruttu, 0);

        std::printf("\n%s%s\t%s\t%s\n", Valmis, qPrintable(yritysKansio()), qPrintable(LaskutusTietokannanPolku),
                    qPrintable(fe_Numerolukko()));
        std::fflush(stdout);
        std::string rivi;
        std::getline(std::cin, rivi);
    }

    void valmistele(Tie tie)
    {
        if (tie == Tie::Kirjoitettu) {
            UusiLasku();
            TallennusTesti::asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
            TallennusTesti::rivi(QStringLiteral("1"), 1, 12.2);
            summat(12.2, 12.2);
        } else if (tie == Tie::Tuonti) {
            tiedosto(tyolle(QStringLiteral("100")), QStringLiteral("taynna.txt"));
            forms::seams::expectMessage(
                QStringLiteral("Tiedoston rivillä 1 alkavaa laskua ei voitu tallentaa.\nYhtään laskua ei tuotu."));
        } else if (tie == Tie::Sarja) {
            const QString sarja = yritysKansio() + QStringLiteral("sarja.zoc");
            jet::Database k = jet::CreateDatabase(sarja, JetKieliasetus);
            k.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
            for (const char* numero : {"100", "300"})
                k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka, Maksuehto) VALUES (?, "
                                         "'Asiakas', 'Katu', '00100 HELSINKI', '1')"),
                          {QString::fromLatin1(numero)});
            k.Close();
            UusiLasku();
            TallennusTesti::rivi(QStringLiteral("1"), 2, 20);
            forms::seams::expectMessage(QStringLiteral("Kirjoita ensin lasku, jollainen tulostetaan joka "
                                                       "asiakkaalle. Aloitetaanko laskutus?"),
                                        forms::vbYes);
            forms::seams::nextFile(sarja);
            forms::seams::expectMessage(QStringLiteral("Yhtään laskua ei tallennettu."));
        } else if (tie == Tie::Keraily) {
            ASSERT_TRUE(LuoLahetetaulut());
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            for (const char* asiakas : {"100", "300"}) {
                const QString numero = QString::fromLatin1(asiakas).left(1);
                db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Istunto, Laskuntunniste, Päivämäärä, "
                                          "Asiakasnumero, Laskutusnimi, Loppusumma) VALUES ('vanha', ?, '1.3.2007', "
                                          "?, 'Nimi', 5)"),
                           {numero, QString::fromLatin1(asiakas)});
                db.Execute(QStringLiteral("INSERT INTO Laheterivit (Istunto, Laskuntunniste, Tuotenumero, Nimike, "
                                          "Määrä, [a-hinta], [yhteensä mk], [netto mk], [alv %], [alv mk], [brutto "
                                          "mk], [Järjestys]) VALUES ('vanha', ?, '1', 'r', 1, 5, 5, 4.1, 22, 0.9, 5, "
                                          "1)"),
                           {numero});
            }
            LuoLaskutuslisaApuTietokanta();
            se_IniKirjoita(LaskutuslisaAsetukset(), QString(), QStringLiteral("chkKaytetaan"), QStringLiteral("0"));
            forms::seams::setModalDriver(QStringLiteral("frmLaskutuslisa"), [](forms::Form& f) {
                static_cast<frmLaskutuslisa&>(f).cmdOK->press();
            });
            forms::seams::expectMessage(QStringLiteral("Luonko kaikista lähetteistä asiakaskohtaiset laskut "
                                                       "kovalevylle?"),
                                        forms::vbYes);
            forms::seams::expectMessage(QStringLiteral("Laskua ei tallennettu, joten keräilylaskutus keskeytettiin. "
                                                       "Sen lähetteet jäivät tallennetuiksi: 1."));
        }
    }

    void aja(Tie tie)
    {
        switch (tie) {
        case Tie::Kirjoitettu:
            TallennusPeruttu = 0;
            TallennaLaskuNyt();
            EXPECT_EQ(TallennusPeruttu, -1);
            break;
        case Tie::Tuonti:
            TuoLaskutTiedostosta(yritysKansio() + QStringLiteral("taynna.txt"));
            break;
        case Tie::Sarja:
            mnuSarjalaskuta(1);
            break;
        case Tie::Keraily:
            KerailylaskutaNyt();
            break;
        }
    }
};

// The road refuses its save on the full disk; once room is freed, the
// program imports two invoices and saves one typed: another program reads
// all three, takes the company's numbers and writes the billing database
// while the program still runs, and the counter is at the last number.
TEST_P(TaysiLevy, ASaveRefusedOnAFullDiskLeavesNothingHeldAndTheNextImportAndSaveAreCommitted)
{
    if (qEnvironmentVariableIsSet(Lapsena)) {
        ohjelmana();
        return;
    }
    const std::unique_ptr<QProcess> ohjelma =
        kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Lapsena), QStringLiteral("1")}});
    QByteArray tuloste;
    QStringList polut;
    const QDeadlineTimer loppu(120000);
    while (polut.isEmpty() && !loppu.hasExpired() && ohjelma->state() != QProcess::NotRunning) {
        ohjelma->waitForReadyRead(100);
        tuloste += ohjelma->readAll();
        const qsizetype alku = tuloste.indexOf(Valmis);
        const qsizetype rivinLoppu = alku < 0 ? -1 : tuloste.indexOf('\n', alku);
        if (rivinLoppu > alku)
            polut = QString::fromLocal8Bit(tuloste.mid(alku + qstrlen(Valmis), rivinLoppu - alku - qstrlen(Valmis)))
                        .split(u'\t');
    }
    ASSERT_EQ(polut.size(), 3) << tuloste.toStdString();
    const QString& kansio = polut[0];
    const QString& laskutus = polut[1];

    EXPECT_EQ(kyselynRivit(laskutus, QStringLiteral("SELECT Laskunnumero, Asiakasnumero FROM Laskuotsikot ORDER BY "
                                                    "Val(Laskunnumero)")),
              (QStringList{"1|100", "2|300", "3|300"}));
    EXPECT_EQ(fe_LueYksiRivi(kansio + QStringLiteral("lsno.oma")), QStringLiteral("3"));
    EXPECT_NE(fe_VaraaTyotiedosto(polut[2]), nullptr) << "the program holds the company's numbers";
    EXPECT_TRUE(toinenKirjoittaa(laskutus)) << "the program holds the billing database's write lock";
    jet::CloseAllDatabases();

    ohjelma->write("\n");
    ohjelma->closeWriteChannel();
    odotaLoppuun(*ohjelma);
}

std::string tienNimi(const ::testing::TestParamInfo<Tie>& i)
{
    static const char* const nimet[] = {"ASaveTyped", "ATextImport", "ASerialRun", "ACollectiveRun"};
    return nimet[static_cast<int>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Tiet, TaysiLevy, ::testing::Values(Tie::Kirjoitettu, Tie::Tuonti, Tie::Sarja, Tie::Keraily),
                         tienNimi);

} // namespace

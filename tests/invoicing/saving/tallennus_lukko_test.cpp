// A save while another workstation holds the billing database's write lock
// (a long ledger import, say): the user is told which file is held, the
// invoice stays in the window, and saving it again once the lock is let go
// stores it.

#include "invoicing/saving/tallennus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "support/lapsiohjelma.h"
#include "tallennustesti.h"

#include <QFileInfo>
#include <cstdio>

using namespace kolvek;
using namespace testtuki;

namespace {

const char* const Pitaja = "KOLVEK_LUKON_PITAJA";

class TallennusLukossa : public TallennusTesti {
protected:
    // The window's rows as "product/quantity", its header as the save reads
    // it.
    QStringList ikkunanRivit() const
    {
        QStringList t;
        jet::Recordset rs = lasku->datTuoterivit->Database().OpenRecordset(
            QStringLiteral("SELECT Tuotenumero, Määrä FROM Tuoterivit"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs(0).Value().toStringOr() + u'/' + rs(1).Value().toStringOr();
        return t;
    }
    QStringList otsikko() const
    {
        return {lasku->txtAsno->text(), LaskOsTiedot[0][1].toStringOr(), Ots1Tiedot[0][1].toStringOr(),
                Ots1Tiedot[3][1].toStringOr()};
    }
};

TEST_F(TallennusLukossa, ARefusedSaveKeepsTheInvoiceInTheWindowAndSavesOnceTheLockIsLetGo)
{
    // The other workstation: holds the write lock until its input ends.
    const QString pidettava = qEnvironmentVariable(Pitaja);
    if (!pidettava.isEmpty()) {
        jet::Database db = jet::OpenDatabase(pidettava);
        jet::Transaction tapahtuma(db);
        std::printf("lukossa\n");
        std::fflush(stdout);
        std::getchar();
        return;
    }

    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    for (const char* t : {"1", "2"})
        lisaaTuote(QString::fromLatin1(t), 10);
    rivi(QStringLiteral("1"), 1, 12.20);
    rivi(QStringLiteral("2"), 2, 24.40);
    summat(36.60, 36.60);
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("1"));
    Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
    LaskuaMuutettu = -1;
    const QStringList rivit = ikkunanRivit();
    const QStringList ots = otsikko();
    ASSERT_EQ(rivit.size(), 2);

    std::unique_ptr<QProcess> toinen =
        kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Pitaja), LaskutusTietokannanPolku}});
    QByteArray tuloste;
    while (!tuloste.contains("lukossa\n")) {
        ASSERT_TRUE(toinen->waitForReadyRead(120000)) << tuloste.toStdString();
        tuloste += toinen->readAll();
    }

    forms::seams::expectMessage(QStringLiteral("Taulua '") +
                                QFileInfo(LaskutusTietokannanPolku).canonicalFilePath() +
                                QStringLiteral("' ei voitu lukita: toinen käyttäjä käyttää sitä.\n\nLaskua ei "
                                               "tallennettu. Tallenna se uudelleen hetken kuluttua."));
    TallennaLaskuValikostaNyt();
    EXPECT_EQ(TallennusPeruttu, 0);
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
    EXPECT_EQ(ikkunanRivit(), rivit);
    EXPECT_EQ(otsikko(), ots);
    EXPECT_EQ(LaskuaMuutettu, -1);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    toinen->closeWriteChannel();
    odotaLoppuun(*toinen);

    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")).toStringOr(), "1");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Asiakasnumero FROM Laskuotsikot")).toStringOr(), "100");
    EXPECT_EQ(maara(QStringLiteral("Tuoterivit")), 2);
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 1);
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

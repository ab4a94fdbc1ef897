// Leaving a company as the program leaves it: back to the company list with
// every database of the company closed, whatever windows were opened, so
// that the list's repair tools work on its files; and the program's own
// exit and the change of company with each kind of child window open.

#include "uusiyritystesti.h"

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "shell/companies/frmYritykset.h"

#include <QDirIterator>
#include <QFile>

using namespace kolvek;

namespace {

class Yrityksenvaihto : public testtuki::UusiYritysTesti {
protected:
    // Every database file under the company folder.
    QStringList tietokannat() const
    {
        QStringList kannat;
        QDirIterator i(yritysKansio(), QDir::Files, QDirIterator::Subdirectories);
        while (i.hasNext()) {
            const QString polku = i.next();
            QFile f(polku);
            if (f.open(QIODevice::ReadOnly) && f.read(15) == "SQLite format 3")
                kannat << polku;
        }
        kannat.sort();
        return kannat;
    }
};

TEST_F(Yrityksenvaihto, BackInTheCompanyListEveryDatabaseOfTheCompanyIsClosedAndTheRepairToolsWorkOnIt)
{
    salliva();
    avaaYritys("l");
    laskuja(2);
    // Each window of invoice entry and of the ledger opened (among them the
    // stored-order list, opened and cancelled).
    QStringList loydetyt = kayKomennot(QStringLiteral("frmLasku"), [this] { tyovaiheeseen("l"); });
    tyovaiheeseen("r");
    loydetyt << kayKomennot(QStringLiteral("frmAvoimetLaskut"), [this] { tyovaiheeseen("r"); });
    EXPECT_EQ(loydetyt, QStringList());
    raportit.clear();

    auto* reskontra = static_cast<frmAvoimetLaskut*>(forms::findForm(QStringLiteral("frmAvoimetLaskut")));
    ASSERT_NE(reskontra, nullptr);
    reskontra->mnuYritysVaihdaYritys->choose();
    auto* luettelo = static_cast<frmYritykset*>(forms::findForm(QStringLiteral("frmYritykset")));
    ASSERT_NE(luettelo, nullptr);
    EXPECT_TRUE(luettelo->visible());

    const QStringList kannat = tietokannat();
    for (const char* nimi : {"Testi.zeb", "asiakas.zoc", "tuote.zup", "aikleima.oma", "vamuutos.log"})
        EXPECT_TRUE(kannat.contains(yritysKansio() + QString::fromLatin1(nimi))) << nimi;
    for (const QString& kanta : kannat)
        EXPECT_FALSE(jet::IsDatabaseOpen(kanta)) << kanta.toStdString();

    const auto laskujenMaara = [this] {
        jet::Recordset rs = jet::OpenDatabase(laskutuskanta())
                                .OpenRecordset(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"), jet::dbOpenSnapshot);
        const double n = rs(0).Value().toDoubleOr(-1);
        rs.Close();
        return n;
    };
    const double laskut = laskujenMaara();

    // Each compacted through the list's own menu, the billing database
    // repaired by each tool that works on it in place.
    sallivaPois();
    for (const QString& kanta : kannat) {
        SCOPED_TRACE(kanta.toStdString());
        forms::seams::nextFile(kanta);
        luettelo->mnuTiedostoTiivista->choose();
        EXPECT_TRUE(raportit.isEmpty());
    }
    forms::seams::nextFile(laskutuskanta());
    luettelo->mnuTaydennaLaskuntunnisteet->choose();
    forms::seams::nextFile(laskutuskanta());
    luettelo->mnuTiedostoKorjaaTunnisteet->choose();
    EXPECT_TRUE(raportit.isEmpty());
    // The repairs kept the invoices.
    EXPECT_EQ(laskujenMaara(), laskut);
}

} // namespace

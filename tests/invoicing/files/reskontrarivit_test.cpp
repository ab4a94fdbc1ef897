// The ledger rows written for stored documents that have none, through the
// invoice window's File menu, on a real billing database and the real save.

#include "invoicing/files/reskontrarivit.h"

#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"

#include <QAction>
#include <QMenu>

using namespace kolvek;
using namespace testtuki;

namespace {

class Reskontrarivit : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        // Until the old-invoice loader is wired here: the header's number,
        // date, customer, type and total put into the window as a loaded
        // correction, which is what the ledger row is written from.
        LataaKorjattavaksi.aseta([this](const QString& tunniste) {
            jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                    .OpenRecordset(QStringLiteral("SELECT Laskunnumero, Päivämäärä, Asiakasnumero, "
                                                                  "Loppusumma FROM Laskuotsikot WHERE Laskuntunniste = ?"),
                                                   {vb::Variant(tunniste)}, jet::dbOpenSnapshot);
            const QString numero = rs(0).Value().toStringOr();
            lasku->valitseTyyppinappi(numero.endsWith(u'K') ? QStringLiteral("kuitti") : QStringLiteral("lasku"));
            Ots1Tiedot[0][1] = vb::Variant(numero);
            Ots1Tiedot[1][1] = rs(1).Value();
            lasku->txtAsno->setText(rs(2).Value().toStringOr());
            SummaTiedot[5][1] = vb::Variant(fe_RahamaaraLuvusta(rs(3).Value().toDoubleOr(0)));
            MuokataanTallennettua = -1;
            LaskuaMuutettu = 0;
            ladatut << tunniste;
        });
    }

    void otsikko(const QString& tunniste, const QString& numero, const QString& pvm, double summa)
    {
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, "
                                    "Asiakasnumero, Loppusumma) VALUES (?, ?, ?, '100', ?)"),
                     {tunniste, numero, pvm, summa});
    }

    QStringList reskontra()
    {
        QStringList t;
        jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                .OpenRecordset(QStringLiteral("SELECT Laskuntunniste, Reskontratunniste, Tila, "
                                                              "Laskunnumero, [Laskun pvm], [Laskutettu mk], "
                                                              "[Avoinna mk] FROM Reskontra ORDER BY Laskuntunniste"),
                                               jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (int i = 0; i < 7; ++i)
                r << rs(i).Value().toStringOr();
            t << r.join(u'|');
        }
        return t;
    }

    QStringList ladatut;
};

} // namespace

TEST_F(Reskontrarivit, OnlyTheDocumentsWithoutALedgerRowGetOneAndTheWindowEndsOnANewDocument)
{
    otsikko(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("1.3.2007"), 10);
    otsikko(QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("2.3.2007"), 73.2);
    otsikko(QStringLiteral("3"), QStringLiteral("8K"), QStringLiteral("3.3.2007"), 5.5);
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Laskunnumero) "
                                "VALUES ('1', '4', '1', '6')"));
    LaskuaMuutettu = -1;
    forms::seams::expectMessage(
        QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?"),
        forms::vbNo);

    lasku->mnuLuoPuuttuvatReskontrarivit->choose();

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(ladatut, QStringList({"1", "2", "3"}));
    EXPECT_EQ(reskontra(), QStringList({"1|4|1|6|||", "2|5|1|7|2.3.2007|73,2|73,2", "3|6|5|8K|3.3.2007|5,5|0"}));
    EXPECT_EQ(lasku->caption(), "Laskuri = 3 / 3");
    // UusiLasku has left an empty new document.
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_TRUE(lasku->txtAsno->text().isEmpty());
}

TEST_F(Reskontrarivit, TheEntryStandsInTheInvoiceWindowsFileMenu)
{
    EXPECT_EQ(lasku->mnuLuoPuuttuvatReskontrarivit->parentItem(), lasku->mnuTiedosto);
    EXPECT_EQ(lasku->mnuLuoPuuttuvatReskontrarivit->caption(), "Luo puuttuvat &reskontrarivit");
    // A picture of the menu for a look by eye, when asked for.
    const QString kuvat = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
    if (!kuvat.isEmpty()) {
        QMenu* valikko = lasku->mnuTiedosto->action()->menu<QMenu*>();
        ASSERT_NE(valikko, nullptr);
        valikko->adjustSize();
        EXPECT_TRUE(valikko->grab().save(kuvat + QStringLiteral("/tiedostovalikko.png")));
    }
}

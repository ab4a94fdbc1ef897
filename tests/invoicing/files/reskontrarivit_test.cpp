// The ledger rows written for stored documents that have none, through the
// invoice window's File menu, on a real billing database and the real save.

#include "invoicing/files/reskontrarivit.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/oldinvoices/vanhalasku.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <sqlite3.h>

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

    // A stored row of one item: net `netto`, VAT `alv` %.
    void tallennettuRivi(const QString& tunniste, const QString& numero, double netto, double alv)
    {
        const double vero = KaksDes(netto * alv / 100);
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Tuotenumero, Nimike, Määrä, "
                                    "[a-hinta], [yhteensä mk], [ale %], [ale mk], [netto mk], [alv %], [alv mk], "
                                    "[brutto mk]) VALUES (?, ?, '1', 'Rivi', 1, ?, ?, 0, 0, ?, ?, ?, ?)"),
                     {tunniste, numero, netto, netto, netto, alv, vero, KaksDes(netto + vero)});
    }

    // Three stored documents: "6" with its ledger row, "7" and the receipt
    // "8K" without; with `rivein` their rows too, as the real loader reads
    // the total from them.
    void kolmeAsiakirjaa(bool rivein = false)
    {
        if (rivein) {
            tallennettuRivi(QStringLiteral("1"), QStringLiteral("6"), 10, 0);
            tallennettuRivi(QStringLiteral("2"), QStringLiteral("7"), 60, 22);
            tallennettuRivi(QStringLiteral("3"), QStringLiteral("8K"), 5.5, 0);
        }
        otsikko(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("1.3.2007"), 10);
        otsikko(QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("2.3.2007"), 73.2);
        otsikko(QStringLiteral("3"), QStringLiteral("8K"), QStringLiteral("3.3.2007"), 5.5);
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Laskunnumero) "
                                    "VALUES ('1', '4', '1', '6')"));
    }

    // Ends every row insert into the window's work table with an error.
    static void estaRivikopio()
    {
        sqlite3* h = nullptr;
        const QString polku = TilapaisKansio + QStringLiteral("trividb.tmp");
        ASSERT_EQ(sqlite3_open(QFile::encodeName(polku).constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, "CREATE TRIGGER esto BEFORE INSERT ON Tuoterivit BEGIN SELECT RAISE(ABORT, 'esto'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }

    QStringList ladatut;
};

} // namespace

TEST_F(Reskontrarivit, OnlyTheDocumentsWithoutALedgerRowGetOneAndTheWindowEndsOnANewDocument)
{
    kolmeAsiakirjaa();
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

// The old-invoice loader itself: each document comes with its stored number
// and date, and nothing is asked per document.
TEST_F(Reskontrarivit, TheOldInvoiceLoaderBringsEachDocumentWithItsStoredNumberAndDateWithoutAsking)
{
    LataaKorjattavaksi.aseta(&LataaKorjattavaksiNyt);
    kolmeAsiakirjaa(true);
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("99"));
    LaskuaMuutettu = 0;

    lasku->mnuLuoPuuttuvatReskontrarivit->choose();

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(reskontra(), QStringList({"1|4|1|6|||", "2|5|1|7|2.3.2007|73,2|73,2", "3|6|5|8K|3.3.2007|5,5|0"}));
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_TRUE(lasku->txtAsno->text().isEmpty());
}

// A load that fails is reported once and ends the run: no ledger row is
// written from a window the document never fully reached.
TEST_F(Reskontrarivit, ALoadThatFailsEndsTheRunWithoutWritingALedgerRow)
{
    LataaKorjattavaksi.aseta(&LataaKorjattavaksiNyt);
    kolmeAsiakirjaa(true);
    LuoTuoteriviApuTietokantaNyt();
    estaRivikopio();
    LaskuaMuutettu = 0;

    lasku->mnuLuoPuuttuvatReskontrarivit->choose();

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit[0]), "5006|LsTiedosto|PohjaksiVanhaLasku");
    raportit.clear();
    EXPECT_EQ(reskontra(), QStringList({"1|4|1|6|||"}));
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_TRUE(lasku->txtAsno->text().isEmpty()) << "the run ends on a new document";
}


// A document an older import left without an identifier, with a ledger row
// whose identifiers are gone too: its rows cannot be told from another's,
// so the run passes it over and writes the others' rows, numbered on past
// the largest ledger identifier.
TEST_F(Reskontrarivit, ADocumentWithoutAnIdentifierIsPassedOverAndTheOthersGetTheirRows)
{
    LataaKorjattavaksi.aseta(&LataaKorjattavaksiNyt);
    kolmeAsiakirjaa(true);
    otsikko(QString(), QStringLiteral("9"), QStringLiteral("4.3.2007"), 12.2);
    tallennettuRivi(QString(), QStringLiteral("9"), 10, 22);
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    db.Execute(QStringLiteral("INSERT INTO Reskontra (Tila, Laskunnumero) VALUES ('1', '9')"));
    for (const char* taulu : {"Laskuotsikot", "Tuoterivit"})
        db.Execute(QStringLiteral("UPDATE [%1] SET Laskuntunniste = Null WHERE Laskunnumero = '9'")
                       .arg(QString::fromLatin1(taulu)));
    db.Close();
    LaskuaMuutettu = 0;

    lasku->mnuLuoPuuttuvatReskontrarivit->choose();

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(reskontra(), QStringList({"||1|9|||", "1|4|1|6|||", "2|5|1|7|2.3.2007|73,2|73,2",
                                        "3|6|5|8K|3.3.2007|5,5|0"}));
    EXPECT_EQ(lasku->caption(), "Laskuri = 3 / 3");
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_TRUE(lasku->txtAsno->text().isEmpty());
}

// "&Poista koko lasku..." of the ledger: a saved invoice taken from the four
// tables and off the customer's and products' counters in one go, an
// advance row alone, and a failure halfway leaving everything as it was.

#include "invoicing/deleting/laskunpoisto.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "ledger/maintenance/rsmuokkaa.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "shared/state/koukut.h"

using namespace kolvek;
using namespace testtuki;

namespace {

// Two invoices are saved through the real saving code, and the state of tables and counters is
// stored after each. Deleting the second must bring back the state after the first, and a refused
// or failed deletion must leave the state after both.
class RsPoistaLasku : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        // The ledger is pointed at the invoicing database, so the invoice's four tables are in one
        // file. The path is known only after the base class has set itself up.
        ReskontraTietokanta = LaskutusTietokannanPolku;
        se_KytkeRsMuokkaa();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
        lisaaTuote(QStringLiteral("2"), 10);
        // Both invoices use product 1 but only the first uses product 2, so taking off the wrong
        // invoice's rows would show in the products' counters.
        tallenna(QStringLiteral("1"), {{QStringLiteral("1"), 2, 24.4}, {QStringLiteral("2"), 1, 12.2}});
        ensimmaisenJalkeen = tila();
        tallenna(QStringLiteral("2"), {{QStringLiteral("1"), 3, 36.6}});
        kahdenJalkeen = tila();
        // The identifiers are given in saving, so they are read back from the tables by invoice
        // number.
        toinen = lasku_(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = '2'")).toStringOr();
        toisenRivi = lasku_(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE Laskuntunniste = '") + toinen
                            + u'\'')
                         .toStringOr();
    }
    void TearDown() override
    {
        // Taken off here too, so that a listener set by one test does not make a deletion in the
        // next one fail.
        se_AsetaPoistonVaiheKuuntelija({});
        TallennusTesti::TearDown();
    }

    void tallenna(const QString& numero, const QList<Tallennettava>& rivit) { tallennaVirranLasku(numero, rivit); }
    QStringList tila() const { return poistonTila(); }

    void ennakko(const char* tunniste)
    {
        // Every advance has the same Laskuntunniste '0', so only Reskontratunniste tells one
        // advance from another.
        jet::OpenDatabase(ReskontraTietokanta)
            .Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Laskuntunniste, Laskunnumero, Tila, "
                                    "[Avoinna mk]) VALUES (?, '0', 'ENSU', '7', -150)"),
                     {QString::fromLatin1(tunniste)});
    }

    QStringList ennakot() const
    {
        QStringList t;
        jet::Recordset rs = jet::OpenDatabase(ReskontraTietokanta)
                                .OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra "
                                                              "WHERE Laskuntunniste = '0'"),
                                               jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs(0).Value().toStringOr();
        return t;
    }

    // What poistonTila gave after the first invoice and after both, the two states the tests
    // compare with.
    QStringList ensimmaisenJalkeen, kahdenJalkeen;
    // The second invoice's Laskuntunniste and the Reskontratunniste of its ledger row, the pair
    // that PoistaLasku takes.
    QString toinen, toisenRivi;
};

TEST_F(RsPoistaLasku, AnInvoiceLeavesAllFourTablesAndItsCounters)
{
    ASSERT_FALSE(toinen.isEmpty());
    ASSERT_TRUE(PoistaLasku(vb::Variant(toinen), vb::Variant(toisenRivi)));
    // One comparison covers the tables and the counters: all of it must be as if invoice 2 had
    // never been saved.
    EXPECT_EQ(tila(), ensimmaisenJalkeen);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")).toStringOr(), "1");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Kirjaamattomat")).toStringOr(), "0");
    EXPECT_TRUE(raportit.isEmpty());
}

// An invoice row whose identifier is not the invoice's own (the other
// invoice carries it too, or it is a number no search hands out) would
// take another invoice's rows with it: it is told, and nothing is deleted.
TEST_F(RsPoistaLasku, AnInvoiceWithoutAnIdentifierOfItsOwnIsToldAndNothingIsDeleted)
{
    const QString ensimmainen =
        lasku_(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = '1'")).toStringOr();
    // First invoice 2 gets the identifier of invoice 1, then the number "1E+25". The rows are
    // found by invoice number, so the second round works on rows the first has already changed.
    for (const QString& tunniste : {ensimmainen, QStringLiteral("1E+25")}) {
        SCOPED_TRACE(tunniste.toStdString());
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            jet::OpenDatabase(ReskontraTietokanta)
                .Execute(QStringLiteral("UPDATE [%1] SET Laskuntunniste = ? WHERE Laskunnumero = '2'")
                             .arg(QString::fromLatin1(taulu)),
                         {tunniste});
        forms::seams::expectMessage(QStringLiteral("Laskulla 2 ei ole omaa laskuntunnistetta, joten sitä ei voi poistaa. "
                                                   "Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet."));
        // The result is true although nothing was deleted: telling the user counts as handled, not
        // as a failure, and no report is made.
        ASSERT_TRUE(PoistaLasku(vb::Variant(tunniste), vb::Variant(toisenRivi)));
        // An empty queue shows that the message really came up.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(tila(), kahdenJalkeen);
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot")).toStringOr(), "2");
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Reskontra")).toStringOr(), "2");
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RsPoistaLasku, AnAdvanceRowGoesAloneAndTheOtherAdvancesStay)
{
    ennakko("900");
    ennakko("901");
    // The identifier '0' fits both advances, so deleting by it would take 900 along with 901. The
    // row identifier has to decide.
    PoistaLaskuNyt(vb::Variant(QStringLiteral("0")), vb::Variant(QStringLiteral("901")));
    EXPECT_EQ(ennakot(), QStringList{"900"});
    // Only the fourth entry differs: Reskontra holds the two invoices' rows and the advance 900,
    // three in all.
    EXPECT_EQ(tila(), kahdenJalkeen.mid(0, 3) + QStringList{QStringLiteral("Reskontra=3")} + kahdenJalkeen.mid(4));
}

// The four deletions are one transaction and the counters are taken off
// only after it: a failure between two deletions changes nothing at all.
TEST_F(RsPoistaLasku, AFailureBetweenTheDeletionsLeavesTheInvoiceAndTheCounters)
{
    // The listener is called with a table's name during the deletion, and raising an error there
    // stops it partway through the four tables.
    se_AsetaPoistonVaiheKuuntelija([](const QString& vaihe) {
        if (vaihe == QLatin1String("ALV-erittely"))
            vb::raise(3022);
    });
    PoistaLaskuNyt(vb::Variant(toinen), vb::Variant(toisenRivi));
    EXPECT_EQ(tila(), kahdenJalkeen);
    ASSERT_EQ(raportit.size(), 1);
    // The report carries 9604 and PoistaLasku, not the 3022 that was raised, and the error does
    // not reach the caller.
    EXPECT_EQ(raporttirivi(raportit.front()), "9604|RsMuokkaa|PoistaLasku");
}

} // namespace

// The roads that bring a stored document's customer into the entry window,
// and the typed look-up, move the customer pick list to its number. A
// customer without a card leaves the list on no card: the card-tied
// fields read from it afterwards are empty, never the fields of the card
// it stood on before (the card file's first).

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/header/asiakashaku.h"
#include "invoicing/oldinvoices/vanhalasku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/saving/tallennustesti.h"
#include "orders/handover/movrasta.h"
#include "orders/opening/pohjaksi.h"
#include "platform/forms/seams.h"
#include "support/raportit.h"

#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

// Fixture with two customer cards whose name, discount and payment term all differ, so that a
// field read from the wrong card shows up in the comparison.
class KortitonAsiakas : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkeAsiakashaku();
        se_KytkePoimintalistat();
        jet::Database a = jet::OpenDatabase(asiakaskortisto());
        a.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('2', '30 vrk netto')"));
        // Card 2001 is the one the list stands on after a re-read, which the first test asserts
        // before each road. Its payment term 2 against the 1 of card 1004 tells the two apart.
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Alennus, Maksuehto) VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("2001"), QStringLiteral("Ensimmäinen Oy"), 10.0, QStringLiteral("2")});
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Alennus, Maksuehto) VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("1004"), QStringLiteral("Neljäs Oy"), 7.5, QStringLiteral("1")});
        a.Close();
        ASSERT_TRUE(LuoTilaustaulut());
        ASSERT_TRUE(LuoLahetetaulut());
    }

    // A stored document of the customer, identifier and number `numero`.
    static void tallennettu(const QString& taulu, const QString& numero, const QString& asiakas)
    {
        // Only invoices have a number column, so the column, its placeholder and a third bound
        // value are added together. For invoice 5 of customer 1004 the values are 5, 5, 1004; for
        // an order they are 5, 1004. The stored name and terms match neither card, so they cannot
        // pass for card fields.
        const bool lasku = taulu == QLatin1String("Laskuotsikot");
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, %2Päivämäärä, Asiakasnumero, "
                                    "Laskutusnimi, Maksuehto, Loppusumma) VALUES ('28.2.2007 9:00:00', ?, %3"
                                    "'20.2.2007', ?, 'Nimi', '7 vrk netto', 0)")
                         .arg(taulu, lasku ? QStringLiteral("Laskunnumero, ") : QString(),
                              lasku ? QStringLiteral("?, ") : QString()),
                     lasku ? QList<vb::Variant>{numero, numero, asiakas} : QList<vb::Variant>{numero, asiakas});
    }
};

// One road into the window. The function gets the customer number, stores a document if the road
// needs one, and opens it.
struct Tie {
    const char* nimi;
    std::function<void(const QString& asiakas)> aja;
};

TEST_F(KortitonAsiakas, EveryRoadLeavesTheListOnTheCustomersCardOrOnNoCard)
{
    // Shared by the lambdas through the reference capture and raised before each insert, so no two
    // documents of the test get the same identifier.
    int n = 0;
    const Tie tiet[] = {
        {"order", [&](const QString& a) {
             tallennettu(QStringLiteral("Tilausotsikot"), QString::number(++n), a);
             PohjaksiTilaus(QString::number(n), 0);
         }},
        {"delivery note", [&](const QString& a) {
             tallennettu(QStringLiteral("Laheteotsikot"), QString::number(++n), a);
             PohjaksiLahete(QString::number(n), 0);
         }},
        {"handed-over note", [&](const QString& a) {
             // This road is given a file and no note number, so the notes of earlier passes are
             // removed and the new one is the only one there. The billing database itself serves
             // as the file.
             jet::OpenDatabase(LaskutusTietokannanPolku).Execute(QStringLiteral("DELETE * FROM Laheteotsikot"));
             tallennettu(QStringLiteral("Laheteotsikot"), QString::number(++n), a);
             PohjaksiLaheteMovrasta(LaskutusTietokannanPolku);
         }},
        {"old invoice", [&](const QString& a) {
             tallennettu(QStringLiteral("Laskuotsikot"), QString::number(++n), a);
             PohjaksiVanhaLasku(QString::number(n), 0);
         }},
        {"typed number", [&](const QString& a) {
             lasku->txtAsno->setText(a);
             HaeLaskutusasiakas();
         }},
    };
    const struct {
        const char* asiakas;
        // An empty name marks a customer without a card: 1003 has a number but no card, the last
        // has no number at all. The checks below derive the expected term and end of list from it.
        const char* nimi;
    } asiakkaat[] = {{"1003", ""}, {"1004", "Neljäs Oy"}, {"", ""}};
    for (const Tie& tie : tiet) {
        for (const auto& a : asiakkaat) {
            SCOPED_TRACE(std::string(tie.nimi) + " of customer '" + a.asiakas + "'");
            UusiLasku();
            // As every road's re-read of the list leaves it: on the first card.
            UudistaAsiakkaatIkkuna();
            ASSERT_EQ(fe_AsiakkaanKentta(QStringLiteral("Nimi")), "Ensimmäinen Oy");

            tie.aja(QString::fromUtf8(a.asiakas));

            // The number stays in the window even when no card has it; only the fields read from
            // the card become empty.
            EXPECT_EQ(lasku->txtAsno->text(), QString::fromUtf8(a.asiakas));
            EXPECT_EQ(fe_AsiakkaanKentta(QStringLiteral("Nimi")), QString::fromUtf8(a.nimi));
            EXPECT_EQ(fe_AsiakkaanKentta(QStringLiteral("Maksuehto")), *a.nimi ? "1" : "");
            EXPECT_EQ(forms::get<frmAsiakas>().datAsiakas->Recordset().Eof(), !*a.nimi);
            for (const Virheraportti& r : raportit)
                ADD_FAILURE() << raporttirivi(r).toStdString();
            raportit.clear();
        }
    }
}

TEST_F(KortitonAsiakas, TheListMovesToTheCardOfTheNumberOrToNoCard)
{
    // One recordset serves all the cases, so each search starts where the last one left it. That
    // is why 2001 comes after two misses: it must be found from the end of the list too.
    const jet::Recordset lista = [] {
        UudistaAsiakkaatIkkuna();
        return forms::get<frmAsiakas>().datAsiakas->Recordset();
    }();
    const struct {
        const char* numero;
        const char* kentta;
        bool loytyy;
    } tapaukset[] = {
        {"1004", "Numero", true}, {"1003", "Numero", false}, {"", "Numero", false},
        {"2001", "Numero", true}, {"Neljäs Oy", "Nimi", true}, {"Viides Oy", "Nimi", false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.numero);
        EXPECT_EQ(PoimintalistaKortille(lista, QString::fromUtf8(t.numero), QString::fromUtf8(t.kentta)), t.loytyy);
        // The result and the position have to agree: true with a current card, false at the end of
        // the list.
        EXPECT_EQ(lista.Eof(), !t.loytyy);
        // At the end of the list there is no current record to read a field from.
        if (t.loytyy) {
            EXPECT_EQ(lista(QString::fromUtf8(t.kentta)).Value().toStringOr(), QString::fromUtf8(t.numero));
        }
    }
    // A default-made recordset must give false instead of an error. The field name is left out
    // here, so the default is used.
    EXPECT_FALSE(PoimintalistaKortille(jet::Recordset(), QStringLiteral("1004"))) << "a list not open";
    jet::OpenDatabase(asiakaskortisto()).Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
    // The list is read again after the delete and its recordset fetched anew, so that the search
    // meets a list without a single card.
    UudistaAsiakkaatIkkuna();
    EXPECT_FALSE(PoimintalistaKortille(forms::get<frmAsiakas>().datAsiakas->Recordset(), QStringLiteral("1004")))
        << "an empty list";
    // None of the misses above, nor the closed and the empty list, may have raised an error report
    // on the way.
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

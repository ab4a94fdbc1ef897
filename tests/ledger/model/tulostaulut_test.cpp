// The views' result tables read back through their definitions, and the
// fill statement that selects each ledger column under its "z" name.

#include "ledger/model/tulostaulut.h"

#include "invoicing/database/laskutuskanta.h"
#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "support/laskutuskantatesti.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

// Adds nothing to the base class; it exists so that the tests below form a suite of their own.
class Tulostaulut : public testtuki::OhjelmaTesti {};

TEST_F(Tulostaulut, EveryLayoutHasItsColumnsAndTypesInOrder)
{
    // The mark that the structure text puts before zYlipäiviä. The same constant is stripped again
    // for the comparison of plain names, so the two checks cannot drift apart.
    const QString pitka = QStringLiteral("?4/4 ");
    const struct {
        Tulosasettelu asettelu;
        // Expected structure: the column names in table order joined by ";", with "#" before each
        // mk column.
        QString rakenne;
    } tapaukset[] = {
        {Tulosasettelu::Avoimet,
         QStringLiteral("zLaskuntunniste;zReskontratunniste;zAsiakkaan nimi;zAsiakasnumero;zLaskunnumero;zLaskun pvm;"
                        "zEräpäivä;#zLaskutettu mk;#zAvoinna mk;")
             + pitka + QStringLiteral("zYlipäiviä")},
        {Tulosasettelu::Eraantyneet,
         QStringLiteral("zLaskuntunniste;zReskontratunniste;zAsiakkaan nimi;zAsiakasnumero;zLaskunnumero;zEräpäivä;"
                        "#zLaskutettu mk;#zAvoinna mk;")
             + pitka + QStringLiteral("zYlipäiviä;zPeritty kertaa;zViimeisin perintäpäivä")},
        {Tulosasettelu::Maksetut,
         QStringLiteral("zLaskuntunniste;zReskontratunniste;zAsiakkaan nimi;zAsiakasnumero;zLaskunnumero;zEräpäivä;"
                        "#zLaskutettu mk;zMaksupäivä;#zSuoritusta mk;#zYlikorkoa mk;#zAvoinna mk;")
             + pitka + QStringLiteral("zYlipäiviä;#zKorko mk")},
        {Tulosasettelu::AvoimetPerPvm,
         QStringLiteral("zTila;zLaskuntunniste;zReskontratunniste;zAsiakkaan nimi;zAsiakasnumero;zLaskunnumero;"
                        "zLaskun pvm;zEräpäivä;#zLaskutettu mk;#zAvoinna mk;zMaksupäivä;#zMaksu mk;#zKassaAle mk")},
        {Tulosasettelu::Suoritukset,
         QStringLiteral("zReskontratunniste;zTositenumero;zLaskunnumero;zAsiakkaan nimi;#zLaskutettu mk;zMaksupäivä;"
                        "#zMaksettu mk;#zSuoritusta mk;#zYlikorkoa mk;#zKassa-alea mk;zKpTili")},
    };
    jet::Database kanta = jet::CreateDatabase(tilapaisKansio() + QStringLiteral("tulos.tmp"), JetKieliasetus);
    int n = 0;
    for (const auto& t : tapaukset) {
        // All layouts go into one database, so each needs its own table name, T0 to T4.
        const QString taulu = QStringLiteral("T") + QString::number(n++);
        LuoTulostaulu(kanta, t.asettelu, taulu);
        EXPECT_EQ(testtuki::rakenne(kanta, taulu), t.rakenne);
        // The names alone are the structure without its marks: "#zAvoinna mk" becomes "zAvoinna
        // mk". The text is copied first because remove() edits in place and the case is const.
        // Layouts without zYlipäiviä pass through the second remove() unchanged.
        EXPECT_EQ(TulostaulunSarakkeet(t.asettelu).join(u';'), QString(t.rakenne).remove(u'#').remove(pitka));
    }
    kanta.Close();
}

TEST_F(Tulostaulut, FillSelectsTheLedgerColumnsOfAnotherDatabase)
{
    // The apostrophe and the space are deliberate: this path is built into the text of the fill
    // statement, where an unescaped apostrophe could end a quoted string.
    const QString reskontra = yritysKansio() + QStringLiteral("O'Hara 2025.zeb");
    ASSERT_TRUE(LuoSaveTietokantaNyt(reskontra));
    jet::Database lahde = jet::OpenDatabase(reskontra);
    lahde.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Tila, [Monesko karhu], Karhupäivä, "
                                 "[Avoinna mk]) VALUES ('5', '1', '2', '3.3.2025', 12.5)"));
    lahde.Close();
    jet::Database kanta = jet::CreateDatabase(tilapaisKansio() + QStringLiteral("tulos.tmp"), JetKieliasetus);
    LuoTulostaulu(kanta, Tulosasettelu::Eraantyneet, QStringLiteral("Avoimet laskut"));
    // The condition is appended with no separator, so the fill text must end ready for a WHERE. It
    // filters on the ledger's own Tila, a column this layout does not even have.
    kanta.Execute(TulostaulunTaytto(Tulosasettelu::Eraantyneet, QStringLiteral("Avoimet laskut"), reskontra)
                  + QStringLiteral("WHERE Tila = '1'"));
    // [Monesko karhu] arrives as zPeritty kertaa and Karhupäivä as zViimeisin perintäpäivä, so the
    // names are mapped and not merely prefixed. zYlipäiviä stays Null after the fill.
    EXPECT_EQ(testtuki::rivit(kanta, QStringLiteral("Avoimet laskut"),
                              {QStringLiteral("zReskontratunniste"), QStringLiteral("#zAvoinna mk"),
                               QStringLiteral("zYlipäiviä"), QStringLiteral("zPeritty kertaa"),
                               QStringLiteral("zViimeisin perintäpäivä")}),
              QStringList{QStringLiteral("5|12,5|Null|2|3.3.2025")});
    kanta.Close();
}

} // namespace

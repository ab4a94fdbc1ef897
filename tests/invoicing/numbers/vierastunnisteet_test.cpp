// A billing database into which another program wrote an identifier the
// program could not have handed out: invoice entry still saves, each
// invoice under the next identifier of its own.

#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"

using namespace kolvek;
using namespace testtuki;

namespace {

class VierasTunniste : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
    }
};

} // namespace

TEST_F(VierasTunniste, AnInvoiceIsSavedPastAnIdentifierTheProgramCouldNotHaveWritten)
{
    const char* const vieraat[] = {"9999999999999999999999999", "1E+25", "9007199254740993"};
    int numero = 0, tunniste = 0;
    for (const char* vieras : vieraat) {
        SCOPED_TRACE(vieras);
        // The other program's invoice takes the next number, as a save would.
        const QString vieraanNumero = QString::number(++numero);
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely"})
            db.Execute(QStringLiteral("INSERT INTO [%1] (Laskuntunniste, Laskunnumero) VALUES (?, ?)")
                           .arg(QString::fromLatin1(taulu)),
                       {QString::fromLatin1(vieras), vieraanNumero});
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero) "
                                  "VALUES (?, ?, ?)"),
                   {QString::fromLatin1(vieras), QString::fromLatin1(vieras), vieraanNumero});
        db.Close();
        for (int i = 0; i < 2; ++i) {
            const QString oma = QString::number(++numero);
            tallennaVirranLasku(oma, {{QStringLiteral("1"), 1, 12.2}});
            ++tunniste;
            EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = '") + oma
                             + u'\'')
                          .toStringOr(),
                      QString::number(tunniste));
            EXPECT_EQ(lasku_(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE Laskunnumero = '") + oma
                             + u'\'')
                          .toStringOr(),
                      QString::number(tunniste));
        }
        EXPECT_TRUE(raportit.isEmpty());
    }
}

// The batch print's range dialog: the numbers of the latest document date
// proposed, the options handed to the caller.

#include "invoicing/options/frmEraAjo.h"

#include "invoicing/options/valintatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/jet/database.h"

using namespace kolvek;

namespace {

// Stores bare document headers for the range dialog to search. Each test adds its headers first,
// because the proposed numbers are read when the dialog opens, and then drives `KysyEraAjo` to OK
// or Cancel.
class EraAjo : public testtuki::ValintaTesti {
protected:
    // The number doubles as the identifier, so a test must not add the same one twice if it needs
    // distinct documents. The date is given as day.month.year text.
    void lisaa(const char* numero, const char* paiva)
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä) VALUES (?, ?, ?)"),
                   {vb::Variant(QString::fromLatin1(numero)), vb::Variant(QString::fromLatin1(numero)),
                    vb::Variant(QString::fromLatin1(paiva))});
        db.Close();
    }
};

} // namespace

TEST_F(EraAjo, TheRangeIsTheFirstAndLastNumberOfTheLatestDocumentDate)
{
    // By date, not by the text: 12.3. is later than 5.3.
    lisaa("1004", "28.2.2024");
    // Compared as text, "5.3.2024" would be the greatest of the three dates and the range would
    // come out as 1002 to 1003.
    lisaa("1002", "5.3.2024");
    lisaa("1003", "5.3.2024");
    // 1007 goes in before 1006, so the range cannot come from the order of insertion.
    lisaa("1007", "12.3.2024");
    lisaa("1006", "12.3.2024");
    QStringList nahty;
    aja<frmEraAjo>(&KysyEraAjo, [&](frmEraAjo& f) {
        nahty << f.caption() << f.txtEkaLsno->text() << f.txtVikaLsno->text();
        EXPECT_TRUE(f.optKaikki->value());
        EXPECT_EQ(f.chkSuoraveloitus->value(), 0);
        kuva(f, QStringLiteral("frmEraAjo"));
        f.cmdOK->press();
    });
    EXPECT_EQ(nahty, QStringList({"Tulostetaan laskuja eräajona", "1006", "1007"}));
}

TEST_F(EraAjo, AnEmptyDatabaseLeavesBothBoxesEmpty)
{
    aja<frmEraAjo>(&KysyEraAjo, [](frmEraAjo& f) {
        EXPECT_TRUE(f.txtEkaLsno->text().isEmpty());
        EXPECT_TRUE(f.txtVikaLsno->text().isEmpty());
        f.cmdPeruuta->press();
    });
}

TEST_F(EraAjo, OkAndCancelTellTheCallerAndEachShowOpensFresh)
{
    lisaa("5", "1.3.2024");
    struct Tapaus {
        int suoraveloitus;
        bool ok;
        int peruttu, ilmoitus;
        bool tulos;
    };
    // The last case ticks the box and cancels: the notice flag must stay 0, so the tick counts
    // only with OK.
    const Tapaus tapaukset[] = {{1, true, 0, -1, true}, {0, true, 0, 0, true}, {1, false, -1, 0, false}};
    for (const Tapaus& t : tapaukset) {
        // Gives each case its own number in a failure: 11, 1 and 10.
        SCOPED_TRACE(t.suoraveloitus * 10 + t.ok);
        // Starts as the opposite of the expected answer, so a call that never assigned it would
        // fail.
        bool tulos = !t.tulos;
        // Clears the -1 left by the first case, which the cancelled case would otherwise show.
        SuoraveloitusIlmoitusKaikille = 0;
        aja<frmEraAjo>([&] { tulos = KysyEraAjo(); }, [&](frmEraAjo& f) {
            // Fresh: the last show's tick and typed range are gone.
            EXPECT_EQ(f.chkSuoraveloitus->value(), 0);
            EXPECT_EQ(f.txtEkaLsno->text(), QStringLiteral("5"));
            f.chkSuoraveloitus->setValue(t.suoraveloitus);
            f.txtEkaLsno->setText(QStringLiteral("1"));
            (t.ok ? f.cmdOK : f.cmdPeruuta)->press();
        });
        EXPECT_EQ(tulos, t.tulos);
        EXPECT_EQ(Peruttu, t.peruttu);
        EXPECT_EQ(SuoraveloitusIlmoitusKaikille, t.ilmoitus);
        // The caller reads the hidden dialog.
        auto* f = static_cast<frmEraAjo*>(forms::findForm(QStringLiteral("frmEraAjo")));
        // Holds after Cancel too: the form stays loaded with the typed "1", and only the next show
        // puts "5" back.
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->visible());
        EXPECT_EQ(f->txtEkaLsno->text(), QStringLiteral("1"));
    }
}

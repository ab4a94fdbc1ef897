// Converting one money column by the fixed factor, rounded to cents.

#include "invoicing/totals/euromuunnos.h"

#include "platform/jet/recordset.h"
#include "shared/database/tietokannat.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

class Euromuunnos : public testtuki::OhjelmaTesti {
protected:
    // Converts the values in a table of their own and returns them in the order given, checking on
    // the way the statement used and that the neighbouring column keeps its values.
    QList<double> muunnettuna(const QList<double>& arvot, bool euroiksi)
    {
        // The counter gives each call a new file, so one test can convert several times.
        jet::Database kanta = jet::CreateDatabase(
            tilapaisKansio() + QStringLiteral("muunnos%1.tmp").arg(++m_kantoja), JetKieliasetus);
        kanta.Execute(QStringLiteral("CREATE TABLE [Rivit 1] ([netto mk] DOUBLE, Muu DOUBLE)"));
        for (double a : arvot)
            kanta.Execute(QStringLiteral("INSERT INTO [Rivit 1] VALUES (%1, %1)").arg(a, 0, 'g', 15));
        const QString lause = euroiksi
                                  ? MuunnaKenttaEuroiksiPyoristaen(kanta, QStringLiteral("Rivit 1"), QStringLiteral("netto mk"))
                                  : MuunnaKenttaMarkoiksiPyoristaen(kanta, QStringLiteral("Rivit 1"), QStringLiteral("netto mk"));
        // int rounds down, also below zero: -100 / 5.94573 * 100 + 0.5 is about -1681.38, which
        // goes to -1682 and so to -16.82.
        EXPECT_EQ(lause, QStringLiteral("UPDATE [Rivit 1] SET [netto mk] = int(([netto mk] %1 5.94573)*100+0.5)/100")
                             .arg(euroiksi ? QLatin1Char('/') : QLatin1Char('*')));
        QList<double> tulos;
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("Rivit 1"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            // The size of tulos is the index of the current row, so this check must come before
            // the append.
            EXPECT_EQ(rs(QStringLiteral("Muu")).Value().toDouble(), arvot.at(tulos.size()));
            tulos << rs(QStringLiteral("netto mk")).Value().toDouble();
        }
        kanta.Close();
        return tulos;
    }

private:
    int m_kantoja = 0;
};

TEST_F(Euromuunnos, EachValueOfTheColumnIsConvertedToCentsHalvesUpwards)
{
    // The last value divides to 0.125, which lies on the half: 12.5 + 0.5 = 13 gives 0.13.
    EXPECT_EQ(muunnettuna({100, -100, 0, 5.94573 * 0.125}, true), QList<double>({16.82, -16.82, 0, 0.13}));
    EXPECT_EQ(muunnettuna({118.91, -118.91, 1}, false), QList<double>({707.01, -707.01, 5.95}));
    // -0.125 lies on the half: it goes up to -0.12.
    EXPECT_EQ(muunnettuna({-5.94573 * 0.125}, true), QList<double>({-0.12}));
}

} // namespace

// The conditions the filtered set's dialogs build: a field's value quoted
// or a checked number, and the user's own SQL refused when it would end its
// statement. Each accepted condition is run on a real card file.

#include "registers/filtered/rajausehto.h"

#include "platform/jet/constants.h"
#include "platform/runtime/error.h"
#include "rajaustesti.h"

using namespace kolvek;

namespace {

class Rajausehto : public testtuki::RajausTesti {
protected:
    void SetUp() override
    {
        RajausTesti::SetUp();
        otaKayttoon();
    }
};

// Raised error number, 0 when none.
template <typename F>
int virhe(F&& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST_F(Rajausehto, AFieldConditionQuotesTextAndTakesOnlyANumberForADoubleField)
{
    struct Tapaus {
        const char* kentta;
        int tyyppi;
        const char* operaattori;
        const char* arvo;
        const char* ehto;      // "" when refused
        QStringList nimet;
    };
    const QList<Tapaus> tapaukset = {
        {"Paikka", jet::dbText, ">=", "33100", "[Paikka] >= '33100'", {"Berg Ky", "Carlson Oy", "O'Brien Ltd"}},
        {"Nimi", jet::dbText, "=", "O'Brien Ltd", "[Nimi] = 'O''Brien Ltd'", {"O'Brien Ltd"}},
        {"Nimi", jet::dbText, "=", "x' OR 'a' = 'a", "[Nimi] = 'x'' OR ''a'' = ''a'", {}},
        {"Paikka", jet::dbText, "LIKE", "*TAMPERE", "[Paikka] LIKE '*TAMPERE'", {"Berg Ky", "Carlson Oy"}},
        {"Numero", jet::dbText, "<>", "1001", "[Numero] <> '1001'", {"Berg Ky", "Carlson Oy", "Dahl Tmi", "O'Brien Ltd"}},
        {"Alennus", jet::dbDouble, "=", "5", "[Alennus] = 5", {"Berg Ky"}},
        {"Alennus", jet::dbDouble, ">", " 10 ", "[Alennus] > 10", {"Dahl Tmi"}},
        {"Alennus", jet::dbDouble, ">=", "12.5", "[Alennus] >= 12.5", {"Dahl Tmi"}},
        {"Alennus", jet::dbDouble, ">", "-1", "[Alennus] > -1",
         {"Aalto Oy", "Berg Ky", "Carlson Oy", "Dahl Tmi", "O'Brien Ltd"}},
        {"Alennus", jet::dbDouble, "=", "abc", "", {}},
        {"Alennus", jet::dbDouble, "=", "", "", {}},
        {"Alennus", jet::dbDouble, "=", "5 OR 1 = 1", "", {}},
        {"Alennus", jet::dbDouble, "=", "5; DELETE * FROM Asiakkaat", "", {}},
        {"Alennus", jet::dbDouble, "=", "'5'", "", {}},
        {"Alennus", jet::dbDouble, "=", "12,5", "", {}},
        {"Alennus", jet::dbDouble, "=", "--5", "", {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.arvo);
        QString ehto;
        const int numero = virhe([&] {
            ehto = fe_KentanRajausehto(QString::fromUtf8(t.kentta), t.tyyppi, QString::fromUtf8(t.operaattori),
                                       QString::fromUtf8(t.arvo));
        });
        if (QString::fromUtf8(t.ehto).isEmpty()) {
            EXPECT_EQ(numero, 3464);
            continue;
        }
        ASSERT_EQ(numero, 0);
        EXPECT_EQ(ehto, QString::fromUtf8(t.ehto));
        EXPECT_EQ(nimet(QStringLiteral("Asiakkaat"), ehto), t.nimet);
    }
}

TEST_F(Rajausehto, ATypedConditionThatWouldEndItsStatementIsRefused)
{
    struct Tapaus {
        const char* ehto;
        bool torjutaan;
    };
    const QList<Tapaus> tapaukset = {
        {"Nimi = 'x'; DELETE * FROM Asiakkaat", true},
        {"Nimi = 'x';", true},
        {"Nimi = 'x' ; ", true},
        {";", true},
        {"Numero IN (SELECT Numero FROM Asiakkaat WHERE Nimi = 'x'); DROP TABLE Asiakkaat", true},
        {"Nimi = 'x';DELETE * FROM zzRajattu", true},
        {"Nimi = 'a;b'", false},
        {"Nimi = \"a; DELETE * FROM Asiakkaat\"", false},
        {"[Paikka] LIKE '*TAMPERE*'", false},
        {"[Paikka] >= '33100' AND NOT [Alennus] = 5", false},
        {"Numero IN (SELECT Numero FROM Asiakkaat WHERE Nimi = 'x')", false},
        {"Nimi = #1.1.2024#", false},
        // Faults of their own: left for the database to report as it runs.
        {"Nimi = 'x", false},
        {"[Nimi", false},
        {"", false},
        {"Nimi ==", false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.ehto);
        EXPECT_EQ(virhe([&] { se_TarkistaRajausehto(QString::fromUtf8(t.ehto)); }), t.torjutaan ? 3142 : 0);
    }
}

TEST_F(Rajausehto, TheRefusalReadsInFinnish)
{
    try {
        se_TarkistaRajausehto(QStringLiteral("Nimi = 'x'; DELETE * FROM Asiakkaat"));
        FAIL() << "not refused";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("SQL-lauseen lopun jälkeen on merkkejä."));
    }
}

// The first billing database that the new-database wizard of the period
// list makes: its tables, and a failure that leaves no file.

#include "invoicing/database/laskutuskanta.h"

#include "platform/jet/database.h"
#include "platform/runtime/error.h"
#include "shell/periods/velhotesti.h"
#include "support/laskutuskantatesti.h"

using namespace kolvek;

namespace {

using testtuki::Perustamisvelho;

TEST_F(Perustamisvelho, TheFirstBillingDatabaseHasTheFourTablesOfTheLayout)
{
    se_KytkeLaskutuskanta();
    // The four form names go to hyvaksy before cmdUusi is pressed, and the failure test below
    // repeats the same sequence, so the two runs differ only in the listener.
    for (const char* s : {"frmVelhoPerus", "frmVelhoAsiakas", "frmVelhoTuote", "frmVelhoDBnimi"})
        hyvaksy(QString::fromLatin1(s));

    kausiluettelo().cmdUusi->press();
    jatka();
    jatka();

    // Only the last call is compared. Taking it with mid keeps an empty kutsut a plain mismatch,
    // where last() would need an element.
    EXPECT_EQ(kutsut.mid(kutsut.size() - 1), QStringList{"laskunsyöttö acme2.zeb ls"});
    jet::Database db = jet::OpenDatabase(kansio + QStringLiteral("acme2.zeb"));
    // List equality counts order too, so an extra table or a changed order fails here as well as a
    // missing one.
    EXPECT_EQ(testtuki::taulut(db), (QStringList{"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"}));
    EXPECT_EQ(testtuki::rakenne(db, QStringLiteral("Laskuotsikot")), testtuki::LASKUOTSIKOT);
    EXPECT_EQ(testtuki::rakenne(db, QStringLiteral("Tuoterivit")), testtuki::TUOTERIVIT);
    EXPECT_EQ(testtuki::rakenne(db, QStringLiteral("ALV-erittely")), testtuki::ALV_ERITTELY);
    EXPECT_EQ(testtuki::rakenne(db, QStringLiteral("Reskontra")), testtuki::RESKONTRA);
    db.Close();
}

TEST_F(Perustamisvelho, AFirstBillingDatabaseThatCannotBeMadeLeavesNoFileAndShowsThePeriodList)
{
    se_KytkeLaskutuskanta();
    se_AsetaLaskutuskannanLuontiKuuntelija([](const QString& taulu) {
        // The error is raised for this one table name only; for the other tables the listener
        // returns and creation goes on.
        if (taulu == QLatin1String("Reskontra"))
            vb::raise(61);
    });
    for (const char* s : {"frmVelhoPerus", "frmVelhoAsiakas", "frmVelhoTuote", "frmVelhoDBnimi"})
        hyvaksy(QString::fromLatin1(s));

    kausiluettelo().cmdUusi->press();
    jatka();
    jatka();
    // Cleared ahead of the checks, because a failing ASSERT_EQ returns from the test at once and
    // would skip a later reset.
    se_AsetaLaskutuskannanLuontiKuuntelija({});

    // An ASSERT, since the next line reads raportit[0].
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|LsLaskunSyotto|LuoSaveTietokanta"));
    EXPECT_FALSE(tiedostot().contains(QStringLiteral("acme2.zeb")));
    EXPECT_FALSE(kutsut.last().startsWith(QStringLiteral("laskunsyöttö"))) << kutsut.last().toStdString();
    EXPECT_TRUE(kausiluetteloNakyy());
}

} // namespace

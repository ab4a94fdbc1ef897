// A company copied into another program folder, the old one gone: the
// statement, the reminders and their round texts print with the company's
// layouts as they stand now, with no path set by hand; a layout elsewhere
// that is gone is told naming where it is set.

#include "platform/forms/seams.h"
#include "reminders/documents/muistutus.h"
#include "reminders/documents/rstulostetesti.h"
#include "reminders/documents/tiliote.h"
#include "shell/settings/rsperustiedot.h"

using namespace kolvek;

namespace {

const QString Suodatin = QStringLiteral("Asiakasnumero = '1001'");

class SiirrettyYritys : public testtuki::RsTulosteTesti {
protected:
    void SetUp() override
    {
        RsTulosteTesti::SetUp();
        // The company folder ".../ohjelma/yritys/" as the older program kept
        // it, in the program folder it was copied from.
        vanha = tilapaisKansio() + QStringLiteral("vanhakone/ohjelma/yritys/");
        lom(QStringLiteral("tiliote.lom"), "@TILIOTETEKSTI\n\n@TILIOTERIVI\n@TILIOTERIVI\n@TILIOTERIVI\n@TILIOTERIVI\n"
                                           "@TILIOTERIVI\n@TILIOTERIVI\n");
        lom(QStringLiteral("tiliotxt.lom"), "Tilioteteksti nyt\n");
        lom(QStringLiteral("maksumui.lom"), "@PERINTÄTEKSTI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n"
                                            "@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n"
                                            "@PERINTÄTEKSTI\n");
        perintatekstit();
        for (const char* avain : {"TILIOTE", "TILIOTETEKSTI", "MAKSUMUISTUTUS"})
            rs(avain, vanha + RsPerustieto(QString::fromUtf8(avain)).section(u'/', -1));
        for (int i = 1; i <= 8; ++i)
            rs(("PERINTÄTEKSTI" + std::to_string(i)).c_str(), vanha + QStringLiteral("perint%1.lom").arg(i));
    }
    QString vanha;
};

TEST_F(SiirrettyYritys, TheStatementPrintsWithTheCompanysLayoutAndTextNow)
{
    rivi(QStringLiteral("1001"), "13.2.2025", 1000);
    TulostaTiliote(Suodatin);
    ASSERT_EQ(tyot(), 1);
    EXPECT_TRUE(tekstit().contains(QStringLiteral("Tilioteteksti nyt")));
    EXPECT_EQ(rivilla(QStringLiteral("1001")).value(0), QStringLiteral("1001"));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(SiirrettyYritys, EachReminderRoundPrintsWithTheLayoutAndItsOwnRoundTextNow)
{
    const struct {
        const char* karhu;
        const char* teksti;
    } tapaukset[] = {{"", "Muistutusteksti 1"}, {"1", "Muistutusteksti 2"}, {"7", "Muistutusteksti 8"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.karhu);
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("DELETE FROM Reskontra"));
        kanta.Close();
        rivi(QStringLiteral("1001"), "13.2.2025", 1000, QStringLiteral("1"), QString::fromUtf8(t.karhu));
        p().clearRecording();
        TulostaMuistutus(Suodatin, QStringLiteral("kaikille"));
        EXPECT_EQ(rivilla(QStringLiteral("1001")).value(1), QStringLiteral("1001"));
        // Above the rows no row is printed yet: the first round's text;
        // below them the row's own round.
        EXPECT_EQ(tekstit().filter(QStringLiteral("Muistutusteksti")),
                  QStringList({QStringLiteral("Muistutusteksti 1"), QString::fromUtf8(t.teksti)}));
    }
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// A layout in a folder that is gone, not the company's: one box naming the
// file and the window, tab and field where it is set; nothing printed.
TEST_F(SiirrettyYritys, ALayoutElsewhereThatIsGoneIsToldWithTheWindowTabAndFieldThatSetIt)
{
    const QString poissa = tilapaisKansio() + QStringLiteral("verkkolevy/tiliote.lom");
    rs("TILIOTE", poissa);
    rivi(QStringLiteral("1001"), "13.2.2025", 1000);
    forms::seams::expectMessage(QStringLiteral("Lomakesovitusta '") + poissa
                                + QStringLiteral("' ei voi avata.\n\nPolku asetetaan: Myyntireskontra: Määritä → "
                                                 "Perustiedot (reskontra), välilehti Tiedostot, kohta Tiliotteen "
                                                 "lomakesovitus."));
    TulostaTiliote(Suodatin);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(tyot(), 0);
}

} // namespace

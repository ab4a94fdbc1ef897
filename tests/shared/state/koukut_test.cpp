// Named hooks: an empty one says the function is not available yet and
// reports that nothing ran; a filled one runs; the registry names the empty.

#include "shared/state/koukut.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

class Koukut : public testtuki::OhjelmaTesti {};

TEST_F(Koukut, EmptyHookSaysOnceThatTheFunctionIsNotAvailableAndThatNothingRan)
{
    // The hook's type gives the call signature, while the text is the name it goes by in the
    // message and in the registry.
    Koukku<int(int)> laske("LaskeLaskunSumma");
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: NaytaPulma."));
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: LaskeLaskunSumma."));

    EXPECT_FALSE(NaytaPulma(QStringLiteral("raportti"), QStringLiteral("terms=")));
    // A hook with a result gives std::nullopt when it is empty, so "nothing ran" can't be mistaken
    // for a real result such as 0. NaytaPulma, which gives no value, answers with a bool instead.
    EXPECT_EQ(laske(3), std::nullopt);

    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 2);
    EXPECT_EQ(laatikot[0].buttons, int(forms::vbInformation));
}

TEST_F(Koukut, FilledHookRunsWithItsArgumentsAndGivesItsResult)
{
    QStringList saatu;
    // NaytaPulma is shared, not local to the test, so it is filled in place here. The lambda
    // writes to saatu by reference, which lets the test see both arguments and their order.
    NaytaPulma.aseta([&](const QString& raportti, const QString& hakuehdot) { saatu << raportti << hakuehdot; });
    Koukku<int(int)> laske("LaskeLaskunSumma");
    laske.aseta([](int n) { return n * 2; });

    EXPECT_TRUE(NaytaPulma(QStringLiteral("raportti"), QStringLiteral("terms=")));
    EXPECT_EQ(saatu, (QStringList{QStringLiteral("raportti"), QStringLiteral("terms=")}));
    // The optional is compared with a plain number: 3 * 2 gives 6, and an empty optional would not
    // equal it.
    EXPECT_EQ(laske(3), 6);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Koukut, AvailabilityIsAskedBeforeLeavingAWindow)
{
    Koukku<void()> avaa("AvaaLaskunsyotto");
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: AvaaLaskunsyotto."));
    // Asking is enough to show the message when the hook is empty. The second question, after
    // aseta, adds no box, so the count stays at 1.
    EXPECT_FALSE(avaa.saatavilla());
    avaa.aseta([] {});
    EXPECT_TRUE(avaa.saatavilla());
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
}

TEST_F(Koukut, RegistryNamesTheEmptyHooks)
{
    EXPECT_TRUE(fe_TyhjatKoukut().contains(QStringLiteral("NaytaPulma")));
    {
        // The inner block ends this hook's life before the last check on its name.
        Koukku<void()> avaa("AvaaLaskunsyotto");
        EXPECT_TRUE(fe_TyhjatKoukut().contains(QStringLiteral("AvaaLaskunsyotto")));
        avaa.aseta([] {});
        EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("AvaaLaskunsyotto")));
    }
    // A hook that is gone is not listed.
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("AvaaLaskunsyotto")));

    // A function that does nothing still fills the hook; being listed depends on whether one was
    // set, not on what it does.
    NaytaPulma.aseta([](const QString&, const QString&) {});
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("NaytaPulma")));
    TyhjennaKoukut();
    EXPECT_TRUE(fe_TyhjatKoukut().contains(QStringLiteral("NaytaPulma")));
}

} // namespace

/*
 * Stops the runtime clock, moves it by hand and releases it, checking that dates, times and ticks
 * all follow the one clock.
 */
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "support/kansiot.h"

using namespace vb;

namespace {

class Kello : public testtuki::KansioTesti {};

} // namespace

TEST_F(Kello, TheClockCanBeStopped)
{
    // The order here is day, month, year, the reverse of DateSerial.
    asetaKello(5, 3, 2024, 14, 7, 9);
    EXPECT_DOUBLE_EQ(Now(), DateSerial(2024, 3, 5) + TimeSerial(14, 7, 9));
    EXPECT_EQ(Date(), DateSerial(2024, 3, 5));
    EXPECT_DOUBLE_EQ(Time(), TimeSerial(14, 7, 9));
    EXPECT_NEAR(Timer(), 14 * 3600 + 7 * 60 + 9, 1e-6);
    const qint64 t0 = tickCount();
    EXPECT_EQ(tickCount(), t0);
    advanceClock(2.5);
    EXPECT_EQ(tickCount(), t0 + 2500);
    EXPECT_NEAR(Timer(), 14 * 3600 + 7 * 60 + 11.5, 1e-3);
    resetClock();
    // Five seconds, as a fraction of a day.
    EXPECT_NEAR(Now(), fromQDateTime(QDateTime::currentDateTime()), 1.0 / 86400 * 5);
}

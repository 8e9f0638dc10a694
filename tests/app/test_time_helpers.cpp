/*
 * Checks the text made from a number of seconds, and the spin timer, whose length and end are kept
 * both as globals and as decimal text in the store. The timer test moves the fixture's clock by
 * hand, so end times can be compared exactly.
 */
#include <gtest/gtest.h>

#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "tests/common/game/app_fixture.h"

namespace {

// Two digits are a minimum and nothing rolls over into hours, so 6000 seconds read 100:00.
TEST(CountdownText, MinutesAndSecondsAtLeastTwoDigits) {
  struct {
    long long seconds;
    const char* text;
  } cases[] = {{0, "00:00"},    {5, "00:05"},     {59, "00:59"},   {60, "01:00"},
               {65, "01:05"},   {120, "02:00"},   {600, "10:00"},  {6000, "100:00"},
               {5999, "99:59"}, {-5, "00:-05"}};
  for (const auto& c : cases) {
    EXPECT_EQ(NativeBridge::getSecondsToMinutes(c.seconds), c.text) << c.seconds;
  }
}

using SpinTimerTest = AppTest;

TEST_F(SpinTimerTest, StartSavesLengthAndEndAsDecimalText) {
  launch();
  const long long start = clock().nowMillis();
  // The argument counts hours: 0.05 × 3,600,000 ms = 180,000 ms, and the end lies that far after
  // the clock's present time.
  NativeBridge::startSpinTimer(0.05f);
  EXPECT_EQ(nextAdmobSeconds, 180000);
  EXPECT_EQ(nextAdmobTime, start + 180000);
  EXPECT_EQ(store().getString("nextAdmobSeconds"), "180000");
  EXPECT_EQ(store().getString("nextAdmobTime"), std::to_string(start + 180000));

  // A new start replaces the running period, measured from the new start.
  clock().advance(60000);
  NativeBridge::startSpinTimer(0.05f);
  EXPECT_EQ(nextAdmobTime, start + 60000 + 180000);

  // Passing the end stops nothing by itself.
  clock().advance(500000);
  EXPECT_EQ(nextAdmobSeconds, 180000);

  NativeBridge::stopSpinTimer();
  EXPECT_EQ(nextAdmobSeconds, 0);
  EXPECT_EQ(nextAdmobTime, 0);
  EXPECT_EQ(store().getString("nextAdmobSeconds"), "0");
  EXPECT_EQ(store().getString("nextAdmobTime"), "0");
}

}  // namespace

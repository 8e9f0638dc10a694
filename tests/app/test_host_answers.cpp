// Host answers and saved strings that are not what the game expects read as their defaults,
// and never give the running screen an unusable scale.
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "ads/ad_network.h"
#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/host_strings.h"
#include "app/native_bridge.h"
#include "engine/host_bridge.h"
#include "tests/common/game/app_fixture.h"

namespace {

using HostAnswerTest = AppTest;

// Only an answer made wholly of digits that fits an int counts. A sign, a space or a unit gives 0,
// not the number in front of it, and 99999999999 gives 0 as well, where clamping would have given
// 2147483647.
TEST_F(HostAnswerTest, BannerHeightAnswers) {
  launch();
  struct {
    const char* answer;
    int height;
  } cases[] = {{"50", 50},  {"0", 0},     {"", 0},      {"abc", 0},  {" 50", 0},
               {"50px", 0}, {"-3", 0},    {"+5", 0},    {"99999999999", 0},
               {"2147483647", 2147483647}, {"50 ", 0}};
  for (const auto& c : cases) {
    host().answer("bannerHeight", c.answer);
    EXPECT_EQ(Crosslyn::getBannerHeight(), c.height) << '"' << c.answer << '"';
  }
  // The two steps together leave the host without this method, which must read like a bad answer.
  host().forget("bannerHeight");
  host().setAnswerUnknown(false);
  EXPECT_EQ(Crosslyn::getBannerHeight(), 0);  // missing method
}

// The comparison is exact: no trimming and no ignoring of case. Each row feeds both the
// interstitial and the icon query, which have to agree.
TEST_F(HostAnswerTest, LoadedQueriesAreTrueOnlyForExactlyYes) {
  launch();
  struct {
    const char* answer;
    bool loaded;
  } cases[] = {{"YES", true}, {"yes", false}, {"YES ", false}, {"", false}, {"NO", false},
               {" YES", false}};
  for (const auto& c : cases) {
    host().answer("isLoadinterstitialAd", c.answer);
    host().answer("isIconLoaded", c.answer);
    EXPECT_EQ(Crosslyn::isInterstitalADLoaded(), c.loaded) << '"' << c.answer << '"';
    EXPECT_EQ(Crosslyn::isIconADLoaded(), c.loaded) << '"' << c.answer << '"';
  }
  host().forget("isLoadinterstitialAd");
  host().setAnswerUnknown(false);
  EXPECT_FALSE(Crosslyn::isInterstitalADLoaded());
}

// Both timer values are saved as text and read into 64-bit milliseconds, whatever "Seconds" in the
// name suggests. "1e3" gives 0 and neither 1 nor 1000. The largest 64-bit value is still accepted,
// while the 20-digit number overflows and gives 0.
TEST_F(HostAnswerTest, StoredTimerTextThatIsNotAPlainNumberMeansNoPeriod) {
  struct {
    const char* text;
    long long millis;
  } cases[] = {{"180000", 180000}, {"0", 0},    {"", 0},      {"abc", 0},
               {"-5", 0},          {"1e3", 0},  {" 12", 0},   {"12 ", 0},
               {"12345678901234567890", 0},      {"9223372036854775807", 9223372036854775807LL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    store().setString("nextAdmobSeconds", c.text);
    store().setString("nextAdmobTime", c.text);
    store().setBool("isAdmobEnable", false);
    // The globals are filled from the store at launch, so each row needs a fresh one.
    relaunch();
    EXPECT_EQ(nextAdmobSeconds, c.millis);
    EXPECT_EQ(nextAdmobTime, c.millis);
  }
}

// The scale is 1 minus the banner's share of the window height: 234 of 2340 gives 0.9 and 117
// gives 0.95. A height of 2340 would leave 0 and -50 would give more than 1, so both fall back to
// 1, as does text that is no finite number.
TEST_F(HostAnswerTest, BannerReportsNeverGiveTheScreenAnUnusableScale) {
  launch({1080, 2340});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct {
    const char* kind;
    std::string height;
    float expectedScale;
  } cases[] = {
      {"2", "234", 0.9f},        {"2", "nan", 1.f},  {"2", "inf", 1.f},   {"2", "-inf", 1.f},
      {"2", "-50", 1.f},         {"2", "2340", 1.f}, {"2", "99999", 1.f}, {"2", "abc", 1.f},
      {"2", "", 1.f},            {"2", "117", 0.95f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    engine::hostCallbacks().invoke("bannerAdScaleGet", {c.kind, c.height});
    // The screen takes up a new scale on its once-a-second check, not inside the callback, so just
    // over a second has to pass.
    stepSeconds(1.1);
    const float sy = runningScene()->getScaleY();
    EXPECT_TRUE(std::isfinite(sy));
    EXPECT_GT(sy, 0.f);
    EXPECT_LE(sy, 1.f);
    EXPECT_NEAR(sy, c.expectedScale, 1e-4f);
    // The saved scale must match the one on screen, so a bad report may not survive in the store
    // either.
    EXPECT_NEAR(store().getFloat("AdScale"), c.expectedScale, 1e-4f);
  }

  // Kind 1 only stores the height, and a bad one as 0.
  for (float bad : {nan, inf, -3.f, 5000.f}) {
    // Called directly with floats, past the text parsing, so the range check itself is tested.
    // 5000 is finite but taller than the 2340 window.
    AdNetwork::getInstance()->bannerAdScaleGet(1, bad);
    EXPECT_EQ(AdNetwork::getInstance()->admobBannerHeight, 0.f);
  }
  // Direct squeeze requests outside (0, 1] are taken as 1.
  for (float bad : {nan, inf, -0.5f, 0.f, 1.5f}) {
    // A valid request goes first, so that a bad one has to replace 0.8 with 1. If it were merely
    // ignored, the screen would end up at 0.8.
    NativeBridge::GameAdsScaleSet(0.8f, 1);
    NativeBridge::GameAdsScaleSet(bad, 1);
    stepSeconds(1.1);
    EXPECT_EQ(runningScene()->getScaleY(), 1.f) << bad;
  }
}

TEST_F(HostAnswerTest, CallbacksWithUnknownTypeCodesOrBadArgumentsChangeNothing) {
  launch();
  // Compared with what the launch set, so the test does not depend on a particular volume.
  const float effects = audio().getEffectsVolume();
  // Besides plain numbers with no meaning here, the list has a fraction, text that is no number,
  // and "1x", whose leading 1 must not be taken for the valid code 1.
  for (const char* code : {"0", "4", "1.5", "-1", "nan", "inf", "", "Benner", "1x"}) {
    SCOPED_TRACE(code);
    // Sent three times, so an effect that needs repeated taps would also show in the checks below.
    engine::hostCallbacks().invoke("adViewWillPresentScreen", {code});
    engine::hostCallbacks().invoke("adViewWillPresentScreen", {code});
    engine::hostCallbacks().invoke("adViewWillPresentScreen", {code});
    engine::hostCallbacks().invoke("admobAdReceive", {code});
    EXPECT_EQ(TapBannerAds, 0);
    EXPECT_TRUE(isAdmobEnable);
    EXPECT_EQ(audio().getEffectsVolume(), effects);
  }
  // Missing arguments.
  engine::hostCallbacks().invoke("adViewWillPresentScreen", {});
  // A kind without its height, then a height with an unreadable kind: neither may change the saved
  // scale from the 1 set at launch.
  engine::hostCallbacks().invoke("bannerAdScaleGet", {"2"});
  engine::hostCallbacks().invoke("bannerAdScaleGet", {"x", "100"});
  EXPECT_EQ(TapBannerAds, 0);
  EXPECT_FLOAT_EQ(store().getFloat("AdScale"), 1.f);
  // "1" and "1.0" are the same code.
  engine::hostCallbacks().invoke("adViewWillPresentScreen", {"1.0"});
  // The step from 0 to 1 also shows that the callback works, so the zeros above come from refusing
  // the codes.
  EXPECT_EQ(TapBannerAds, 1);
}

// Only the exact lower-case word counts as connected; everything else, a missing method included,
// reads as offline.
TEST_F(HostAnswerTest, NetworkTestIsTrueOnlyForTheHostsTrue) {
  launch();
  struct {
    const char* answer;
    bool connected;
  } cases[] = {{"true", true}, {"false", false}, {"", false}, {"TRUE", false}, {"1 ", false}};
  for (const auto& c : cases) {
    host().answer("NetworkisConnected", c.answer);
    EXPECT_EQ(NativeBridge::isInternetConnected(), c.connected) << '"' << c.answer << '"';
  }
  host().forget("NetworkisConnected");
  host().setAnswerUnknown(false);
  EXPECT_FALSE(NativeBridge::isInternetConnected());

  // The quit dialog is asked for with the int 0, and a missing method is simply skipped.
  host().takeCalls();
  NativeBridge::ExitGame();
  const auto calls = host().takeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "AlertDialougeBox");
  EXPECT_EQ(calls[0].signature, "(I)V");
  ASSERT_EQ(calls[0].args.size(), 1u);
  EXPECT_EQ(std::get<int>(calls[0].args[0]), 0);
}

// A bad text gives nullopt and not 0, so a caller can tell it from a real "0". A leading minus is
// allowed here, unlike in the banner height; a plus, a fraction, a hex prefix and digits outside
// ASCII are not.
TEST(HostStrings, DecimalIsStrict) {
  struct {
    const char* text;
    std::optional<long long> value;
  } cases[] = {{"0", 0},         {"42", 42},       {"-42", -42},     {"", std::nullopt},
               {"+1", std::nullopt}, {"1.0", std::nullopt}, {"0x10", std::nullopt},
               {"١٢", std::nullopt}, {"-", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(hoststr::parseDecimal(c.text), c.value) << c.text;
}

}  // namespace

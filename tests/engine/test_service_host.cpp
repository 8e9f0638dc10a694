/*
 * Exercises both directions of traffic between the game and its host. Outgoing calls go through
 * the hostCall functions to a ScriptedHost, which answers by method name and records what it was
 * asked. Incoming callbacks go through HostCallbacks, where invoke runs a handler at once and post
 * leaves it queued until drain. The outgoing tests share the global services, so their fixture
 * installs a new host before each test and resets to headless after it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/backends/scripted_host.h"
#include "engine/host_bridge.h"
#include "engine/services.h"

namespace {

using engine::ScriptedHost;

class HostCallRules : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::services().resetToHeadless();
    // The raw pointer has to be taken before the move hands ownership to the services. host_ only
    // borrows the host, so it must not be used once TearDown has reset them.
    auto h = std::make_unique<ScriptedHost>();
    host_ = h.get();
    engine::services().setHost(std::move(h));
  }
  void TearDown() override { engine::services().resetToHeadless(); }
  ScriptedHost* host_ = nullptr;
};

constexpr const char* kActivity = "org/wardrobe/duel/AppActivity";

TEST_F(HostCallRules, IntAnswersReadOnlyWhenPlainDecimalThatFits) {
  // The whole answer has to be an optional minus and digits that fit an int. 2147483647 is kept,
  // while 2147483648 reads as 0 instead of being clamped, and "50px" reads as 0, not 50.
  const std::vector<std::pair<std::string, int>> cases = {
      {"50", 50},           {"-3", -3},         {"0", 0},
      {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
      {"", 0},              {"abc", 0},         {" 50", 0},
      {"50 ", 0},           {"50px", 0},        {"+5", 0},
      {"-", 0},             {"99999999999", 0}, {"2147483648", 0},
      {"1.5", 0},
  };
  for (const auto& [answer, expected] : cases) {
    host_->answer("getBannerHeight", answer);
    EXPECT_EQ(engine::hostCallInt(kActivity, "getBannerHeight", "()I"), expected)
        << "answer \"" << answer << "\"";
  }
}

TEST_F(HostCallRules, BoolIsTrueOnlyForTheHostsTrue) {
  // Only the exact lowercase text counts: "TRUE" and "true " with its trailing space both read as
  // false.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"true", true}, {"yes", false},  {"YES ", false}, {"", false},
      {"1", false},   {"TRUE", false}, {"true ", false}, {"false", false},
  };
  for (const auto& [answer, expected] : cases) {
    host_->answer("NetworkisConnected", answer);
    EXPECT_EQ(engine::hostCallBool(kActivity, "NetworkisConnected", "()Z"), expected)
        << "answer \"" << answer << "\"";
  }
}

TEST_F(HostCallRules, AMissingMethodIsSkippedAndQueriesReadZero) {
  // With this off, a method that has no scripted answer counts as missing, instead of answering
  // with empty text.
  host_->setAnswerUnknown(false);
  engine::hostCallVoid(kActivity, "AlertDialougeBox", "(I)V", {0});
  EXPECT_FALSE(engine::hostCallBool(kActivity, "NetworkisConnected", "()Z"));
  EXPECT_EQ(engine::hostCallInt(kActivity, "getBannerHeight", "()I"), 0);
  EXPECT_EQ(engine::hostCallString(kActivity, "getDeviceName", "()Ljava/lang/String;"), "");

  // A method told to be missing again after answering is missing too.
  host_->setAnswerUnknown(true);
  host_->answer("getDeviceName", "phone");
  EXPECT_EQ(engine::hostCallString(kActivity, "getDeviceName", "()Ljava/lang/String;"), "phone");
  // Dropping the answer puts the method back under the unknown-method setting, which the next line
  // turns off, so it is missing again.
  host_->forget("getDeviceName");
  host_->setAnswerUnknown(false);
  EXPECT_EQ(engine::hostCallString(kActivity, "getDeviceName", "()Ljava/lang/String;"), "");
}

TEST_F(HostCallRules, EveryCallIsRecordedWithItsArguments) {
  host_->setAnswerUnknown(false);  // missing methods are still recorded
  engine::hostCallVoid(kActivity, "showBanner", "(IIII)V", {1, 2, 3, 4});
  engine::hostCallVoid("org/promo/Bridge", "openLink", "(Ljava/lang/String;F)V",
                       {std::string("https://x"), 0.5f});
  // Taking the calls also empties the host's record, which the last check of this test relies on.
  const auto calls = host_->takeCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].cls, kActivity);
  EXPECT_EQ(calls[0].method, "showBanner");
  EXPECT_EQ(calls[0].signature, "(IIII)V");
  EXPECT_EQ(calls[0].args, (std::vector<engine::HostArg>{1, 2, 3, 4}));
  EXPECT_EQ(calls[1].args, (std::vector<engine::HostArg>{std::string("https://x"), 0.5f}));
  EXPECT_TRUE(host_->calls().empty());
}

TEST_F(HostCallRules, AMethodMadeMissingStaysMissingUntilAnsweredAndARelaunchKeepsThat) {
  using Reply = std::optional<std::string>;
  // Asks the bridge directly because hostCallInt would hide the difference under test: a missing
  // method (nullopt) and an empty answer both read as 0 there.
  const auto ask = [](engine::HostBridge& h) {
    return h.callStatic(kActivity, "bannerHeight", "()I", {});
  };
  EXPECT_EQ(ask(*host_), Reply(""));
  host_->answer("bannerHeight", "50");
  EXPECT_EQ(ask(*host_), Reply("50"));
  host_->makeMissing("bannerHeight");
  EXPECT_EQ(ask(*host_), std::nullopt);

  // The copy takes over the answers and the missing marks but not the recorded calls, and from
  // then on the two hosts change independently.
  const auto relaunched = host_->withSameAnswers();
  EXPECT_EQ(ask(*relaunched), std::nullopt);
  EXPECT_EQ(relaunched->takeCalls().size(), 1u) << "a relaunched host records only its own calls";
  relaunched->answer("bannerHeight", "60");
  EXPECT_EQ(ask(*relaunched), Reply("60"));
  EXPECT_EQ(ask(*host_), std::nullopt) << "the copy answers on its own";
  // forget also lifts the mark left by makeMissing, so the method falls back to the default empty
  // answer.
  host_->forget("bannerHeight");
  EXPECT_EQ(ask(*host_), Reply(""));

  const auto calls = host_->takeCalls();
  ASSERT_EQ(calls.size(), 5u);
  // The five asks of host_ in order: empty default, "50", missing, still missing after the copy
  // was answered, and empty again after forget. The copy's own two asks are not among them.
  const std::vector<bool> found = {true, true, false, false, true};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].found, found[i]) << "call " << i << ": a skipped call is still recorded";
  }
}

TEST_F(HostCallRules, TheFirstTenThousandCallsBetweenTwoTakesAreKept) {
  // Of 10,005 calls the first 10,000 are kept and the other 5 only counted. Taking the calls makes
  // room again, so the single call made later is recorded.
  for (int i = 0; i < 10'005; ++i) engine::hostCallVoid(kActivity, "showBanner", "()V");
  EXPECT_EQ(host_->takeCalls().size(), 10'000u);
  EXPECT_EQ(host_->takeDroppedCalls(), 5u);
  EXPECT_EQ(host_->takeDroppedCalls(), 0u);
  engine::hostCallVoid(kActivity, "showBanner", "()V");
  EXPECT_EQ(host_->takeCalls().size(), 1u);
}

class HostCallbackQueue : public ::testing::Test {
 protected:
  engine::HostCallbacks callbacks_;
};

TEST_F(HostCallbackQueue, PostedFromAnotherThreadRunOnlyInDrainOnTheDrainingThread) {
  std::vector<std::string> seen;
  std::thread::id ranOn;
  // The handler writes plain locals without a lock, which is sound only because it runs inside
  // drain on the test's own thread.
  callbacks_.on("admobAdReceive", [&](const std::vector<std::string>& args) {
    seen.push_back(args.at(0));
    ranOn = std::this_thread::get_id();
    return std::string();
  });
  std::thread host([&] {
    for (int i = 1; i <= 3; ++i) callbacks_.post("admobAdReceive", {std::to_string(i)});
  });
  // Joining first makes sure all three posts are queued, so an empty `seen` really shows that
  // posting runs nothing.
  host.join();
  EXPECT_TRUE(seen.empty());

  callbacks_.drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  callbacks_.drain();
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(HostCallbackQueue, ManyPostingThreadsLoseNothing) {
  std::atomic<int> count{0};
  callbacks_.on("rewardAdShowDone", [&](const auto&) {
    ++count;
    return std::string();
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) callbacks_.post("rewardAdShowDone", {});
    });
  }
  // These drains race with the posting threads. Whatever arrives after them is picked up by the
  // last drain, which follows the joins, so the total must be 4 * 500 = 2000.
  for (int round = 0; round < 50; ++round) callbacks_.drain();
  for (auto& t : threads) t.join();
  callbacks_.drain();
  EXPECT_EQ(count.load(), 2000);
}

TEST_F(HostCallbackQueue, APostMadeWhileDrainingWaitsForTheNextFrame) {
  int closes = 0;
  callbacks_.on("fulladCloseAnroid", [&](const auto&) {
    ++closes;
    return std::string();
  });
  // Posts into the queue that is being drained. A drain has to stop at what was queued when it
  // began: the first leaves `closes` at 0 and the second brings it to 1.
  callbacks_.on("adViewDidDismissScreen", [&](const auto&) {
    callbacks_.post("fulladCloseAnroid", {});
    return std::string();
  });
  callbacks_.post("adViewDidDismissScreen", {"2"});
  callbacks_.drain();
  EXPECT_EQ(closes, 0);
  callbacks_.drain();
  EXPECT_EQ(closes, 1);
}

TEST_F(HostCallbackQueue, InvokeAnswersTheHandlersTextAndRecordsWhatRan) {
  callbacks_.on("ironSourceIdSet", [](const auto&) { return std::string("1a2b3c4d5"); });
  EXPECT_EQ(callbacks_.invoke("ironSourceIdSet", {}), "1a2b3c4d5");
  EXPECT_EQ(callbacks_.invoke("noSuchCallback", {"x"}), std::nullopt);
  callbacks_.post("ironSourceIdSet", {"late"});
  callbacks_.drain();

  // Two deliveries are listed, the invoke and the drained post; the unknown name leaves no entry.
  const auto delivered = callbacks_.takeDelivered();
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[0].name, "ironSourceIdSet");
  EXPECT_EQ(delivered[1].args, (std::vector<std::string>{"late"}));
  EXPECT_TRUE(callbacks_.takeDelivered().empty());
}

TEST_F(HostCallbackQueue, AHandlerMayReplaceItselfWhileRunning) {
  int second = 0;
  // The handler replaces its own registration in mid-call, so the running one must stay alive
  // until it returns and still answer "first". The inner one counts in a local of the test, which
  // outlives both.
  callbacks_.on("soundOn", [&](const auto&) {
    callbacks_.on("soundOn", [&](const auto&) {
      ++second;
      return std::string("second");
    });
    return std::string("first");
  });
  EXPECT_EQ(callbacks_.invoke("soundOn", {}), "first");
  EXPECT_EQ(callbacks_.invoke("soundOn", {}), "second");
  EXPECT_EQ(second, 1);
}

}  // namespace

// Saved counters may hold any int (a store edited by hand, years of play): the rules keep them
// at the top of the range instead of overflowing.
#include <gtest/gtest.h>

#include <climits>

#include "battle/battle_rules.h"
#include "battle/battle_judging.h"
#include "battle_fixture.h"

namespace {

class CounterLimits : public BattleTest {};

TEST_F(CounterLimits, BookingAtTheTopOfTheRangeStaysThere) {
  struct Case {
    const char* key;
    int* global;
    bool single;
    bool won;
  };
  const Case cases[] = {
      {"SingalPlayerEarnCoin", &SingalPlayerEarnCoin, true, false},
      {"SingalPlayerGamePlay", &SingalPlayerGamePlay, true, false},
      {"AverageScoreCount", &AverageScoreCount, true, false},
      {"MultiPlayerEarnCoin", &MultiPlayerEarnCoin, false, false},
      {"MultiPlayerGamePlay", &MultiPlayerGamePlay, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SetUp();
    seed(c.key, *c.global, INT_MAX);
    Playsingal = c.single;
    static_cast<void>(bookFinishedGame(c.won));
    EXPECT_EQ(*c.global, INT_MAX);
    EXPECT_EQ(stored(c.key), INT_MAX);
  }
}

TEST_F(CounterLimits, AWinCountAndARankAtTheTopStayThere) {
  BookingInput input;
  input.playerWon = true;
  input.storedCountBattleWin = INT_MAX;
  input.storedCurrentLevel = INT_MAX;
  const BookingResult r = bookGame(input, engine::rng());
  EXPECT_EQ(r.record.countBattleWin, INT_MAX);
  EXPECT_EQ(r.record.CurrentLevel, INT_MAX);
  EXPECT_EQ(r.record.AvatarTagSelected, INT_MAX);
}

TEST_F(CounterLimits, StreakCountersAtTheTopStayThere) {
  const DressedCount full{12, 12};
  StreakCounters k;
  k.GameStartNewDay = INT_MAX;  // past the launch grants
  k.LevelInt = 10;
  k.WhichTargetWin = 3;
  // Two or more qualifying losses grant the battle; the streak grows from the top.
  k.CuntinueWIn = INT_MAX;
  k.LoseChance = INT_MAX;
  const OutcomeResult granted = decideOutcome(full, k, engine::rng());
  EXPECT_TRUE(granted.playerWins);
  EXPECT_EQ(granted.counters.CuntinueWIn, INT_MAX);
  // A forced loss with nine or more dressed adds a qualifying loss to a count at the top.
  k.CuntinueWIn = k.WhichTargetWin;
  const OutcomeResult lost = decideOutcome(full, k, engine::rng());
  EXPECT_FALSE(lost.playerWins);
  EXPECT_EQ(lost.counters.LoseChance, INT_MAX);
  // A drawn win counts as a launch win on a launch count at the top.
  k.CuntinueWIn = 0;
  k.LoseChance = 0;
  OutcomeResult drawn;
  for (int i = 0; i < 100 && !drawn.playerWins; ++i) drawn = decideOutcome(full, k, engine::rng());
  ASSERT_TRUE(drawn.playerWins);
  EXPECT_EQ(drawn.counters.GameStartNewDay, INT_MAX);
}

}  // namespace

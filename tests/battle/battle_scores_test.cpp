/*
 * Checks how the points of a battle are drawn: the range of each part by dressed count, the step
 * that puts a loser behind, and the full draw. Fixed cases pin the first two. The full draw is
 * repeated thousands of times from fixed seeds, and its main test takes its bounds from
 * scoreRanges(), so the two are tested together.
 */
#include <gtest/gtest.h>

#include "battle/battle_rules.h"

namespace {

// Both ends belong to the range; one such as {20, 20} allows exactly one value.
bool within(int v, ScoreRange r) { return v >= r.low && v <= r.high; }

TEST(ScoreRanges, WidenWithTheDressedCounts) {
  struct Case {
    DressedCount dressed;
    ScoreRange w1, l1, w2, l2;
  };
  // Part one follows the first-half count and part two the second. In the first two rows the upper
  // ends grow by a fixed step per dressed category: 12 gives 72, 60, 60 and 48 (steps 6, 5, 5, 4),
  // 7 gives 42 and 35, and 4 gives 20 and 16. The last two rows share one fixed set of ranges.
  const Case cases[] = {
      {{12, 12}, {40, 72}, {30, 60}, {20, 60}, {10, 48}},
      {{7, 4}, {40, 42}, {30, 35}, {20, 20}, {10, 16}},
      {{6, 3}, {30, 50}, {30, 40}, {20, 30}, {10, 20}},
      {{1, 0}, {30, 50}, {30, 40}, {20, 30}, {10, 20}},
  };
  for (const Case& c : cases) {
    const ScoreRanges r = scoreRanges(c.dressed);
    EXPECT_EQ(r.winner1, c.w1) << c.dressed.firstHalf;
    EXPECT_EQ(r.loser1, c.l1) << c.dressed.firstHalf;
    EXPECT_EQ(r.winner2, c.w2) << c.dressed.secondHalf;
    EXPECT_EQ(r.loser2, c.l2) << c.dressed.secondHalf;
  }
}

TEST(KeepLoserBehind, DropsALevelOrLeadingLoserToOnePointBehind) {
  struct Case {
    SideScore winner, loser;
    int loserPart1;
  };
  // A repaired part one is the winner's total less the loser's part two less 1: 50 - 20 - 1 = 29,
  // and 50 - 48 - 1 = 1. Part two is never moved.
  const Case cases[] = {
      {{30, 20}, {35, 20}, 29},  // ahead
      {{30, 20}, {30, 20}, 29},  // level: never a tie
      {{30, 20}, {30, 19}, 30},  // already behind: untouched
      {{30, 20}, {40, 48}, 1},   // the lowest a repaired part can reach
  };
  for (const Case& c : cases) {
    SideScore loser = c.loser;
    keepLoserBehind(c.winner, loser);
    EXPECT_EQ(loser.part1, c.loserPart1);
    EXPECT_EQ(loser.part2, c.loser.part2);
  }
}

TEST(DrawScores, WinnerLeadsAndEveryPartIsInRange) {
  const DressedCount counts[] = {{12, 12}, {7, 4}, {6, 3}, {1, 0}, {9, 8}, {12, 0}, {3, 12}};
  engine::Random rng;
  rng.seed(42);
  int repaired = 0;
  for (const DressedCount& dressed : counts) {
    const ScoreRanges r = scoreRanges(dressed);
    for (bool playerWins : {true, false}) {
      for (int i = 0; i < 2000; ++i) {
        const BattleScores s = drawScores(playerWins, dressed, rng);
        const SideScore me{s.MyScore1, s.MyScore2};
        const SideScore opp{s.OppScore1, s.OppScore2};
        const SideScore& winner = playerWins ? me : opp;
        const SideScore& loser = playerWins ? opp : me;
        ASSERT_GT(winner.total(), loser.total());
        ASSERT_TRUE(within(winner.part1, r.winner1));
        ASSERT_TRUE(within(winner.part2, r.winner2));
        ASSERT_TRUE(within(loser.part2, r.loser2));
        // The loser's first part is not asserted to be in range, because a repair may take it
        // below: 29, say, where the range starts at 30.
        if (within(loser.part1, r.loser1) && loser.total() < winner.total() - 1) continue;
        // Otherwise the part was repaired (or happened to land one behind).
        ASSERT_EQ(loser.total(), winner.total() - 1);
        ASSERT_GE(loser.part1, 1);
        ++repaired;
      }
    }
  }
  EXPECT_GT(repaired, 0);  // the draws above do reach the repair
}

TEST(DrawScores, LargestTotalIs132) {
  engine::Random rng;
  rng.seed(3);
  int best = 0;
  for (int i = 0; i < 20000; ++i) {
    const BattleScores s = drawScores(true, {12, 12}, rng);
    best = std::max(best, s.MyScore1 + s.MyScore2);
  }
  // 132 is the sum of the winner's upper ends for a full outfit, 72 + 60. The second check shows
  // that the draws do come near it.
  EXPECT_LE(best, 132);
  EXPECT_GT(best, 120);
}

}  // namespace

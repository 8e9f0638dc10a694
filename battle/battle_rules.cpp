/*
 * Decides a battle from how complete the outfit is and from the streak counters, then draws scores
 * and an opponent's outfit that agree with that outcome, and books the finished game. The
 * functions touch no globals: they work on copies, and each counter change is also listed through
 * record() for the caller to apply. The order of draws matters for a seeded generator, since a
 * branch taken or skipped shifts every later draw.
 */
#include "battle/battle_rules.h"

#include <algorithm>

namespace {

// Winning draws of U(1, 20) by LevelInt: 13 in 20 up to 20, 12 in 20 up to 50.
constexpr std::array<int, 13> kEarlyWinningDraws = {1, 2, 3, 8, 9, 10, 12, 15, 16, 17, 18, 19, 20};
constexpr std::array<int, 12> kMiddleWinningDraws = {1, 2, 3, 8, 9, 10, 12, 14, 15, 16, 19, 20};
constexpr int kEarlyLevelLimit = 20;
constexpr int kMiddleLevelLimit = 50;
// Wins granted after each launch, while "GameStartNewDay" is at most this.
constexpr int kLastGrantedLaunchWin = 3;
// From this LevelInt on the streak rules apply.
constexpr int kStreakLevel = 4;
constexpr int kLoseChanceGrant = 2;

// Keeps one entry per key: a repeated key stays in its first place and takes the newer value and
// saved flag.
void record(std::vector<CounterWrite>& writes, const char* key, int value, bool saved = true) {
  auto same = [key](const CounterWrite& w) { return w.key == key; };
  if (auto it = std::find_if(writes.begin(), writes.end(), same); it != writes.end()) {
    it->value = value;
    it->saved = saved;
  } else {
    writes.push_back({key, value, saved});
  }
}

template <std::size_t N>
bool contains(const std::array<int, N>& values, int v) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

// One draw whichever branch is taken. The chance to win falls with the level: 65 % up to 20, 60 %
// up to 50, then 50 % on an even number.
bool drawByLevel(int level, engine::Random& rng) {
  if (level <= kEarlyLevelLimit) return contains(kEarlyWinningDraws, rng.uniform(1, 20));
  if (level <= kMiddleLevelLimit) return contains(kMiddleWinningDraws, rng.uniform(1, 20));
  return rng.uniform(1, 10) % 2 == 0;
}

}  // namespace

DressedCount countDressed(std::span<const int> outfit) {
  DressedCount count;
  // Category numbers index the span directly, so counting starts at 1; a shorter span is counted
  // as far as it goes.
  for (int c = 1; c <= kCategoryCount && static_cast<std::size_t>(c) < outfit.size(); ++c) {
    if (outfit[static_cast<std::size_t>(c)] <= 0) continue;
    (c <= 12 ? count.firstHalf : count.secondHalf) += 1;
  }
  return count;
}

// The first matching rule decides, so their order is the priority: too few categories, launch
// wins, forced loss, granted win, and only then a random draw. The counters are updated afterwards
// from the result, whichever rule gave it.
OutcomeResult decideOutcome(DressedCount dressed, const StreakCounters& before, engine::Random& rng) {
  OutcomeResult r{false, before, {}};
  StreakCounters& k = r.counters;
  auto grantLaunchWin = [&] {
    k.GameStartNewDay = saturatingAdd(k.GameStartNewDay, 1);
    record(r.writes, "GameStartNewDay", k.GameStartNewDay);
  };

  const int n = dressed.total();
  if (n < kMinDressedToWin) {
    r.playerWins = false;
  } else if (k.GameStartNewDay <= kLastGrantedLaunchWin) {
    // A counter starting at 0 grants four wins, at 0, 1, 2 and 3; at 4 the later rules take over.
    r.playerWins = true;
    grantLaunchWin();
  } else if (k.LevelInt >= kStreakLevel && k.CuntinueWIn == k.WhichTargetWin) {
    // With a target of 3, three wins in a row bring the streak to 3 and the next game is lost. The
    // loss branch below then resets the streak and draws a new target.
    r.playerWins = false;
  } else if (k.LevelInt >= kStreakLevel && k.LoseChance >= kLoseChanceGrant) {
    // The grant is spent here, so two more qualifying losses are needed for the next one.
    k.LoseChance = 0;
    record(r.writes, "LoseChance", 0);
    r.playerWins = true;
  } else {
    r.playerWins = drawByLevel(k.LevelInt, rng);
    if (r.playerWins) grantLaunchWin();
  }

  if (r.playerWins) {
    // A win wipes a single counted loss. A count of 2 or more stays, so a grant already earned
    // outlasts a launch win.
    if (k.LoseChance == 1) {
      k.LoseChance = 0;
      record(r.writes, "LoseChance", 0);
    }
    if (k.LevelInt == 2) {
      // Sets a target before the streak rules begin at level 4; a target still at 0 would equal a
      // streak of 0 and force a loss.
      k.WhichTargetWin = 3;
      record(r.writes, "WhichTargetWin", 3);
    }
    if (k.LevelInt >= kStreakLevel) {
      k.CuntinueWIn = saturatingAdd(k.CuntinueWIn, 1);
      record(r.writes, "CuntinueWIn", k.CuntinueWIn);
    }
  } else if (k.LevelInt >= kStreakLevel) {
    k.CuntinueWIn = 0;
    record(r.writes, "CuntinueWIn", 0);
    k.WhichTargetWin = rng.uniform(3, 5);
    record(r.writes, "WhichTargetWin", k.WhichTargetWin);
    if (n >= kMinDressedForLoseChance) {
      k.LoseChance = saturatingAdd(k.LoseChance, 1);
      record(r.writes, "LoseChance", k.LoseChance);
    }
  }
  return r;
}

ScoreRanges scoreRanges(DressedCount dressed) {
  const int g = dressed.firstHalf;
  const int h = dressed.secondHalf;
  ScoreRanges r;
  // Below 7 the product 6 * g would fall under the low end of 40 (6 * 6 = 36), so fixed ranges
  // take over. At 7 the winner draws 40 to 42, at 12 it draws 40 to 72. The second half switches
  // at 4 for the same reason: 5 * 3 = 15 is under 20.
  if (g >= 7) {
    r.winner1 = {40, 6 * g};
    r.loser1 = {30, 5 * g};
  } else {
    r.winner1 = {30, 50};
    r.loser1 = {30, 40};
  }
  if (h >= 4) {
    r.winner2 = {20, 5 * h};
    r.loser2 = {10, 4 * h};
  } else {
    r.winner2 = {20, 30};
    r.loser2 = {10, 20};
  }
  return r;
}

void keepLoserBehind(const SideScore& winner, SideScore& loser) {
  // Winner 40 + 20 = 60 against loser 35 + 48 = 83: part 1 becomes 60 - 48 - 1 = 11 and the loser
  // ends at 59.
  if (loser.total() >= winner.total()) loser.part1 = winner.total() - loser.part2 - 1;
}

BattleScores drawScores(bool playerWins, DressedCount dressed, engine::Random& rng) {
  const ScoreRanges r = scoreRanges(dressed);
  auto draw = [&rng](ScoreRange range) { return rng.uniform(range.low, range.high); };
  SideScore winner;
  SideScore loser;
  winner.part1 = draw(r.winner1);
  loser.part1 = draw(r.loser1);
  winner.part2 = draw(r.winner2);
  loser.part2 = draw(r.loser2);
  keepLoserBehind(winner, loser);
  const SideScore& me = playerWins ? winner : loser;
  const SideScore& opp = playerWins ? loser : winner;
  return {me.part1, me.part2, opp.part1, opp.part2};
}

OpponentOutfit drawOpponentOutfit(bool playerWins, std::span<const int, kCategoryCount> itemCounts,
                                  engine::Random& rng) {
  OpponentOutfit o;
  // A dress comes up in 1 of 2 cases and jeans in 1 of 4; the second draw is made only without a
  // dress, so the two flags are never both set.
  if (rng.uniform(1, 2) == 1) {
    o.OppUseItem1 = true;
  } else if (rng.uniform(1, 2) == 1) {
    o.OppUseItem3 = true;
  }
  for (int c = 1; c <= kCategoryCount; ++c) {
    const int k = itemCounts[static_cast<std::size_t>(c - 1)];
    int& item = o.OppSetItem[static_cast<std::size_t>(c - 1)];
    // Integer half: a catalogue of 9 gives items 1 to 4. The range needs k of at least 2, and the
    // draw from item 5 up needs at least 5.
    auto firstHalf = [&] { return rng.uniform(1, k / 2); };
    switch (c) {
      case kDressCategory: if (o.OppUseItem1) item = firstHalf(); break;
      case kTopCategory: if (!o.OppUseItem1) item = firstHalf(); break;
      case kJeansCategory: if (o.OppUseItem3) item = firstHalf(); break;
      case kSkirtCategory: if (!o.OppUseItem3) item = firstHalf(); break;
      case kBackdropCategory: break;
      default:
        if (!playerWins) {
          item = firstHalf();
        } else if (rng.uniform(1, 2) == 1) {
          item = rng.uniform(5, k);
        }
        break;
    }
  }
  return o;
}

BookingResult bookGame(const BookingInput& input, engine::Random& rng) {
  BookingResult r{25 * rng.uniform(4, 12), input.record, {}};
  PlayerRecord& p = r.record;
  // Single player books its own totals and returns before the win count and the rank.
  if (input.singlePlayer) {
    p.SingalPlayerEarnCoin = saturatingAdd(p.SingalPlayerEarnCoin, r.EarnCoin);
    p.SingalPlayerGamePlay = saturatingAdd(p.SingalPlayerGamePlay, 1);
    p.AverageScoreCount = saturatingAdd(p.AverageScoreCount, r.EarnCoin);
    record(r.writes, "SingalPlayerEarnCoin", p.SingalPlayerEarnCoin);
    record(r.writes, "SingalPlayerGamePlay", p.SingalPlayerGamePlay);
    record(r.writes, "AverageScoreCount", p.AverageScoreCount);
    return r;
  }
  p.MultiPlayerEarnCoin = saturatingAdd(p.MultiPlayerEarnCoin, r.EarnCoin);
  p.MultiPlayerGamePlay = saturatingAdd(p.MultiPlayerGamePlay, 1);
  record(r.writes, "MultiPlayerEarnCoin", p.MultiPlayerEarnCoin);
  record(r.writes, "MultiPlayerGamePlay", p.MultiPlayerGamePlay);
  // A lost battle ends here, with its coins and the game counted but the wins and the rank
  // untouched.
  if (!input.playerWon) return r;

  p.countBattleWin = saturatingAdd(input.storedCountBattleWin, 1);
  record(r.writes, "countBattleWin", p.countBattleWin);
  // The rank and its badge are taken from the stored rank; they reach the store only when the
  // rank rises (the profile screen reloads both from their keys).
  p.CurrentLevel = input.storedCurrentLevel;
  p.AvatarTagSelected = input.storedCurrentLevel;
  if (isRankRise(p.countBattleWin)) {
    // The badge runs one ahead of the rank after a rise: a 32nd win at stored rank 3 gives rank 4
    // and badge 5.
    p.CurrentLevel = saturatingAdd(p.CurrentLevel, 1);
    p.AvatarTagSelected = saturatingAdd(p.CurrentLevel, 1);
    record(r.writes, "CurrentLevel", p.CurrentLevel);
    record(r.writes, "AvatarTagSelected", p.AvatarTagSelected);
  } else {
    record(r.writes, "CurrentLevel", p.CurrentLevel, false);
    record(r.writes, "AvatarTagSelected", p.AvatarTagSelected, false);
  }
  return r;
}

// Who wins a battle and by how much, what the opponent wears, and how a finished game is
// booked into the player's record. Pure rules over the outfit, the saved counters and the
// shared random generator (uniform(a, b): an integer in the closed range [a, b]); the results
// screen applies what they return.
#pragma once

#include <array>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/random.h"
#include "play/outfit_catalog.h"

// a + b held to the int range: a saved counter may hold any int (a store edited by hand, or years
// of play), and a counter at the top stays there instead of wrapping to a negative value.
[[nodiscard]] constexpr int saturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// A counter the rules changed: the saved key, the new value, and whether it goes to the store
// as well as to the global of the same name (keys without a global are store-only).
struct CounterWrite {
  std::string key;
  int value = 0;
  bool saved = true;

  [[nodiscard]] bool operator==(const CounterWrite&) const = default;
};

// Dressed categories: an entry above 0 counts; the starting item 0 and -1 (taken off) do not.
struct DressedCount {
  int firstHalf = 0;   // categories 1 to 12 (g)
  int secondHalf = 0;  // categories 13 to 24 (h)
  [[nodiscard]] int total() const { return firstHalf + secondHalf; }
};
// `outfit` is indexed by category (entry 0 unused) and holds at least 25 entries.
[[nodiscard]] DressedCount countDressed(std::span<const int> outfit);

// Fewer dressed categories than this always lose.
inline constexpr int kMinDressedToWin = 8;
// A loss counts toward a granted win only with at least this many dressed categories.
inline constexpr int kMinDressedForLoseChance = 9;

// The counters the outcome reads and changes ("GameStartNewDay" has no global; LevelInt is only
// read here, the winner announcement raises it).
struct StreakCounters {
  int GameStartNewDay = 0;  // wins granted since launch
  int LevelInt = 0;
  int CuntinueWIn = 0;      // current winning streak
  int WhichTargetWin = 0;   // streak length that ends in a forced loss
  int LoseChance = 0;       // qualifying losses since the last win
};

struct OutcomeResult {
  bool playerWins = false;
  StreakCounters counters;
  std::vector<CounterWrite> writes;  // every change, in the order it was made
};

// The outcome, drawn from the outfit's completeness and the streak counters, never from scores.
[[nodiscard]] OutcomeResult decideOutcome(DressedCount dressed, const StreakCounters& before,
                                          engine::Random& rng);

struct ScoreRange {
  int low = 0;
  int high = 0;
  [[nodiscard]] bool operator==(const ScoreRange&) const = default;
};
// Ranges of the winner's and the loser's parts: part 1 for categories 1 to 12, part 2 for 13 to
// 24. A fuller look widens the winner's range upward.
struct ScoreRanges {
  ScoreRange winner1, loser1, winner2, loser2;
};
[[nodiscard]] ScoreRanges scoreRanges(DressedCount dressed);

struct SideScore {
  int part1 = 0;
  int part2 = 0;
  [[nodiscard]] int total() const { return part1 + part2; }
};
// A loser drawn level with or above the winner drops to exactly one point behind by its part 1.
// The winner's total is at least 50 and the loser's part 2 at most 48, so part 1 stays >= 1.
void keepLoserBehind(const SideScore& winner, SideScore& loser);

struct BattleScores {
  int MyScore1 = 0;
  int MyScore2 = 0;
  int OppScore1 = 0;
  int OppScore2 = 0;
};
// Draws winner part 1, loser part 1, winner part 2, loser part 2, then keeps the loser behind.
[[nodiscard]] BattleScores drawScores(bool playerWins, DressedCount dressed, engine::Random& rng);

struct OpponentOutfit {
  bool OppUseItem1 = false;  // a dress instead of a top
  bool OppUseItem3 = false;  // jeans instead of a skirt
  std::array<int, kCategoryCount> OppSetItem{};  // category c at c - 1; 0 = starting item
};
// A losing player meets an opponent dressed everywhere from the first half of each catalogue; a
// winning player one dressed in about half the categories, from item 5 up. No backdrop.
[[nodiscard]] OpponentOutfit drawOpponentOutfit(bool playerWins,
                                                std::span<const int, kCategoryCount> itemCounts,
                                                engine::Random& rng);

// The player's record as the booking reads and writes it (globals of the same names).
struct PlayerRecord {
  int SingalPlayerEarnCoin = 0;
  int SingalPlayerGamePlay = 0;
  int AverageScoreCount = 0;
  int MultiPlayerEarnCoin = 0;
  int MultiPlayerGamePlay = 0;
  int countBattleWin = 0;
  int CurrentLevel = 0;       // battle rank
  int AvatarTagSelected = 0;  // rank badge
};

struct BookingInput {
  bool singlePlayer = false;
  bool playerWon = false;  // read in battle mode only
  PlayerRecord record;
  // The rank and the win count are taken from the store, not from their globals.
  int storedCountBattleWin = 0;
  int storedCurrentLevel = 0;
};

struct BookingResult {
  int EarnCoin = 0;
  PlayerRecord record;
  std::vector<CounterWrite> writes;
};

// True for the win counts that raise the rank: 32, 42, 52, ...
[[nodiscard]] constexpr bool isRankRise(int wins) {
  return wins >= 23 && wins % 10 == 2;
}

// Draws the coin reward (100 to 300 in steps of 25) and books the game. The coins are booked
// whether or not they are paid later: a lost battle still adds to MultiPlayerEarnCoin.
[[nodiscard]] BookingResult bookGame(const BookingInput& input, engine::Random& rng);

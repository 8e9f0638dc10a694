// Scoring both sides of the battle reveal. From a side's start every category layer but the
// backdrop pulses in turn (category c after 0.1 c s for 1 to 11, 0.5 (c - 12) s for 13 to 24),
// with a sound for the layers that show. Category 11's pulse starts part 1 counting and category
// 24's part 2, one point every 0.05 s on the side's label; the side's bar follows its running
// total (its ticks) and is full at 100.
#pragma once

#include <array>

namespace engine {
class Label;
class Node;
class ProgressBar;
}  // namespace engine
struct CharacterLayers;

enum class ScoringSide { player, opponent };

class ResultsScoring {
 public:
  // What one side is scored with: its girl, the pulse added to each layer's scale, its label
  // and bar, and its two parts.
  struct Side {
    const CharacterLayers* character = nullptr;
    float increment = 0.f;
    engine::Label* label = nullptr;
    engine::ProgressBar* bar = nullptr;
    int part1 = 0;
    int part2 = 0;
  };

  // The bar backing, where each part's sparkles are added.
  void attach(engine::Node* barBack) { barBack_ = barBack; }
  // Schedules the side's pulses and counting, `after` seconds from now.
  void scoreSide(ScoringSide which, const Side& side, double after);
  // Points counted so far on that side's bar.
  [[nodiscard]] int ticks(ScoringSide which) const { return ticks_[index(which)]; }

 private:
  static constexpr std::size_t index(ScoringSide which) {
    return which == ScoringSide::player ? 0 : 1;
  }
  void countPart(ScoringSide which, const Side& side, int part);

  engine::Node* barBack_ = nullptr;
  std::array<int, 2> ticks_{};
};

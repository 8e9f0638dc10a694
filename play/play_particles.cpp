/*
 * Loads the play screen's particle effects from a table and restarts them when an item is put on.
 * A row's number is also its slot in the pointer array, so a category number leads straight to its
 * own system. Some categories restart a second system too, which may be moved first. Until the
 * systems are built the slots are null and a burst does nothing.
 */
#include "play/play_particles.h"

#include <cstdio>

#include "engine/node.h"
#include "engine/particle_system.h"

namespace {

std::string dressup(int n) {
  char name[40];
  std::snprintf(name, sizeof name, "DressupPartical_%d.plist", n);
  return name;
}

std::string makeup(int n) {
  char name[40];
  std::snprintf(name, sizeof name, "Makeup_Paritcal_%d.plist", n);
  return name;
}

}  // namespace

// Numbers must stay unique and within 0 to 26, because build() uses them unchecked as array
// indexes.
const std::array<ParticleRow, 27>& playParticleRows() {
  static const std::array<ParticleRow, 27> rows = {{
      {0, makeup(1), {437, 747}},   {1, dressup(1), {420, 660}},  {2, dressup(2), {403, 758}},
      {3, dressup(2), {424, 602}},  {4, dressup(2), {424, 602}},  {5, dressup(2), {403, 758}},
      {6, dressup(3), {428, 473}},  {7, dressup(3), {424, 706}},  {8, dressup(4), {207, 284}},
      {9, dressup(5), {403, 632}},  {10, dressup(6), {360, 740}}, {11, dressup(6), {362, 494}},
      {12, dressup(10), {320, 568}}, {13, makeup(4), {353, 881}}, {14, makeup(1), {287, 690}},
      {15, makeup(1), {280, 596}},  {16, makeup(1), {287, 690}},  {17, makeup(1), {287, 690}},
      {18, makeup(1), {285, 748}},  {19, makeup(1), {360, 571}},  {20, makeup(2), {353, 319}},
      {21, makeup(3), {230, 625}},  {22, dressup(10), {320, 998}}, {23, makeup(2), {355, 913}},
      {24, makeup(1), {355, 478}},  {25, makeup(3), {320, 998}, 0.8f},
      {26, dressup(4), {492, 249}, 0.8f},
  }};
  return rows;
}

// Category 15 moves system 0 to (448, 600) and category 18 moves the same one to (437, 747), so
// each case names its place instead of relying on where the last burst left it.
ExtraBurst extraBurstFor(int category) {
  switch (category) {
    case 8:
      return {26, false, {}};
    case 14:
    case 16:
    case 17:
      return {0, true, {437, 689}};
    case 15:
      return {0, true, {448, 600}};
    case 18:
      return {0, true, {437, 747}};
    case 21:
      return {25, true, {493, 627}};
    default:
      return {};
  }
}

void PlayParticles::build(engine::Node& backLayer, const ScaleFactors& f) {
  f_ = f;
  for (const ParticleRow& row : playParticleRows()) {
    auto fx = engine::ParticleSystem::create(row.file);
    fx->stop();
    fx->setPosition(f.SX * row.position.x, f.SY * row.position.y);
    fx->setScale(row.scale);
    if (row.number != 12) fx->setGlobalZOrder(kDrawPriority);
    // The pointer is taken before the move below; the back layer then owns the system, so the
    // pointer lasts only as long as the layer keeps it.
    systems_[static_cast<std::size_t>(row.number)] = fx.get();
    backLayer.addChild(std::move(fx), 10);
  }
}

// The range check also turns the -1 of a missing extra burst into null.
engine::ParticleSystem* PlayParticles::system(int number) const {
  return number >= 0 && number < kCount ? systems_[static_cast<std::size_t>(number)] : nullptr;
}

void PlayParticles::burst(int number) {
  if (engine::ParticleSystem* fx = system(number)) fx->resetSystem();
}

void PlayParticles::burstFor(int category) {
  burst(category);
  const ExtraBurst extra = extraBurstFor(category);
  engine::ParticleSystem* fx = system(extra.number);
  if (!fx) return;
  if (extra.move) fx->setPosition(f_.SX * extra.moveTo.x, f_.SY * extra.moveTo.y);
  fx->resetSystem();
}

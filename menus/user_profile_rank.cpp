#include "menus/user_profile_rank.h"

namespace {

constexpr int kTopBadge = 13;
constexpr int kFreeAvatars = 3;

}  // namespace

int clampedBadge(int badge) {
  if (badge == 0) return 1;
  if (badge > kTopBadge - 1) return kTopBadge;  // above 12
  return badge;
}

ProfileRank profileRank(int won, int rank, int badge) {
  if (won <= 0) return {rank, badge, std::nullopt};
  // One win saves rank 0 and badge 0 but shows badge 1, as the clamp will next time.
  if (won == 1) return {0, 1, 0};
  if (won <= 14) return {won / 2, won / 2, won / 2};
  if (won <= 17) return {rank, badge, std::nullopt};
  if (won <= 21) return {8, 8, 8};
  if (won == 22) return {9, 9, 9};
  return {rank, badge < kTopBadge ? badge : kTopBadge, std::nullopt};
}

bool avatarUnlocked(int avatar, int rank) { return avatar <= kFreeAvatars || avatar <= rank; }

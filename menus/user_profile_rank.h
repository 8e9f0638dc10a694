// The battle rank the profile shows, derived from the number of battles won each time the
// profile is built, and what it writes back. From 32 wins on the results booking moves the
// stored rank; here those ranges only display it.
#pragma once

#include <optional>

// The badge as stored is shown clamped: 0 as 1, anything above 12 as 13.
[[nodiscard]] int clampedBadge(int badge);

struct ProfileRank {
  int rank = 0;   // the rank label
  int badge = 1;  // "Profile_Tag_%d.png"
  // Written to both "CurrentLevel" and "AvatarTagSelected" when set.
  std::optional<int> saved;
};

// `won` is countBattleWin. `rank` and `badge` are CurrentLevel and AvatarTagSelected as the
// screen holds them: as loaded, the badge clamped, with no win; read afresh from their keys
// (unclamped) from one win up.
[[nodiscard]] ProfileRank profileRank(int won, int rank, int badge);

// Avatars 1 to 3 are always shown; avatar n above 3 once the rank has reached n.
[[nodiscard]] bool avatarUnlocked(int avatar, int rank);

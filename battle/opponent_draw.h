// The opponent the matchmaking screen "finds": a display id from the game's fixed table and an
// avatar that is never the player's own. Both come from the shared random generator.
#pragma once

#include <array>
#include <string>

#include "engine/random.h"

inline constexpr int kOpponentIdCount = 50;
// Avatar pictures "GameAvatar_1.png" to "GameAvatar_12.png".
inline constexpr int kAvatarCount = 12;

// The display ids, entry 1 at index 0; each eight letters and digits.
[[nodiscard]] const std::array<std::string, kOpponentIdCount>& opponentIdTable();
// Entry U(1, 50) of the table.
[[nodiscard]] std::string drawOpponentId(engine::Random& rng);
// U(1, 12), drawn again while it equals the player's avatar; with the player's avatar outside
// 1 to 12 the first draw stands.
[[nodiscard]] int drawOpponentAvatar(int playerAvatar, engine::Random& rng);

// File names built from a printf pattern and a number ("GameAvatar_%d.png" with 3),
// written as the pattern so that a reader, and the content check, sees the whole name.
#pragma once

#include <string>

[[nodiscard]] std::string formatFileName(const char* pattern, int n);

// "GameAvatar_%d.png": the player's and the opponents' avatar pictures.
[[nodiscard]] std::string avatarImage(int avatar);

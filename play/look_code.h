// The look code: a look as a short text a player can read out or paste, "WD1-" followed by one
// character per category (1 to 24) and a check character, in an alphabet without the letters
// that read like digits. Decoding never trusts the text: it names why a text is no look.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "play/look_dressing.h"

inline constexpr int kLookCodeVersion = 1;
// "WD1-", 24 item characters and the check character.
inline constexpr std::size_t kLookCodeLength = 4 + kCategoryCount + 1;

// Why a text is no look code.
enum class LookCodeError {
  Empty,            // nothing but spaces
  TooLong,          // far longer than any look code
  NotALookCode,     // does not start as a look code does
  WrongVersion,     // a look code of another version of the game
  WrongLength,      // too few or too many characters after the version
  BadCharacter,     // a character outside the alphabet (invalid UTF-8 included)
  WrongCheck,       // the check character does not match: a character misread
  ItemOutOfRange,   // an item beyond its category's items
  NotMadeByRules,   // a combination the garment rules never make
};

struct LookCodeRead {
  std::optional<LookItems> items;  // set when the code is good
  LookCodeError error = LookCodeError::Empty;
  std::string reason;  // for the player, when there are no items; printable ASCII only
};

// The code of any items (an item outside its category is written as none).
[[nodiscard]] std::string lookCode(const LookItems& items);
// Reads a code; spaces around it are ignored, lower case reads as upper case, and O, I and L
// read as 0, 1 and 1.
[[nodiscard]] LookCodeRead readLookCode(std::string_view text);

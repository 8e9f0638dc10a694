// Looks leaving the game and coming back: the picture of a look written with the game's
// renderer and carrying its code, and a look read from a picture or from a code typed out.
// Shared by the script commands and the desktop window.
#pragma once

#include <optional>
#include <string>

#include "play/look_code.h"
#include "play/look_picture.h"

// The look being dressed now (the outfit globals).
[[nodiscard]] LookItems currentLook();

// Writes the picture of `items` to `path` (handled as a screenshot's target is). Answers why
// not, or nothing once written.
[[nodiscard]] std::optional<std::string> saveLookPicture(const LookItems& items, const std::string& path,
                                                         LookGround ground = LookGround::Backdrop);

struct LookRead {
  std::optional<LookItems> items;
  std::string reason;  // printable, for the player, when there are no items
};

// The look a picture carries; its pixels are not read.
[[nodiscard]] LookRead readLookPicture(const std::string& path);
// The picture at `codeOrPath` when there is a file there, else the look code it is.
[[nodiscard]] LookRead readLookCodeOrPicture(const std::string& codeOrPath);

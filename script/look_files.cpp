/*
 * Stores a look in a picture by writing its code as a text entry of the PNG, and gets a look back
 * from such a picture or from a typed code. Failures come back as a printable reason. In a build
 * without WARDROBE_HAVE_RENDER the two picture functions only answer a fixed reason, while typed
 * codes can still be read.
 */
#include "script/look_files.h"

#include <filesystem>

#ifdef WARDROBE_HAVE_RENDER
#include "render/png_text.h"
#include "render/screenshot.h"
#endif

namespace {

// A name in a message as the player typed it, quoted, cut and kept printable, then `rest`.
// Appended piece by piece: GCC 12 at -O3 misreads "'" + string + "..." as an overlapping copy.
std::string quoted(const std::string& text, const std::string& rest) {
  std::string out = "'";
  for (char ch : text.substr(0, 120)) {
    out += (ch >= 0x20 && ch < 0x7f) ? ch : '?';
  }
  if (text.size() > 120) out += "...";
  out += "'";
  out += rest;
  return out;
}

}  // namespace

LookItems currentLook() { return lookItemsOf(outfitFromGlobals()); }

std::optional<std::string> saveLookPicture(const LookItems& items, const std::string& path,
                                           LookGround ground) {
#ifdef WARDROBE_HAVE_RENDER
  const auto picture = buildLookPicture(items, ground);
  // readLookPicture looks the code up under this same keyword, so the two must change together.
  const PictureText code{kLookPictureKeyword, lookCode(items)};
  if (!writePicture(*picture, lookPictureWorld(), kLookPictureWidth, kLookPictureHeight, path, {&code, 1})) {
    return "cannot write " + quoted(path, "");
  }
  return std::nullopt;
#else
  (void)items, (void)path, (void)ground;
  return "this build has no renderer for pictures";
#endif
}

LookRead readLookPicture(const std::string& path) {
#ifdef WARDROBE_HAVE_RENDER
  const rendering::PngTextRead chunk = rendering::readPngText(path, kLookPictureKeyword);
  if (!chunk.text) return {std::nullopt, quoted(path, " holds no look: " + chunk.error)};
  const LookCodeRead code = readLookCode(*chunk.text);
  if (!code.items) {
    return {std::nullopt, quoted(path, " carries a bad look code: " + code.reason)};
  }
  return {code.items, {}};
#else
  (void)path;
  return {std::nullopt, "this build reads no pictures"};
#endif
}

LookRead readLookCodeOrPicture(const std::string& codeOrPath) {
  std::error_code ec;
  // With an error code passed in, a path that cannot be examined counts as no file instead of
  // throwing, and the text is then tried as a code.
  if (std::filesystem::exists(codeOrPath, ec)) return readLookPicture(codeOrPath);
  const LookCodeRead code = readLookCode(codeOrPath);
  if (code.items) return {code.items, {}};
  // Other errors mean the text was taken for a look code, so the code's own reason is the useful
  // one. Text that is no code, or too long for one, is treated as a path, and the message then
  // speaks of a picture.
  if (code.error != LookCodeError::NotALookCode && code.error != LookCodeError::TooLong) {
    return {std::nullopt, code.reason};
  }
  return readLookPicture(codeOrPath);
}

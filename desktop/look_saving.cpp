/*
 * Writes a picture of the current look to the player's pictures folder. saveLookToPictures() first
 * requires a fitting screen and a usable folder, then picks a dated name and writes the file. A
 * refusal or a failed write comes back as an empty path with a message saying why.
 */
#include "desktop/look_saving.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "script/look_files.h"
#include "engine/director.h"
#include "engine/layer.h"

namespace desktop {
namespace fs = std::filesystem;

std::string picturesFolder() {
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg != nullptr && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return (fs::path(home) / "Pictures").string();
  }
  return {};
}

std::string datedLookName(std::int64_t unixMillis) {
  // Milliseconds are dropped, so saves within one second share a name: 1999 gives
  // 1970-01-01-000001.
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char name[64];
  std::strftime(name, sizeof name, "wardrobe-look-%Y-%m-%d-%H%M%S.png", &utc);
  return name;
}

bool lookShownNow() {
  const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  if (scene == nullptr) return false;
  const std::string shown = scene->className();
  return shown == "PlayArea" || shown == "WinningClass";
}

LookSaved saveLookToPictures(std::int64_t unixMillis) {
  if (!lookShownNow()) return {std::nullopt, "A look is saved from the play or results screen"};
  const std::string folder = picturesFolder();
  std::error_code ec;
  // The is_directory answer decides, not create_directories, which also returns false for a folder
  // that already exists.
  if (folder.empty() || (fs::create_directories(folder, ec), !fs::is_directory(folder, ec))) {
    return {std::nullopt, "Look not saved: no pictures folder"};
  }
  const std::string name = datedLookName(unixMillis);
  fs::path target = fs::path(folder) / name;
  // symlink_status does not follow links, so a link pointing nowhere still counts as a taken name.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)) && n < 100; ++n) {
    target = fs::path(folder) / (name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".png");
  }
  if (const auto why = saveLookPicture(currentLook(), target.string())) {
    return {std::nullopt, "Look not saved: " + *why};
  }
  return {target.string(), "Look saved to " + target.string()};
}

engine::Rect lookButtonRect(engine::Size band) {
  // A band of 500 by 40 gives x 400, width 100 and height 40.
  const float w = band.width / 5.f;
  return {band.width - w, 0.f, w, band.height};
}

}  // namespace desktop

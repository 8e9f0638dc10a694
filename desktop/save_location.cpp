/*
 * Works out where the saved game lives. A path given as an option is used untouched; otherwise the
 * folder comes from the environment and the store's file name is added. storePathFor() also
 * creates that default folder, while existingStorePathFor() touches nothing on disk. An empty
 * string means no place could be found.
 */
#include "desktop/save_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace desktop {

std::optional<std::string> processEnv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (v == nullptr) return std::nullopt;
  return std::string(v);
}

std::string defaultSaveFolder(
    const std::function<std::optional<std::string>(const std::string&)>& env) {
  // A relative or empty value is passed over in favour of HOME: /home/me gives
  // /home/me/.local/share/wardrobe-duel.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    return (std::filesystem::path(*xdg) / "wardrobe-duel").string();
  }
  if (auto home = env("HOME"); home && !home->empty() && home->front() == '/') {
    return (std::filesystem::path(*home) / ".local" / "share" / "wardrobe-duel").string();
  }
  return {};
}

bool ensureFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  const bool made = std::filesystem::create_directories(folder, ec);
  // True just when the folder was newly made, so one that already existed keeps its permissions.
  if (made) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
  }
  return std::filesystem::is_directory(folder, ec);
}

std::string storePathFor(const std::string& storeOption) {
  const std::string path = existingStorePathFor(storeOption);
  if (!storeOption.empty()) return path;
  // With no default folder the path is empty, its parent is empty too, and ensureFolder() refuses
  // it.
  return ensureFolder(std::filesystem::path(path).parent_path().string()) ? path : std::string();
}

std::string existingStorePathFor(const std::string& storeOption) {
  if (!storeOption.empty()) return storeOption;
  const std::string folder = defaultSaveFolder(processEnv);
  return folder.empty() ? std::string() : (std::filesystem::path(folder) / kStoreFileName).string();
}

}  // namespace desktop

#include "desktop/save_transfer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <variant>

#include "engine/file_replace.h"
#include "engine/key_value_store.h"
#include "engine/save_json.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The file whole, or nothing when it cannot be read or is larger than a save can be.
std::optional<std::string> readSmallFile(const std::string& path, std::string& why) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    why = "not a readable file";
    return std::nullopt;
  }
  const auto size = fs::file_size(path, ec);
  if (ec || size > engine::kMaxSaveFileBytes) {
    why = ec ? ec.message() : "the file is larger than 16 MiB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
    why = "it cannot be read";
    return std::nullopt;
  }
  return text;
}

}  // namespace

int exportSave(const std::string& storePath, const std::string& file, std::ostream& err) {
  if (storePath.empty()) {
    err << "wardrobe: no save folder, so there is no save to export\n";
    return 1;
  }
  // Read only: an export makes no store, moves nothing aside and takes no backup.
  auto read = engine::readStoreFile(storePath);
  if (const auto* why = std::get_if<std::string>(&read)) {
    err << "wardrobe: nothing exported: " << *why << "\n";
    return 1;
  }
  const std::string text =
      engine::saveJson(std::get<std::vector<engine::StoredValue>>(read)).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const auto written = engine::replaceRegularFile(file, [&](std::FILE* f) {
    return std::fwrite(text.data(), 1, text.size(), f) == text.size();
  });
  if (written == engine::ReplaceResult::NotARegularFile) {
    err << "wardrobe: '" << file << "' is not a regular file; nothing exported\n";
    return 1;
  }
  if (written != engine::ReplaceResult::Written) {
    err << "wardrobe: cannot write '" << file << "'\n";
    return 1;
  }
  return 0;
}

int importSave(const std::string& storePath, const std::string& file, std::ostream& err) {
  if (storePath.empty()) {
    err << "wardrobe: no save folder to import into\n";
    return 1;
  }
  std::string why;
  const auto text = readSmallFile(file, why);
  if (!text) {
    err << "wardrobe: cannot import '" << file << "': " << why << "\n";
    return 1;
  }
  auto read = engine::readSaveJson(*text);
  if (auto* bad = std::get_if<std::string>(&read)) {
    err << "wardrobe: '" << file << "' is not imported, nothing changed: " << *bad << "\n";
    return 1;
  }
  const auto& values = std::get<std::vector<engine::StoredValue>>(read);
  {
    // Never beside a running game: it would write its own values over part of the import.
    const auto store = engine::openSqliteStoreAlone(storePath, why);
    if (!store) {
      err << "wardrobe: '" << file << "' is not imported, nothing changed: the store at '"
          << storePath << "' is in use: " << why << "\n";
      return 1;
    }
    // Opening took the launch backup, so the content replaced here stays in "backup-1".
    engine::replaceSave(*store, values);
  }
  // Read back through a new connection: a store that did not take the import must not pass
  // for one that did.
  const nlohmann::json wanted = [&] {
    auto expected = engine::makeMemoryStore();
    engine::replaceSave(*expected, values);
    return engine::saveJson(*expected);
  }();
  if (engine::saveJson(*engine::openSqliteStore(storePath)) != wanted) {
    err << "wardrobe: the store at '" << storePath
        << "' did not take the import (is the game running on it?)\n";
    return 1;
  }
  return 0;
}

}  // namespace desktop

/*
 * Turns asset names into paths under one root folder and remembers the answers. File reads, font
 * lookups and image sizes all go through resolve(), which turns away names that lead out of the
 * root. setRoot() comes first, since an empty root resolves nothing, and it drops what was
 * remembered of the previous folder. Image sizes come from the PNG header alone; lookUpAhead() can
 * fill their cache in slices, so later size queries for those names need no disk access. The const
 * lookups write to these caches and take no lock.
 */
#include "engine/asset_catalog.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/debug_log.h"
#include "engine/png_header.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

// Plain names and relative paths only: nothing absolute, no step up out of the folder.
bool isSafeRelativeName(const std::string& name) {
  // System calls end a path at the first NUL, so a name holding one would be checked in full but
  // opened cut short.
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
  const fs::path p(name);
  if (p.is_absolute() || p.has_root_name()) return false;
  // Whole components are compared: "a..b.png" passes, while "a/../b.png" is refused although it
  // would stay inside.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

// Goes by component, not by text: with root /data/art, the file /data/art2/x.png is outside
// because "art" differs from "art2". Both paths must be canonical, or one place spelled two ways
// would not match.
bool isInside(const fs::path& canonicalRoot, const fs::path& canonicalFile) {
  auto r = canonicalRoot.begin();
  auto f = canonicalFile.begin();
  for (; r != canonicalRoot.end(); ++r, ++f) {
    if (f == canonicalFile.end() || *r != *f) return false;
  }
  return true;
}

}  // namespace

// Returns a phrase to put after the folder's name, or an empty string when the folder can be
// listed and has at least one entry.
std::string assetFolderProblem(const std::string& dir) {
  std::error_code ec;
  const auto status = fs::status(dir, ec);
  // Tested before ec, because status() may set ec for a missing path too.
  if (status.type() == fs::file_type::not_found) return "does not exist";
  if (ec) return "cannot be read";
  if (status.type() != fs::file_type::directory) return "is not a folder";
  const fs::directory_iterator first(dir, ec);
  if (ec) return "cannot be read";
  if (first == fs::directory_iterator()) return "is empty";
  return {};
}

void AssetCatalog::setRoot(const std::string& dir) {
  root_ = dir;
  // All of this describes the old folder and must go before fonts.map is read: readFile() asks
  // resolve(), which would otherwise answer with the old folder's path.
  fontMap_.clear();
  sizeCache_.clear();
  resolved_.clear();
  fontPaths_.clear();
  canonicalRoot_.reset();
  walk_.reset();
  walked_ = false;
  otherFiles_.clear();
  kept_.clear();
  // "fonts.map": one "NAME=FILE" a line, written by the content generator; lines without '='
  // are ignored.
  if (const auto text = readFile("fonts.map")) {
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
      // The first '=' splits the line, so "Title = a=b.ttf" maps "Title" to "a=b.ttf". A later
      // line for the same name wins.
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      auto name = trim(std::string_view(line).substr(0, eq));
      auto file = trim(std::string_view(line).substr(eq + 1));
      if (!name.empty() && !file.empty()) fontMap_[std::move(name)] = std::move(file);
    }
  }
}

std::optional<std::string> AssetCatalog::resolve(const std::string& name) const {
  if (root_.empty()) return std::nullopt;
  if (const auto it = resolved_.find(name); it != resolved_.end()) return it->second;
  if (!isSafeRelativeName(name)) return std::nullopt;
  std::error_code ec;
  if (!canonicalRoot_) {
    const auto realRoot = fs::canonical(root_, ec);
    if (ec) return std::nullopt;
    canonicalRoot_ = realRoot.string();
  }
  const fs::path full = fs::path(root_) / name;
  if (!fs::is_regular_file(full, ec)) return std::nullopt;
  // A symbolic link inside the folder may still point out of it.
  const auto realFile = fs::canonical(full, ec);
  if (ec || !isInside(fs::path(*canonicalRoot_), realFile)) return std::nullopt;
  // Only successes are remembered: a missing file is looked for again next time, while a found one
  // is answered without another look at the disk.
  return resolved_.emplace(name, full.lexically_normal().string()).first->second;
}

// Returns the cache entry itself, so imageSize() can take the problem text out of it. Names that
// do not resolve get an entry too, with neither size nor problem, and stay that way until
// setRoot().
AssetCatalog::KnownSize& AssetCatalog::knownSize(const std::string& name) const {
  if (const auto it = sizeCache_.find(name); it != sizeCache_.end()) return it->second;
  KnownSize known;
  if (const auto path = resolve(name)) {
    std::array<unsigned char, kPngHeaderBytes> head{};
    std::ifstream in(*path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // gcount() limits the span to the bytes really read, which is zero if the file did not open.
    const auto png = readPngHeader(std::span(head.data(), static_cast<std::size_t>(in.gcount())));
    if (!png) {
      known.problem = "Image unreadable: " + name + " has no PNG header";
    } else if (png->width > kMaxImageSide || png->height > kMaxImageSide) {
      known.problem = "Image refused: " + name + " is " + std::to_string(png->width) + "x" +
                      std::to_string(png->height) + " px, above " +
                      std::to_string(kMaxImageSide) + " a side";
    } else {
      known.size = Size(static_cast<float>(png->width), static_cast<float>(png->height));
    }
  }
  return sizeCache_.emplace(name, std::move(known)).first->second;
}

std::optional<Size> AssetCatalog::imageSize(const std::string& name) const {
  KnownSize& known = knownSize(name);
  // Once per name, however often it is asked for.
  if (!known.problem.empty()) debugLog(std::exchange(known.problem, {}));
  return known.size;
}

// Leaves the problem text in the entry, so a later imageSize() still logs it.
std::optional<Size> AssetCatalog::quietImageSize(const std::string& name) const {
  return knownSize(name).size;
}

// Asks more() after each PNG; on false the iterator stays in walk_ and the next call goes on from
// there. Returns true when nothing is left to walk.
bool AssetCatalog::lookUpAhead(const std::function<bool()>& more) {
  if (walked_) return true;
  std::error_code ec;
  if (!walk_) {
    if (root_.empty()) return true;
    walk_ = std::make_unique<fs::recursive_directory_iterator>(root_, ec);
    if (ec) {
      walk_.reset();
      return true;  // no folder: nothing to know ahead
    }
  }
  auto& it = *walk_;
  const fs::recursive_directory_iterator end;
  while (it != end) {
    // Copied before increment(), which moves the iterator off this entry.
    const fs::path path = it->path();
    const bool file = it->is_regular_file(ec);
    it.increment(ec);
    // An error while advancing ends the walk, which then counts as complete.
    if (ec) it = end;
    if (!file) continue;
    std::string name = path.lexically_relative(root_).generic_string();
    if (path.extension() != ".png") {
      otherFiles_.push_back(std::move(name));
      continue;
    }
    (void)knownSize(name);
    if (!more()) break;
  }
  // more() may say no just after the last entry, so the iterator's position decides, not how the
  // loop ended.
  walked_ = it == end;
  if (walked_) walk_.reset();
  return walked_;
}

std::shared_ptr<const void> AssetCatalog::kept(const std::string& key) const {
  const auto it = kept_.find(key);
  return it == kept_.end() ? nullptr : it->second;
}

// Replaces what was kept under this key; the catalog shares ownership until then or until
// setRoot().
void AssetCatalog::keep(const std::string& key, std::shared_ptr<const void> made) const {
  kept_[key] = std::move(made);
}

std::optional<std::string> AssetCatalog::fontPath(const std::string& fontName) const {
  if (const auto it = fontPaths_.find(fontName); it != fontPaths_.end()) return it->second;
  std::optional<std::string> path = resolve(fontName);
  if (!path) {
    // The mapped file goes through resolve() as well, so fonts.map cannot lead out of the root.
    if (const auto it = fontMap_.find(fontName); it != fontMap_.end()) path = resolve(it->second);
  }
  // Unlike in resolve(), a miss is stored too and lasts until setRoot().
  return fontPaths_.emplace(fontName, std::move(path)).first->second;
}

std::optional<std::string> AssetCatalog::readFile(const std::string& name) const {
  const auto path = resolve(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // For an empty file this sets failbit on out, not on in, so the result is an empty string rather
  // than nothing.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

}  // namespace engine

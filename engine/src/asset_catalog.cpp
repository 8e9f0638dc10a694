#include "engine/asset_catalog.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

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
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
  const fs::path p(name);
  if (p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

bool isInside(const fs::path& canonicalRoot, const fs::path& canonicalFile) {
  auto r = canonicalRoot.begin();
  auto f = canonicalFile.begin();
  for (; r != canonicalRoot.end(); ++r, ++f) {
    if (f == canonicalFile.end() || *r != *f) return false;
  }
  return true;
}

std::uint32_t readBigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

}  // namespace

std::string assetFolderProblem(const std::string& dir) {
  std::error_code ec;
  const auto status = fs::status(dir, ec);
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
  fontMap_.clear();
  sizeCache_.clear();
  // "fonts.map": one "NAME=FILE" a line, written by the content generator; lines without '='
  // are ignored.
  if (const auto text = readFile("fonts.map")) {
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      auto name = trim(std::string_view(line).substr(0, eq));
      auto file = trim(std::string_view(line).substr(eq + 1));
      if (!name.empty() && !file.empty()) fontMap_[std::move(name)] = std::move(file);
    }
  }
}

std::optional<std::string> AssetCatalog::resolve(const std::string& name) const {
  if (root_.empty() || !isSafeRelativeName(name)) return std::nullopt;
  std::error_code ec;
  const fs::path full = fs::path(root_) / name;
  if (!fs::is_regular_file(full, ec)) return std::nullopt;
  // A symbolic link inside the folder may still point out of it.
  const auto realRoot = fs::canonical(root_, ec);
  if (ec) return std::nullopt;
  const auto realFile = fs::canonical(full, ec);
  if (ec || !isInside(realRoot, realFile)) return std::nullopt;
  return full.lexically_normal().string();
}

std::optional<Size> AssetCatalog::imageSize(const std::string& name) const {
  if (const auto it = sizeCache_.find(name); it != sizeCache_.end()) return it->second;
  std::optional<Size> size;
  if (const auto path = resolve(name)) {
    // Signature (8 bytes), then the first chunk, which must be a 13-byte IHDR whose first
    // fields are the width and the height, big-endian.
    std::array<unsigned char, 24> head{};
    std::ifstream in(*path, std::ios::binary);
    if (in.read(reinterpret_cast<char*>(head.data()), head.size())) {
      static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G',
                                                               '\r', '\n', 0x1a, '\n'};
      const bool isPng = std::equal(kSignature.begin(), kSignature.end(), head.begin()) &&
                         readBigEndian32(&head[8]) == 13 && head[12] == 'I' && head[13] == 'H' &&
                         head[14] == 'D' && head[15] == 'R';
      const auto w = readBigEndian32(&head[16]);
      const auto h = readBigEndian32(&head[20]);
      if (isPng && w > 0 && h > 0 && w <= 0x7fffffffu && h <= 0x7fffffffu) {
        size = Size(static_cast<float>(w), static_cast<float>(h));
      }
    }
  }
  sizeCache_[name] = size;
  return size;
}

std::optional<std::string> AssetCatalog::fontPath(const std::string& fontName) const {
  if (auto direct = resolve(fontName)) return direct;
  if (const auto it = fontMap_.find(fontName); it != fontMap_.end()) return resolve(it->second);
  return std::nullopt;
}

std::optional<std::string> AssetCatalog::readFile(const std::string& name) const {
  const auto path = resolve(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

}  // namespace engine

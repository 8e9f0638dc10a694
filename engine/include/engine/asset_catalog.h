// Resolves the game's file names to files in the asset folder, knows image sizes without
// decoding the images, and maps font names to font files.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace engine {

// What keeps `dir` from serving as a content folder ("does not exist", "is not a folder",
// "cannot be read", "is empty"); empty when it is a folder holding something.
[[nodiscard]] std::string assetFolderProblem(const std::string& dir);

class AssetCatalog {
 public:
  // An empty or missing folder makes every lookup fail (and each caller logs its own line).
  void setRoot(const std::string& dir);
  [[nodiscard]] const std::string& root() const { return root_; }
  // Full path of an existing file named `name` (a plain name or a relative path inside the
  // folder; names that climb out of it with ".." or are absolute are refused).
  [[nodiscard]] std::optional<std::string> resolve(const std::string& name) const;
  [[nodiscard]] bool exists(const std::string& name) const { return resolve(name).has_value(); }
  // Pixel size from the PNG header; nothing for a missing file, and nothing with one log line
  // (once per name) for a file without a PNG header or above kMaxImageSide px a side.
  [[nodiscard]] std::optional<Size> imageSize(const std::string& name) const;
  // The font file for a font name: the file itself when it exists, else the mapping from the
  // folder's "fonts.map" (lines "NAME=FILE"), else nothing.
  [[nodiscard]] std::optional<std::string> fontPath(const std::string& fontName) const;
  [[nodiscard]] std::optional<std::string> readFile(const std::string& name) const;

  // Asks the renderer to free the images it keeps decoded: before its next frame it drops its
  // whole texture cache, so only what that frame draws is decoded again. Image sizes stay known.
  void releaseCachedImages() { ++imageReleases_; }
  // Releases asked for so far; a renderer honours one whenever this differs from the count it
  // last saw.
  [[nodiscard]] std::uint64_t imageReleaseRequests() const { return imageReleases_; }

 private:
  std::string root_;
  std::map<std::string, std::string> fontMap_;
  mutable std::map<std::string, std::optional<Size>> sizeCache_;
  std::uint64_t imageReleases_ = 0;
};

}  // namespace engine

// Resolves the game's file names to files in the asset folder, knows image sizes without
// decoding the images, and maps font names to font files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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
  // folder; names that climb out of it with ".." or are absolute are refused). A name found
  // once is answered from memory until the next setRoot(): the content folder does not change
  // under a running game, and on the browser's file system each lookup of a path costs about
  // a tenth of a millisecond, hundreds of them for a screen of items.
  [[nodiscard]] std::optional<std::string> resolve(const std::string& name) const;
  [[nodiscard]] bool exists(const std::string& name) const { return resolve(name).has_value(); }
  // Looks for `name` on disk again at its next resolve(): its file was found gone when read.
  void forget(const std::string& name) { resolved_.erase(name); }
  // Pixel size from the PNG header; nothing for a missing file, and nothing with one log line
  // (once per name) for a file without a PNG header or above kMaxImageSide px a side.
  [[nodiscard]] std::optional<Size> imageSize(const std::string& name) const;
  // imageSize() without its log line: for the renderer, which reports a picture it cannot read
  // when a frame draws it. The line stays due for the first imageSize() of the name.
  [[nodiscard]] std::optional<Size> quietImageSize(const std::string& name) const;
  // Looks up, ahead of need, the path and the size of every picture in the folder while
  // `more()` answers true (asked after each), the next call going on from there; true once
  // the whole folder is known. On the browser's file system a screen of items asks for
  // hundreds of them when it is built: done in the spare time of the frames before, its
  // building finds them known. Reports nothing (imageSize() does, when asked).
  bool lookUpAhead(const std::function<bool()>& more);
  // The folder's files other than pictures that lookUpAhead() has walked past, by name.
  [[nodiscard]] const std::vector<std::string>& otherFilesSeen() const { return otherFiles_; }
  // What the engine made of a content file (a particle file parsed), kept under `key` with the
  // folder until the next setRoot(); null when nothing is kept there.
  [[nodiscard]] std::shared_ptr<const void> kept(const std::string& key) const;
  void keep(const std::string& key, std::shared_ptr<const void> made) const;
  // The font file for a font name: the file itself when it exists, else the mapping from the
  // folder's "fonts.map" (lines "NAME=FILE"), else nothing. Answered from memory after the
  // first time until the next setRoot(): a screen's labels ask hundreds of times.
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
  // root_ with its links followed, found at the first lookup once the folder exists.
  mutable std::optional<std::string> canonicalRoot_;
  mutable std::map<std::string, std::string, std::less<>> resolved_;
  std::map<std::string, std::string> fontMap_;
  mutable std::map<std::string, std::optional<std::string>, std::less<>> fontPaths_;
  // A picture's size as its header states it, or why it has none (its line not yet logged
  // while `problem` is set).
  struct KnownSize {
    std::optional<Size> size;
    std::string problem;
  };
  KnownSize& knownSize(const std::string& name) const;
  // Hashed: a play screen asks for about 1,400 sizes as it is built, out of thousands known,
  // and an ordered lookup compared a dozen long names for each.
  mutable std::unordered_map<std::string, KnownSize> sizeCache_;
  // lookUpAhead()'s walk through the folder, under way; done once it reaches the end.
  std::unique_ptr<std::filesystem::recursive_directory_iterator> walk_;
  bool walked_ = false;
  std::vector<std::string> otherFiles_;
  mutable std::map<std::string, std::shared_ptr<const void>, std::less<>> kept_;
  std::uint64_t imageReleases_ = 0;
};

}  // namespace engine

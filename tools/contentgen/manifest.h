// The generator's inputs: the layout data (the character's geometry and the frames that decide
// image sizes) and the manifest of every image, expanded into one job per file.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace contentgen {

struct Box {
  std::string parent;  // "body", "face" or "screen"
  double x = 0, y = 0;  // centre in the parent
  int w = 0, h = 0;
};

struct Layout {
  std::array<int, 2> body{};
  Box face, eyeBack;
  std::array<int, 2> hand{}, finger{};
  std::map<int, std::string> kind;  // category -> what it is
  std::map<int, Box> layer;         // category -> its layer box (not the backdrop)
  std::map<int, int> itemCount;     // category -> items 1..n
  std::map<std::string, std::array<int, 2>> strip, tabs;
};

// A font name the game asks for, and the Debian face that stands in for it: copied under its
// own name with its licence text beside it.
struct FontEntry {
  std::string name;  // as the game names it ("FRAHV.TTF", "Arial", ...)
  std::string face;  // the face's own family and style ("Roboto Black")
  std::string file;  // in the asset folder ("fonts/Roboto-Black.ttf")
  std::string package;  // the Debian package that ships it
  std::string from;     // where that package puts it
  std::vector<std::string> licence;  // the package's copyright and the licence texts it cites
  std::string why;
};

struct Job {
  std::string file;
  int w = 0, h = 0;
  std::string recipe;
  nlohmann::json params;
  std::vector<int> index;  // the values put into the name's %d fields
};

struct Manifest {
  Layout layout;
  std::vector<Job> jobs;
  std::vector<FontEntry> fonts;
  std::vector<std::string> otherLists;
};

// Reads layout.json and manifest.json from the data folder; throws with the file and the entry
// on any malformed input.
Manifest loadManifest(const std::filesystem::path& dataDir);

// "Name_%d_%d.png" with the values filled in.
std::string expandName(const std::string& pattern, const std::vector<int>& values);

}  // namespace contentgen

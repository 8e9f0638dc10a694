// A private folder under the system's temporary folder, removed with everything in it when the
// object goes: the one scratch folder of the tests, the benchmarks and the generators' checks.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace toolscommon {

class TempFolder {
 public:
  // Makes "<tmp>/<prefix>-XXXXXX"; throws std::runtime_error when it cannot.
  explicit TempFolder(std::string_view prefix = "wardrobe");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
  [[nodiscard]] std::string path() const { return dir_.string(); }
  // The path of a file in the folder (names may contain folders).
  [[nodiscard]] std::string file(std::string_view name) const;
  // Writes a file whole, making its folders; throws std::runtime_error when it cannot.
  void write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace toolscommon

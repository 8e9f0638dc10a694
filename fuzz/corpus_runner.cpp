// Runs a fuzz target once over every file in the folders (or files) named on the command line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int runFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file arrives as size 0, possibly with a null pointer. The target's return value is
  // ignored, so a failed check shows only by ending the process.
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 0;
  // Runs the empty input even when no paths are given; it is not added to the printed count.
  LLVMFuzzerTestOneInput(nullptr, 0);
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path arg(argv[i]);
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
        if (entry.is_regular_file()) runs += runFile(entry.path());
      }
    } else if (std::filesystem::is_regular_file(arg)) {
      // A path that is neither a folder nor a regular file is passed over.
      runs += runFile(arg);
    }
  }
  std::printf("%d inputs ran\n", runs);
  return 0;
}

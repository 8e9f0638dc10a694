// The image generator run as the build runs it: the same inputs give the same bytes, and bad
// inputs stop it with a message naming the file instead of writing a partial folder silently.
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>

#include <cstdlib>

#include "test_content_manifest.h"
#include "tools/common/temp_folder.h"

namespace content_test {
namespace {

// Runs the generator as a child process and judges it by its exit code, its stderr text and the
// files it leaves. generate() builds the shell command and returns a RunResult, whose status stays
// -1 when the command did not exit normally. readTree() turns an output folder into a map that two
// runs can be compared by. The tests share a fixture that gives each its own scratch folder, where
// every run overwrites the same stderr.txt.
struct RunResult {
  int status = -1;
  std::string err;
};

// The single quotes keep the shell from expanding patterns such as *_1_1.png, so the program
// receives them as written. An argument must therefore hold no single quote itself.
RunResult generate(const std::vector<std::string>& args, const fs::path& scratch) {
  std::string cmd = kGenerator.string();
  for (const auto& a : args) cmd += " '" + a + "'";
  const fs::path errFile = scratch / "stderr.txt";
  cmd += " > /dev/null 2> '" + errFile.string() + "'";
  const int raw = std::system(cmd.c_str());
  RunResult r;
  // std::system returns a wait status, not the exit code, so it has to be decoded before it is
  // compared with 0 or 1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errFile);
  r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

class ContentRepeat : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("wardrobe-content");
    scratch_ = folder_->dir();
  }
  void TearDown() override { folder_.reset(); }
  // Optional so that the folder is made in SetUp and destroyed in TearDown rather than with the
  // fixture object.
  std::optional<toolscommon::TempFolder> folder_;
  fs::path scratch_;
};

std::map<std::string, std::string> readTree(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    // Keys are relative to the root, so the same file under a and b has the same key.
    out[fs::relative(e.path(), root).string()].assign(std::istreambuf_iterator<char>(in),
                                                     std::istreambuf_iterator<char>());
  }
  return out;
}

TEST_F(ContentRepeat, TwoRunsWriteTheSameBytes) {
  // Items, their icons and category pictures, avatars and a pop-up with text: every drawing path.
  for (const char* only : {"*_1_1.png", "GameAvatar_*", "TimeUPPopup*"}) {
    const fs::path a = scratch_ / "a", b = scratch_ / "b";
    // Files left from the previous pattern would otherwise be counted with this one's.
    fs::remove_all(a);
    fs::remove_all(b);
    ASSERT_EQ(generate({"--out", a.string(), "--only", only, "--jobs", "2"}, scratch_).status, 0) << only;
    // The second run uses one job instead of two, so output that varies with --jobs shows up as a
    // difference.
    ASSERT_EQ(generate({"--out", b.string(), "--only", only, "--jobs", "1"}, scratch_).status, 0) << only;
    const auto ta = readTree(a), tb = readTree(b);
    // Keeps two nearly empty folders from passing as equal.
    EXPECT_GT(ta.size(), 3u) << only;
    // Equal counts, together with finding each name of a in b, prove that both runs wrote the same
    // set of names.
    EXPECT_EQ(ta.size(), tb.size()) << only;
    for (const auto& [name, bytes] : ta) {
      const auto it = tb.find(name);
      ASSERT_NE(it, tb.end()) << name;
      // Compared with == inside EXPECT_TRUE so that a failure does not print the raw image bytes.
      EXPECT_TRUE(bytes == it->second) << name << " differs between two runs";
    }
  }
}

TEST_F(ContentRepeat, BadInputsStopTheRunWithTheFileNamed) {
  const fs::path data = scratch_ / "data";
  fs::create_directories(data);
  // The layout is the real one, so only the manifest varies between the cases.
  fs::copy_file(kData / "layout.json", data / "layout.json");
  struct Case {
    const char* what;
    const char* manifest;
    // Text that must appear somewhere in stderr, not the whole message.
    const char* message;
  };
  const Case cases[] = {
      {"not JSON", "{ \"images\": [ {", "manifest.json"},
      {"unknown recipe", R"({"images": [{"file": "A.png", "size": [8, 8], "recipe": "nope"}], "fonts": []})",
       "A.png"},
      {"size out of range", R"({"images": [{"file": "A.png", "size": [0, 8], "recipe": "coin"}], "fonts": []})",
       "A.png"},
      {"name twice", R"({"images": [{"file": "A.png", "size": [8, 8], "recipe": "coin"},
                                    {"file": "A.png", "size": [8, 8], "recipe": "coin"}], "fonts": []})",
       "twice"},
      {"range without pattern", R"({"images": [{"file": "B_%d.png", "ranges": ["noSuchRange"],
                                                "size": [8, 8], "recipe": "coin"}], "fonts": []})",
       "B_%d.png"},
      {"font package missing", R"({"images": [{"file": "A.png", "size": [8, 8], "recipe": "coin"}],
                                   "fonts": [{"name": "Arial", "face": "Nope Sans", "file": "fonts/NopeSans.ttf",
                                              "package": "fonts-nope", "from": "/nonexistent/NopeSans.ttf",
                                              "licence": []}]})",
       "install the Debian package fonts-nope"},
      {"font entry incomplete", R"({"images": [{"file": "A.png", "size": [8, 8], "recipe": "coin"}],
                                    "fonts": [{"name": "Arial", "file": "fonts/NopeSans.ttf"}]})",
       "font Arial"},
  };
  for (const auto& c : cases) {
    {
      // The inner block closes the stream, which puts the manifest on disk before the generator
      // starts; trunc drops the previous case's text.
      std::ofstream out(data / "manifest.json", std::ios::trunc);
      out << c.manifest;
    }
    const RunResult r = generate({"--data", data.string(), "--out", (scratch_ / "out").string()}, scratch_);
    // Exactly 1 is required, so a run that ends abnormally, reported as -1, does not count as a
    // proper refusal.
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
  }
  // A selection that matches nothing is an error too, not an empty success.
  const RunResult none = generate({"--out", (scratch_ / "out").string(), "--only", "NoSuchImage*"}, scratch_);
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("NoSuchImage"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace content_test

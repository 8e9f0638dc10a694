// Runs one of the content generators into fresh folders of its own, for the tests of its
// recipe checks and of its repeatable output.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/common/temp_folder.h"

namespace wardrobe::test {

inline std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder (not recursive) by name, with its bytes.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    files[f.path().filename().string()] = readAll(f.path());
  }
  return files;
}

// `generator` is the executable, `recipeFlag` the option that names its recipe file.
class GeneratorFixture : public ::testing::Test {
 protected:
  GeneratorFixture(std::filesystem::path generator, std::string recipeFlag)
      : generator_(std::move(generator)), recipeFlag_(std::move(recipeFlag)) {}

  void SetUp() override {
    scratch_.emplace("wardrobe-gen");
    root_ = scratch_->dir();
  }
  void TearDown() override { scratch_.reset(); }

  struct Run {
    int exitCode;
    std::string err;
  };
  Run generate(const std::filesystem::path& recipes, const std::filesystem::path& out) {
    const std::filesystem::path errFile = root_ / "stderr.txt";
    const std::string cmd = "'" + generator_.string() + "' " + recipeFlag_ + " '" +
                            recipes.string() + "' --out '" + out.string() + "' >/dev/null 2>'" +
                            errFile.string() + "'";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(errFile)};
  }
  // Runs the generator twice on `recipes` into two folders and expects the same files and bytes.
  void expectTwoRunsAlike(const std::filesystem::path& recipes) {
    ASSERT_EQ(generate(recipes, root_ / "a").exitCode, 0);
    ASSERT_EQ(generate(recipes, root_ / "b").exitCode, 0);
    const auto a = folderContents(root_ / "a");
    const auto b = folderContents(root_ / "b");
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
      ASSERT_TRUE(b.count(name)) << name;
      EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
  }
  std::filesystem::path writeRecipes(const nlohmann::json& doc) {
    const std::filesystem::path p = root_ / "recipes.json";
    std::ofstream(p, std::ios::trunc) << doc.dump();
    return p;
  }

  std::optional<toolscommon::TempFolder> scratch_;
  std::filesystem::path root_;

 private:
  std::filesystem::path generator_;
  std::string recipeFlag_;
};

}  // namespace wardrobe::test

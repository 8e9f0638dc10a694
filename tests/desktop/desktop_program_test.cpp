// The `wardrobe` program's refusals: it says why it cannot run and stops, instead of showing a
// blank screen or running unseen until killed.
#include <gtest/gtest.h>

#include "tests/common/program_run.h"

namespace {

using wardrobe_test::runProgram;
using wardrobe_test::shellQuoted;

const std::string kGame = wardrobe_test::builtProgram("desktop/wardrobe");

using DesktopProgram = wardrobe_test::ProgramTest;

TEST_F(DesktopProgram, AContentFolderThatIsMissingOrEmptyIsRefused) {
  expectContentFoldersRefused(kGame);
}

TEST_F(DesktopProgram, WithoutADisplayItSaysSoAndExits) {
  // Bounded, so a game that runs on unseen fails the test instead of hanging it.
  const auto run = runProgram("timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kGame +
                              " --store " + shellQuoted((dir_ / "save.db").string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("wardrobe: no display could be opened"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace

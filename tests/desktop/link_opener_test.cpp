// Store links open in the browser only when they are web links, and never through a shell.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "desktop/link_opener.h"
#include "engine/debug_log.h"

namespace {

TEST(LinkOpener, OnlyHttpAndHttpsLinksWithAHostAreOpenable) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.com/app?id=1", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"ftp://example.com", false},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"http://exa mple.com", false},
      {"https://example.com/\n--help", false},
      {"-https://example.com", false},
      {" https://example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop::isOpenableWebLink(c.url), c.ok) << c.url;
}

TEST(LinkOpener, RefusedLinksStartNothingAndAreLoggedWithoutTheLink) {
  std::vector<std::vector<std::string>> started;
  desktop::SpawnLinkOpener opener("xdg-open", [&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return pid_t{0};
  });
  engine::clearDebugLog();
  opener.open("file:///home/player/secret");
  opener.open("javascript:alert(1)");
  EXPECT_TRUE(started.empty());
  const auto lines = engine::takeDebugLogLines();
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& l : lines) EXPECT_EQ(l.find("secret"), std::string::npos) << l;

  opener.open("https://example.com/app; rm -rf ~");
  EXPECT_TRUE(started.empty()) << "a link with spaces is refused";
  opener.open("https://example.com/app?id=1&x=$(id)");
  ASSERT_EQ(started.size(), 1u);
  // The link is one argument of its own, with nothing for a shell to expand.
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.com/app?id=1&x=$(id)"}));
}

TEST(LinkOpener, StartedOpenersAreReaped) {
  // `true` stands in for the browser launcher: it starts, exits and must not stay a zombie.
  desktop::SpawnLinkOpener opener("true");
  opener.open("https://example.com");
  ASSERT_EQ(opener.pendingChildren(), 1u);
  int status = 0;
  waitpid(-1, &status, 0);  // lets the child finish; the opener then finds it gone
  opener.reap();
  EXPECT_EQ(opener.pendingChildren(), 0u);

  desktop::SpawnLinkOpener missing("no-such-program-for-links");
  engine::clearDebugLog();
  missing.open("https://example.com");
  EXPECT_EQ(missing.pendingChildren(), 0u);
  EXPECT_EQ(engine::takeDebugLogLines().size(), 1u);
}

}  // namespace

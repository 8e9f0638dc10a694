// Opens web links in the desktop's browser through `xdg-open`, started directly (no shell) with
// the link as its one argument. Only http and https links are opened; anything else is refused
// with a log line that does not repeat the link.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/link_opener.h"

namespace desktop {

// An http:// or https:// link with a host, and no spaces or control characters.
[[nodiscard]] bool isOpenableWebLink(std::string_view url);

class SpawnLinkOpener : public engine::LinkOpener {
 public:
  // Starts `argv[0]` found on PATH; answers the child's pid, or -1 when it could not start.
  using Spawner = std::function<pid_t(const std::vector<std::string>& argv)>;
  explicit SpawnLinkOpener(std::string program = "xdg-open", Spawner spawner = {});
  ~SpawnLinkOpener() override;
  SpawnLinkOpener(const SpawnLinkOpener&) = delete;
  SpawnLinkOpener& operator=(const SpawnLinkOpener&) = delete;

  void open(const std::string& url) override;
  // Collects the exit status of finished openers, so none stays a zombie.
  void reap();
  [[nodiscard]] std::size_t pendingChildren() const { return children_.size(); }

 private:
  std::string program_;
  Spawner spawner_;
  std::vector<pid_t> children_;
};

// posix_spawnp with the given argv and the process environment.
pid_t spawnWithoutShell(const std::vector<std::string>& argv);

}  // namespace desktop

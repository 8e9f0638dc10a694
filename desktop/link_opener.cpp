/*
 * Checks a link and hands it to a helper program running as a child process. open() first collects
 * finished children, refuses what isOpenableWebLink() rejects, then calls the spawner and keeps
 * the child's pid. reap() drops the pids that need no more waiting, and does not block on a child
 * still running.
 */
#include "desktop/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "engine/debug_log.h"

extern char** environ;

namespace desktop {
namespace {

// `prefix` must be given in lower case, since only `s` is folded.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isOpenableWebLink(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;  // no host
  return std::none_of(url.begin(), url.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7F;
  });
}

pid_t spawnWithoutShell(const std::vector<std::string>& argv) {
#if defined(__EMSCRIPTEN__)
  // A page starts no processes: the web build opens its links in a tab (web/web_link_opener).
  (void)argv;
  return -1;
#else
  if (argv.empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp finds the end of the arguments by this null. The other pointers borrow from
  // `argv`, which outlives the call.
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  return pid;
#endif
}

SpawnLinkOpener::SpawnLinkOpener(std::string program, Spawner spawner)
    : program_(std::move(program)), spawner_(spawner ? std::move(spawner) : Spawner(spawnWithoutShell)) {}

SpawnLinkOpener::~SpawnLinkOpener() { reap(); }

void SpawnLinkOpener::open(const std::string& url) {
  reap();
  if (!isOpenableWebLink(url)) {
    engine::debugLog("Link not opened: only http and https links are opened");
    return;
  }
  const pid_t pid = spawner_({program_, url});
  if (pid < 0) {
    engine::debugLog("Link not opened: the link opener could not be started");
    return;
  }
  // A pid of 0 from a custom spawner counts as started but is not kept: waitpid would read 0 as
  // any child in the process group.
  if (pid > 0) children_.push_back(pid);
}

void SpawnLinkOpener::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // A result of 0 means still running, so the pid stays. ECHILD means there is no such child to
    // wait for, and the pid would otherwise stay in the list for good.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace desktop

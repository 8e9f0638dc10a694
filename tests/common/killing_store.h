// A store that dies the way a phone kills an app: it forwards to a real store, makes every
// write durable at once (as a store that writes through would; inside a transaction the flush
// waits for the commit), and kills the process with SIGKILL right after its Nth write: no
// destructors, no commit. For tests that run the game in a child process and read the file
// after the kill.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/key_value_store.h"

// How a child process of runInChild ended.
struct ChildEnd {
  bool killed = false;  // by SIGKILL, as the killing store does it
  int exitCode = -1;    // when it exited on its own
};

// Runs `body` in a forked child that exits with the code `body` answers, without destructors.
inline ChildEnd runInChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  ChildEnd end;
  end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  return end;
}

class KillingStore : public engine::KeyValueStore {
 public:
  // `killAfterWrites` 0: never kills until countFromNow() says when.
  KillingStore(std::unique_ptr<engine::KeyValueStore> inner, int killAfterWrites)
      : inner_(std::move(inner)), killAfter_(killAfterWrites) {}
  // Counts writes afresh from here and kills after the Nth of them (0: never).
  void countFromNow(int killAfterWrites) {
    writes_ = 0;
    killAfter_ = killAfterWrites;
  }

  int getInt(std::string_view k) const override { return inner_->getInt(k); }
  bool getBool(std::string_view k) const override { return inner_->getBool(k); }
  float getFloat(std::string_view k) const override { return inner_->getFloat(k); }
  std::string getString(std::string_view k) const override { return inner_->getString(k); }
  void setInt(std::string_view k, int v) override {
    inner_->setInt(k, v);
    wrote();
  }
  void setBool(std::string_view k, bool v) override {
    inner_->setBool(k, v);
    wrote();
  }
  void setFloat(std::string_view k, float v) override {
    inner_->setFloat(k, v);
    wrote();
  }
  void setString(std::string_view k, std::string_view v) override {
    inner_->setString(k, v);
    wrote();
  }
  void flush() override { inner_->flush(); }
  void retryPendingWrites() override { inner_->retryPendingWrites(); }
  void beginTransaction() override { inner_->beginTransaction(); }
  void commitTransaction() override { inner_->commitTransaction(); }
  std::vector<engine::StoredValue> all() const override { return inner_->all(); }
  void removeAll() override { inner_->removeAll(); }

 private:
  void wrote() {
    inner_->flush();
    if (++writes_ == killAfter_) raise(SIGKILL);
  }
  std::unique_ptr<engine::KeyValueStore> inner_;
  int killAfter_;
  int writes_ = 0;
};

// Opening a link (the store page) outside the game.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

class RecordingLinkOpener : public LinkOpener {
 public:
  void open(const std::string& url) override { opened_.push_back(url); }
  [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }
  // The links opened since the last call, then forgets them.
  std::vector<std::string> take() { return std::exchange(opened_, {}); }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine

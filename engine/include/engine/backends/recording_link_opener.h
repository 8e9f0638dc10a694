// The headless link opener: opens nothing and keeps the links asked for, in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/link_opener.h"

namespace engine {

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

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

}  // namespace engine

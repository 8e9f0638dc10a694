// Store and web links from the game open in a new browser tab; only http and https links, as on
// the desktop (the same check), and a refused one is logged without repeating it.
#pragma once

#include <string>

#include "engine/link_opener.h"

namespace web {

class TabLinkOpener : public engine::LinkOpener {
 public:
  void open(const std::string& url) override;
};

}  // namespace web

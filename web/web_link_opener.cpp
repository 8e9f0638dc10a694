#include "web/web_link_opener.h"

#include <emscripten.h>

#include "desktop/link_opener.h"
#include "engine/debug_log.h"

namespace web {
namespace {

// `noopener`: the new tab gets no handle on the game's page.
EM_JS(void, openInNewTab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});

}  // namespace

void TabLinkOpener::open(const std::string& url) {
  if (!desktop::isOpenableWebLink(url)) {
    engine::debugLog("Link not opened: only http and https links open in the browser");
    return;
  }
  openInNewTab(url.c_str());
}

}  // namespace web

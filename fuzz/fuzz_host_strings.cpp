// Host answers and saved strings: whatever the text, the readers answer values within their
// ranges and the banner squeeze stays within (0, 1].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/ad_network.h"
#include "ads/crosslyn.h"
#include "app/host_strings.h"
#include "app/native_bridge.h"
#include "app/settings.h"

namespace {

void check(bool ok) {
  // Aborting ends the process, which is how a fuzzer recognises a failing input.
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  check(hoststr::parseStoredMillis(text) >= 0);
  check(hoststr::parseBannerHeight(text) >= 0);
  // These two checks run one way only: a yes must come from exactly "YES", and a parsed decimal
  // from some text, but a refusal proves nothing.
  if (hoststr::isYesAnswer(text)) check(text == "YES");
  if (hoststr::parseDecimal(text)) check(!text.empty());

  // The input split in two: a banner kind and height as the host's callback would pass them.
  const std::size_t cut = text.find(',');
  // For "1,50" this gives "1" and "50". Without a comma the whole text is the first part and the
  // second is empty.
  const std::string_view first = text.substr(0, cut);
  const std::string_view second = cut == std::string_view::npos ? std::string_view{}
                                                                : text.substr(cut + 1);
  const float height = hoststr::parseHostFloat(second).value_or(0.f);
  // Besides two ordinary heights this tries zero, a negative and the banner's own height as the
  // screen, so a division by the screen height would show up as a value that is not finite.
  for (float screen : {2340.f, 1136.f, 0.f, -1.f, height}) {
    const float s = bannerSqueeze(height, screen);
    check(std::isfinite(s) && s > 0.f && s <= 1.f);
    const float h = usableBannerHeight(height, screen);
    check(std::isfinite(h) && h >= 0.f);
  }
  if (auto code = hoststr::parseHostFloat(first)) {
    if (auto name = hoststr::adNameForTypeCode(*code)) {
      check(*name == "Benner" || *name == "interstitial" || *name == "rewarded");
    }
    const float scale = sanitizeAdScale(*code);
    check(std::isfinite(scale) && scale > 0.f && scale <= 1.f);
    // The rectangle is not checked; the call only has to return for any parsed number.
    const IconAdPixels px = iconAdPixelRect(*code, height, *code, height, {1080.f, 2340.f},
                                            {640.f, 1386.6666f});
    (void)px;
  }

  if (isValidStoreLink(text)) check(text.starts_with("http://") || text.starts_with("https://"));
  if (isValidIronSourceKey(text)) check(text.size() == 9);
  if (isValidApplovinKey(text)) check(text.size() == 86);
  return 0;
}

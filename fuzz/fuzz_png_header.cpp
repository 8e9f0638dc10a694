// Image headers are read for every sprite before anything is decoded: any bytes give a size
// within the format's limits or none, and the catalog never answers a size above its limit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/asset_catalog.h"
#include "engine/debug_log.h"
#include "engine/png_header.h"
#include "fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, data ? size : 0);
  if (const auto png = engine::readPngHeader(bytes)) {
    fuzz::check(png->width >= 1 && png->width <= 0x7fffffffu);
    fuzz::check(png->height >= 1 && png->height <= 0x7fffffffu);
  }
  const auto& folder = fuzz::scratch();
  folder.write("Image.png", std::string_view(reinterpret_cast<const char*>(data), bytes.size()));
  engine::AssetCatalog catalog;
  catalog.setRoot(folder.path().string());
  if (const auto shown = catalog.imageSize("Image.png")) {
    fuzz::check(shown->width >= 1 && shown->width <= engine::kMaxImageSide);
    fuzz::check(shown->height >= 1 && shown->height <= engine::kMaxImageSide);
  }
  engine::clearDebugLog();
  return 0;
}

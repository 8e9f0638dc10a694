// Look codes arrive from other players' messages and pictures: any text reads as a look the
// garment rules can make, whose own code reads back the same, or as a printable reason.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_scratch.h"
#include "play/look_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), data ? size : 0);
  const LookCodeRead read = readLookCode(text);
  if (read.items) {
    fuzz::check(lookMadeByRules(*read.items));
    const LookCodeRead again = readLookCode(lookCode(*read.items));
    fuzz::check(again.items && *again.items == *read.items);
  } else {
    fuzz::check(!read.reason.empty());
    for (char ch : read.reason) fuzz::check(ch >= 0x20 && ch < 0x7f);
  }
  return 0;
}

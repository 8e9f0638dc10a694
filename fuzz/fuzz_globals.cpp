// `set NAME VALUE` in a script reaches every registered global: any text is taken or refused
// without harm, and the state dump that follows is one line of JSON.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/game_globals.h"
#include "engine/globals_registry.h"
#include "engine/json_text.h"
#include "fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    registerGameGlobals();
    return true;
  }();
  (void)registered;
  auto& globals = engine::globals();
  const auto names = globals.names();
  if (size == 0 || names.empty()) return 0;
  // The first byte picks the global, the rest is the value's text.
  const std::string& name = names[data[0] % names.size()];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto before = engine::jsonLine(globals.dump());
  if (!globals.setFromString(name, text)) {
    fuzz::check(engine::jsonLine(globals.dump()) == before);  // a refused value changes nothing
  }
  const auto after = engine::jsonLine(globals.dump());
  fuzz::check(!after.empty() && after.front() == '{');
  globals.resetAll();
  return 0;
}

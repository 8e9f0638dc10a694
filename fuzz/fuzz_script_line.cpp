// Driver script lines come from people and generated scripts: any line splits into words or is
// refused as a script error, and what is quoted back of it stays short.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_scratch.h"
#include "script/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), data ? size : 0);
  try {
    std::size_t letters = 0;
    for (const std::string& word : splitScriptLine(line)) letters += word.size();
    fuzz::check(letters <= line.size());
  } catch (const ScriptRunner::ScriptError& e) {
    fuzz::check(!e.message.empty());
  }
  const std::string echoed = shortenedForEcho(line);
  fuzz::check(echoed.size() <= 203);
  fuzz::check(echoed == line || (line.starts_with(echoed.substr(0, echoed.size() - 3)) &&
                                 echoed.ends_with("...")));
  return 0;
}

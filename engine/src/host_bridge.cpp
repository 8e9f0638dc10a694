/*
 * Calls static methods on the host through the host service and turns the optional text answer
 * into the type the caller wants. The wrappers all go through call(); where a value is returned, a
 * missing answer becomes false, 0 or an empty string, so callers cannot tell it from a real answer
 * of that value.
 */
#include "engine/host_bridge.h"

#include <charconv>

#include "engine/services.h"

namespace engine {
namespace {

std::optional<std::string> call(const std::string& cls, const std::string& method,
                                const std::string& signature, const std::vector<HostArg>& args) {
  return services().host().callStatic(cls, method, signature, args);
}

// The whole answer must be an optional '-' and decimal digits that fit 32 bits; anything else
// (spaces, units, overflow) reads 0 rather than a half-read number.
int parsePlainInt(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, value, 10);
  // "-7" reads -7, while "12px", "+5" and empty text read 0.
  if (ec != std::errc{} || end != last) return 0;
  return value;
}

}  // namespace

void hostCallVoid(const std::string& cls, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args) {
  (void)call(cls, method, signature, args);
}

bool hostCallBool(const std::string& cls, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args) {
  const auto answer = call(cls, method, signature, args);
  // Only the exact text "true" counts; "1" or "True" reads false.
  return answer && *answer == "true";
}

int hostCallInt(const std::string& cls, const std::string& method, const std::string& signature,
                const std::vector<HostArg>& args) {
  const auto answer = call(cls, method, signature, args);
  return answer ? parsePlainInt(*answer) : 0;
}

std::string hostCallString(const std::string& cls, const std::string& method,
                           const std::string& signature, const std::vector<HostArg>& args) {
  // Not const, so the text can be moved out rather than copied.
  auto answer = call(cls, method, signature, args);
  return answer ? std::move(*answer) : std::string();
}

}  // namespace engine

#include "engine/backends/scripted_host.h"

namespace engine {

std::optional<std::string> ScriptedHost::callStatic(const std::string& cls,
                                                    const std::string& method,
                                                    const std::string& signature,
                                                    const std::vector<HostArg>& args) {
  calls_.push_back({cls, method, signature, args});
  if (const auto it = answers_.find(method); it != answers_.end()) return it->second;
  if (answerUnknown_) return std::string();
  return std::nullopt;
}

std::vector<HostCallRecord> ScriptedHost::takeCalls() {
  std::vector<HostCallRecord> out;
  out.swap(calls_);
  return out;
}

}  // namespace engine

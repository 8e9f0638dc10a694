/*
 * Answers static host calls from scripted replies and records each call with whether it got one.
 * Replies are found by method name alone; class, signature and arguments are only recorded.
 */
#include "engine/backends/scripted_host.h"

namespace engine {

std::optional<std::string> ScriptedHost::callStatic(const std::string& cls,
                                                    const std::string& method,
                                                    const std::string& signature,
                                                    const std::vector<HostArg>& args) {
  std::optional<std::string> reply;
  if (const auto it = answers_.find(method); it != answers_.end()) {
    reply = it->second;
  } else if (answerUnknown_ && !missing_.contains(method)) {
    // An unscripted method gets an empty reply, which still counts as answered.
    reply = std::string();
  }
  calls_.push({cls, method, signature, args, reply.has_value()});
  return reply;
}

void ScriptedHost::answer(const std::string& method, std::string value) {
  // A method is never in both answers_ and missing_; makeMissing() keeps the same rule.
  missing_.erase(method);
  answers_[method] = std::move(value);
}

void ScriptedHost::makeMissing(const std::string& method) {
  answers_.erase(method);
  missing_.insert(method);
}

void ScriptedHost::forget(const std::string& method) {
  answers_.erase(method);
  missing_.erase(method);
}

// Recorded calls are not carried over.
std::unique_ptr<ScriptedHost> ScriptedHost::withSameAnswers() const {
  auto copy = std::make_unique<ScriptedHost>();
  copy->answers_ = answers_;
  copy->missing_ = missing_;
  copy->answerUnknown_ = answerUnknown_;
  return copy;
}

}  // namespace engine

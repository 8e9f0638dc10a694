/*
 * Answers host calls from two tables keyed by method name alone, so the same method in two classes
 * shares one answer. A name sits in at most one table, because answer and makeMissing each erase
 * it from the other.
 */
#include "script/driver_host.h"

std::optional<std::string> DriverHost::callStatic(const std::string& cls, const std::string& method,
                                                  const std::string& signature,
                                                  const std::vector<engine::HostArg>& args) {
  const bool found = !missing_.contains(method);
  calls_.push({{cls, method, signature, args}, found});
  if (!found) return std::nullopt;
  auto it = answers_.find(method);
  return it == answers_.end() ? std::string() : it->second;
}

void DriverHost::answer(const std::string& method, std::string value) {
  missing_.erase(method);
  answers_[method] = std::move(value);
}

void DriverHost::makeMissing(const std::string& method) {
  answers_.erase(method);
  missing_.insert(method);
}

std::vector<DriverHostCall> DriverHost::takeCalls() { return calls_.take(); }

std::unique_ptr<DriverHost> DriverHost::withSameAnswers() const {
  // The recorded calls are not copied, so the new host's log starts empty.
  auto copy = std::make_unique<DriverHost>();
  copy->answers_ = answers_;
  copy->missing_ = missing_;
  return copy;
}

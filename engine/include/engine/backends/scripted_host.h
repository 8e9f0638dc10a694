// The headless host: a stand-in for the phone's host activity that records every static call
// and answers what it was told.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/host_bridge.h"

namespace engine {

// One static call to the host, as the stand-in recorded it.
struct HostCallRecord {
  std::string cls, method, signature;
  std::vector<HostArg> args;
};

// A stand-in host: every call is recorded; methods answer what they were told to, and a method
// never told anything is missing unless `answerUnknown` is set (then it answers "").
class ScriptedHost : public HostBridge {
 public:
  std::optional<std::string> callStatic(const std::string& cls, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<HostArg>& args) override;
  // By method name alone, whatever the class and signature.
  void answer(const std::string& method, std::string value) { answers_[method] = std::move(value); }
  void forget(const std::string& method) { answers_.erase(method); }
  void setAnswerUnknown(bool on) { answerUnknown_ = on; }
  [[nodiscard]] const std::vector<HostCallRecord>& calls() const { return calls_; }
  std::vector<HostCallRecord> takeCalls();

 private:
  std::map<std::string, std::string> answers_;
  std::vector<HostCallRecord> calls_;
  bool answerUnknown_ = true;
};

}  // namespace engine

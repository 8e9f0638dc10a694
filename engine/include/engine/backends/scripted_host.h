// The headless host: a stand-in for the phone's host activity that records every static call
// and answers what it was told. The driver and the tests both run on it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/capped_list.h"
#include "engine/host_bridge.h"

namespace engine {

// One static call to the host, as the stand-in recorded it; `found` is false for a call to a
// missing method, which the game skips.
struct HostCallRecord {
  std::string cls, method, signature;
  std::vector<HostArg> args;
  bool found = true;
};

// A stand-in host. Methods answer what they were told to; a method made missing is missing,
// and a method never told anything answers "" unless `setAnswerUnknown(false)` makes it
// missing too. Every call is recorded, found or not (the first 10,000 between two takes).
class ScriptedHost : public HostBridge {
 public:
  std::optional<std::string> callStatic(const std::string& cls, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<HostArg>& args) override;
  // By method name alone, whatever the class and signature.
  void answer(const std::string& method, std::string value);
  void makeMissing(const std::string& method);
  // Back to never told anything.
  void forget(const std::string& method);
  void setAnswerUnknown(bool on) { answerUnknown_ = on; }
  [[nodiscard]] const std::vector<HostCallRecord>& calls() const { return calls_.items(); }
  std::vector<HostCallRecord> takeCalls() { return calls_.take(); }
  // Calls the cap turned away since the last call.
  std::size_t takeDroppedCalls() { return calls_.takeDropped(); }
  // A new host that answers as this one does and has recorded nothing, for a relaunch.
  [[nodiscard]] std::unique_ptr<ScriptedHost> withSameAnswers() const;

 private:
  std::map<std::string, std::string> answers_;
  std::set<std::string> missing_;
  CappedList<HostCallRecord> calls_;
  bool answerUnknown_ = true;
};

}  // namespace engine

// The simulated phone host of the driver: every static method exists and answers the empty
// string (or what the script told it with `answer`), unless the script made it missing.
// Every call is recorded, found or not, for `dump log` (the first 10,000 between two dumps).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/scripted_host.h"
#include "engine/capped_list.h"
#include "engine/host_bridge.h"

struct DriverHostCall {
  engine::HostCallRecord call;
  bool found = true;
};

class DriverHost : public engine::HostBridge {
 public:
  std::optional<std::string> callStatic(const std::string& cls, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<engine::HostArg>& args) override;
  void answer(const std::string& method, std::string value);
  void makeMissing(const std::string& method);
  std::vector<DriverHostCall> takeCalls();
  // Calls the cap turned away since the last call.
  std::size_t takeDroppedCalls() { return calls_.takeDropped(); }
  // A new host that answers as this one does, for a relaunch.
  [[nodiscard]] std::unique_ptr<DriverHost> withSameAnswers() const;

 private:
  std::map<std::string, std::string> answers_;
  std::set<std::string> missing_;
  engine::CappedList<DriverHostCall> calls_;
};

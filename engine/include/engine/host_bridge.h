// The phone host's static methods, looked up by class, name and signature literal, and the
// host's callbacks into the game, always delivered on the game thread.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/capped_list.h"

namespace engine {

using HostArg = std::variant<int, float, std::string>;

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // Answers nothing when the method is missing: the call is skipped. Otherwise the host's answer
  // as text ("true"/"false" for "Z" results, decimal for "I"; empty for "V").
  virtual std::optional<std::string> callStatic(const std::string& cls, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<HostArg>& args) = 0;
};

// Typed calls with the game's rules: a missing method answers false, 0 or the empty string;
// a bool is true only for the host's true; an int that is not a plain decimal reads 0.
void hostCallVoid(const std::string& cls, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args = {});
[[nodiscard]] bool hostCallBool(const std::string& cls, const std::string& method,
                                const std::string& signature, const std::vector<HostArg>& args = {});
[[nodiscard]] int hostCallInt(const std::string& cls, const std::string& method,
                              const std::string& signature, const std::vector<HostArg>& args = {});
[[nodiscard]] std::string hostCallString(const std::string& cls, const std::string& method,
                                         const std::string& signature,
                                         const std::vector<HostArg>& args = {});

// Callbacks from the host, by name. Handlers run on the game thread; a handler's text result is
// what the host gets back (the SDK-key queries use it).
class HostCallbacks {
 public:
  using Handler = std::function<std::string(const std::vector<std::string>& args)>;
  void on(const std::string& name, Handler handler);
  [[nodiscard]] bool has(const std::string& name) const;
  // Runs the handler now; must be called on the game thread. Answers nothing when no handler is
  // registered under `name`.
  std::optional<std::string> invoke(const std::string& name, const std::vector<std::string>& args);
  // Thread-safe: queues the callback for the next frame's drain().
  void post(const std::string& name, std::vector<std::string> args);
  // Runs every queued callback; the director calls it at the start of each frame.
  void drain();
  void clear();
  struct Delivered {
    std::string name;
    std::vector<std::string> args;
  };
  // Callbacks run since the last take.
  std::vector<Delivered> takeDelivered();
  // Deliveries the cap turned away since the last call.
  std::size_t takeDroppedDelivered() { return delivered_.takeDropped(); }

 private:
  std::map<std::string, Handler> handlers_;
  std::mutex queueMutex_;
  std::vector<Delivered> queue_;
  CappedList<Delivered> delivered_;
};

HostCallbacks& hostCallbacks();

}  // namespace engine

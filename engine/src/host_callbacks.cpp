#include "engine/host_bridge.h"

namespace engine {

void HostCallbacks::on(const std::string& name, Handler handler) {
  handlers_[name] = std::move(handler);
}

bool HostCallbacks::has(const std::string& name) const { return handlers_.count(name) != 0; }

std::optional<std::string> HostCallbacks::invoke(const std::string& name,
                                                 const std::vector<std::string>& args) {
  const auto it = handlers_.find(name);
  if (it == handlers_.end() || !it->second) return std::nullopt;
  // A copy, so a handler that re-registers or clears the handlers does not pull itself away
  // while it runs.
  const Handler handler = it->second;
  delivered_.push({name, args});
  return handler(args);
}

void HostCallbacks::post(const std::string& name, std::vector<std::string> args) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back({name, std::move(args)});
}

void HostCallbacks::drain() {
  std::vector<Delivered> batch;
  {
    std::lock_guard lock(queueMutex_);
    batch.swap(queue_);
  }
  // Callbacks posted while these run wait for the next frame.
  for (const auto& d : batch) (void)invoke(d.name, d.args);
}

void HostCallbacks::clear() {
  handlers_.clear();
  delivered_.clear();
  std::lock_guard lock(queueMutex_);
  queue_.clear();
}

std::vector<HostCallbacks::Delivered> HostCallbacks::takeDelivered() {
  return delivered_.take();
}

HostCallbacks& hostCallbacks() {
  static HostCallbacks callbacks;
  return callbacks;
}

}  // namespace engine

/*
 * Keeps two separate name-to-factory maps, one for screens and one for overlays, behind free
 * functions. A class must be registered before it can be created by name, and each create call
 * runs the factory again. The same name may appear in both maps without a clash.
 */
#include "app/screen_registry.h"

#include <map>
#include <utility>

namespace {

// Factories of one kind by class name.
template <class Factory>
class FactoryMap {
 public:
  void add(const std::string& className, Factory factory) {
    // An empty factory is dropped, since calling it in make() would throw. Registering a name
    // again replaces its factory.
    if (factory) map_[className] = std::move(factory);
  }
  // What the factory makes, or nullptr for an unknown name.
  auto make(const std::string& className) const -> decltype(std::declval<Factory>()()) {
    auto it = map_.find(className);
    if (it == map_.end()) return nullptr;
    return it->second();
  }
  [[nodiscard]] std::vector<std::string> names() const {
    std::vector<std::string> out;
    // std::map iterates in key order, so the names come out sorted whatever the order of
    // registration.
    for (const auto& entry : map_) out.push_back(entry.first);
    return out;
  }

 private:
  std::map<std::string, Factory> map_;
};

FactoryMap<ScreenFactory>& screens() {
  // Built on first use, so registration during static initialisation works in any file order.
  static FactoryMap<ScreenFactory> map;
  return map;
}

FactoryMap<OverlayFactory>& overlays() {
  static FactoryMap<OverlayFactory> map;
  return map;
}

}  // namespace

void registerScreen(const std::string& className, ScreenFactory factory) {
  screens().add(className, std::move(factory));
}

engine::ScenePtr createScreen(const std::string& className) { return screens().make(className); }

std::vector<std::string> registeredScreens() { return screens().names(); }

void registerOverlay(const std::string& className, OverlayFactory factory) {
  overlays().add(className, std::move(factory));
}

engine::NodePtr createOverlay(const std::string& className) { return overlays().make(className); }

#include "app/screen_registry.h"

#include <map>

namespace {

std::map<std::string, ScreenFactory>& factories() {
  static std::map<std::string, ScreenFactory> map;
  return map;
}

std::map<std::string, OverlayFactory>& overlays() {
  static std::map<std::string, OverlayFactory> map;
  return map;
}

}  // namespace

void registerScreen(const std::string& className, ScreenFactory factory) {
  if (!factory) return;
  factories()[className] = std::move(factory);
}

engine::ScenePtr createScreen(const std::string& className) {
  auto it = factories().find(className);
  if (it == factories().end()) return nullptr;
  return it->second();
}

std::vector<std::string> registeredScreens() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories()) names.push_back(name);
  return names;
}

void registerOverlay(const std::string& className, OverlayFactory factory) {
  if (!factory) return;
  overlays()[className] = std::move(factory);
}

engine::NodePtr createOverlay(const std::string& className) {
  auto it = overlays().find(className);
  if (it == overlays().end()) return nullptr;
  return it->second();
}

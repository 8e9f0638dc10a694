#include "app/screen_registry.h"

#include <map>

namespace {

std::map<std::string, ScreenFactory>& factories() {
  static std::map<std::string, ScreenFactory> map;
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

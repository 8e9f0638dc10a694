/*
 * Appends each screen change and event as one JSON line to a file held open for the object's
 * lifetime. Both public calls go through write, which does nothing when the open failed.
 */
#include "desktop/analytics_file.h"

#include <nlohmann/json.hpp>

#include "engine/debug_log.h"
#include "engine/json_text.h"
#include "engine/services.h"

namespace desktop {

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path) {
  file_ = std::fopen(path.c_str(), "a");
  if (file_ == nullptr) engine::debugLog("Analytics file cannot be opened; analytics are dropped");
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (file_ != nullptr) std::fclose(file_);
}

void JsonLinesAnalytics::setCurrentScreen(const std::string& screen) { write("screen", screen); }

void JsonLinesAnalytics::logEvent(const std::string& name) { write("event", name); }

void JsonLinesAnalytics::write(const char* kind, const std::string& name) {
  if (file_ == nullptr) return;
  nlohmann::json line = {{"ms", engine::services().clock().nowMillis()}, {"kind", kind}, {"name", name}};
  const std::string text = engine::jsonLine(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), file_);
  // Flushed line by line, so the records so far have left the process's buffer if it ends
  // abruptly.
  std::fflush(file_);
}

}  // namespace desktop

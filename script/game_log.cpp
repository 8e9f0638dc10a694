#include "script/game_log.h"

#include <utility>
#include <variant>

#include "app/settings.h"
#include "engine/capped_list.h"
#include "engine/debug_log.h"

namespace {

nlohmann::json hostArgJson(const engine::HostArg& arg) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, arg);
}

nlohmann::json audioEventsJson(const std::vector<engine::AudioEvent>& events) {
  auto out = nlohmann::json::array();
  for (const auto& e : events) {
    nlohmann::json j{{"what", e.what}};
    if (!e.file.empty()) j["file"] = e.file;
    if (e.what.find("volume") != std::string::npos) j["value"] = e.value;
    if (e.id != 0) j["id"] = e.id;
    if (e.what == "music-start" || e.what == "effect-start") j["loop"] = e.loop;
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace

void GameLog::append(const char* key, nlohmann::json items, std::size_t droppedBefore) {
  // Each list keeps its first entries between two takes (as the lists it reads from do), so a
  // long run without `dump log` stays small; the next dump says how many it left out.
  auto& list = log_[key];
  std::size_t dropped = droppedBefore;
  for (auto& item : items) {
    if (list.size() < engine::kKeptRecordEntries) {
      list.push_back(std::move(item));
    } else {
      ++dropped;
    }
  }
  if (dropped > 0) dropped_[key] += dropped;
}

void GameLog::add(LogBatch batch) {
  if (log_.is_null()) {
    for (const char* k :
         {"hostCalls", "hostCallbacks", "analytics", "audio", "secondAudio", "links", "debug"}) {
      log_[k] = nlohmann::json::array();
    }
  }
  auto calls = nlohmann::json::array();
  for (const auto& c : batch.hostCalls) {
    auto args = nlohmann::json::array();
    for (const auto& arg : c.args) args.push_back(hostArgJson(arg));
    calls.push_back({{"class", c.cls}, {"method", c.method},
                     {"signature", c.signature}, {"args", std::move(args)},
                     {"found", c.found}});
  }
  append("hostCalls", std::move(calls), batch.droppedHostCalls);
  auto callbacks = nlohmann::json::array();
  for (const auto& d : batch.hostCallbacks) callbacks.push_back({{"name", d.name}, {"args", d.args}});
  append("hostCallbacks", std::move(callbacks), batch.droppedHostCallbacks);
  auto analytics = nlohmann::json::array();
  for (const auto& r : batch.analytics) analytics.push_back({{"kind", r.kind}, {"name", r.name}});
  append("analytics", std::move(analytics), batch.droppedAnalytics);
  append("audio", audioEventsJson(batch.audio), batch.droppedAudio);
  append("secondAudio", audioEventsJson(batch.secondAudio), batch.droppedSecondAudio);
  // A link is a setting and never shown: only which setting it came from.
  auto links = nlohmann::json::array();
  for (const auto& url : batch.links) {
    const bool store = url == gameSettings().storeLink;
    links.push_back({{"setting", store ? nlohmann::json("storeLink") : nlohmann::json()}});
  }
  append("links", std::move(links), 0);
  append("debug", engine::takeDebugLogLines(), 0);
}

nlohmann::json GameLog::take() {
  if (log_.is_null()) add({});
  // Only a capped run has the member, so every other log reads as before.
  if (!dropped_.empty()) log_["dropped"] = dropped_;
  dropped_.clear();
  return std::exchange(log_, nlohmann::json());
}

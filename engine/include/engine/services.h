// The platform services the game reaches, installed once per process by its host (desktop game,
// driver or test). Each starts as a headless implementation that tests can inspect.
#pragma once

#include <memory>
#include <stdexcept>

#include "engine/analytics.h"
#include "engine/asset_catalog.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/host_bridge.h"
#include "engine/key_value_store.h"
#include "engine/link_opener.h"
#include "engine/text_metrics.h"

namespace engine {

class Services {
 public:
  Services();
  ~Services();
  [[nodiscard]] KeyValueStore& store() { return *store_; }
  [[nodiscard]] AudioPlayer& audio() { return *audio_; }
  [[nodiscard]] AudioPlayer& secondAudio() { return *secondAudio_; }
  [[nodiscard]] Analytics& analytics() { return *analytics_; }
  [[nodiscard]] HostBridge& host() { return *host_; }
  [[nodiscard]] WallClock& clock() { return *clock_; }
  [[nodiscard]] LinkOpener& links() { return *links_; }
  [[nodiscard]] AssetCatalog& assets() { return assets_; }
  [[nodiscard]] TextMetrics& text() { return *text_; }

  void setStore(std::unique_ptr<KeyValueStore> s) { store_ = std::move(s); }
  void setAudio(std::unique_ptr<AudioPlayer> a) { audio_ = std::move(a); }
  // The second player, used by the one screen that plays two music tracks at once.
  void setSecondAudio(std::unique_ptr<AudioPlayer> a) { secondAudio_ = std::move(a); }
  void setAnalytics(std::unique_ptr<Analytics> a) { analytics_ = std::move(a); }
  void setHost(std::unique_ptr<HostBridge> h) { host_ = std::move(h); }
  void setClock(std::unique_ptr<WallClock> c) { clock_ = std::move(c); }
  void setLinks(std::unique_ptr<LinkOpener> l) { links_ = std::move(l); }
  void setText(std::unique_ptr<TextMetrics> t) { text_ = std::move(t); }
  // Puts every service back to its headless implementation (memory store, manual clock, ...).
  void resetToHeadless();

 private:
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<AudioPlayer> audio_;
  std::unique_ptr<AudioPlayer> secondAudio_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<HostBridge> host_;
  std::unique_ptr<WallClock> clock_;
  std::unique_ptr<LinkOpener> links_;
  std::unique_ptr<TextMetrics> text_;
  AssetCatalog assets_;
};

Services& services();

// The implementation behind an installed service, for the test or driver that installed it.
// Throws std::logic_error when another implementation is installed.
template <class Impl, class Service>
Impl& installedAs(Service& service) {
  auto* impl = dynamic_cast<Impl*>(&service);
  if (!impl) throw std::logic_error("another implementation of the service is installed");
  return *impl;
}

}  // namespace engine

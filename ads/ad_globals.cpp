/*
 * Hands the registry the addresses of two live ad values; the first name being present stands for
 * both.
 */
#include "ads/ad_globals.h"

#include "ads/ad_network.h"
#include "ads/crosslyn.h"
#include "engine/globals_registry.h"

void registerAdGlobals() {
  auto& g = engine::globals();
  if (g.contains("admobBannerHeight")) return;
  g.add("admobBannerHeight", &AdNetwork::getInstance()->admobBannerHeight);
  g.add("rectangleBannerPostion", &Crosslyn::rectangleBannerPostion);
}

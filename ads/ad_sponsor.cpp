/*
 * Passes each request straight to one host activity method with the JNI signature ()V, keeping no
 * state between calls.
 */
#include "ads/ad_sponsor.h"

#include "app/host_classes.h"
#include "engine/host_bridge.h"

void AdSponsor::RateGame() { engine::hostCallVoid(kHostActivityClass, "Review_Popup", "()V"); }

void AdSponsor::AppOpenMethod() {
  engine::hostCallVoid(kHostActivityClass, "AppOpenMethod", "()V");
}

void AdSponsor::showVideoSponsorAds() {
  engine::hostCallVoid(kHostActivityClass, "showVideoSponsorAdsMethod", "()V");
}

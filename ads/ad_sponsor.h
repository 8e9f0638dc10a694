// The host activity's three sponsor methods. Nothing comes back from any of them.
#pragma once

class AdSponsor {
 public:
  // The rating pop-up.
  static void RateGame();
  // The app-open ad.
  static void AppOpenMethod();
  // The sponsor video.
  static void showVideoSponsorAds();
};

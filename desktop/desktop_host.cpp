/*
 * Plays the part of a phone's ad and dialog host. Game calls arrive through callStatic, which sets
 * flags or opens an overlay, and events go back as posted callbacks. advanceFrame drives loading
 * and video countdowns by counting frames against due times, and panels turns the same state into
 * rectangles to draw. Overlay buttons and the back key both end in closeOverlay, which posts the
 * closing callbacks. One overlay is open at a time: each call that opens one first tests for None.
 * Without a network no ad opens or loads, but the quit, rating and more-games overlays still open.
 */
#include "desktop/desktop_host.h"

#include <algorithm>

#include <cmath>
#include <map>

#include "engine/debug_log.h"

namespace desktop {
namespace {

// Signatures of the methods a phone's host and SDK bridge offer; any other name, or a name
// asked with another signature, is missing (the game then skips the call).
const std::map<std::string, std::string>& knownMethods() {
  static const std::map<std::string, std::string> m = {
      {"NetworkisConnected", "()Z"},
      {"AlertDialougeBox", "(I)V"},
      {"hideBannerAd", "()V"},
      {"hideBannerAppLovin", "()V"},
      {"Review_Popup", "()V"},
      {"AppOpenMethod", "()V"},
      {"showVideoSponsorAdsMethod", "()V"},
      {"isLoadinterstitialAd", "()Ljava/lang/String;"},
      {"isIconLoaded", "()Ljava/lang/String;"},
      {"bannerHeight", "()Ljava/lang/String;"},
      {"interstitialAd", "()V"},
      {"ShowAlertAD", "()V"},
      {"bannerAdTop", "()V"},
      {"hideBanner", "()V"},
      {"showRectangleBanner", "(I)V"},
      {"rectangleBannerHide", "()V"},
      {"showIconAd", "(IIII)V"},
      {"moreApps", "()V"},
      {"RewardVideoAD", "()V"},
  };
  return m;
}

// An index past the list, or an argument that is neither int nor float, reads as 0; a fraction is
// cut toward zero, so 2.9 gives 2.
int intArg(const std::vector<engine::HostArg>& args, std::size_t i) {
  if (i >= args.size()) return 0;
  if (const int* v = std::get_if<int>(&args[i])) return *v;
  if (const float* f = std::get_if<float>(&args[i])) {
    return std::isfinite(*f) ? static_cast<int>(*f) : 0;
  }
  return 0;
}

// The largest 64-bit value serves as a due frame the counter does not reach, so a load stays
// parked until a new time is set.
constexpr std::uint64_t kNever = ~std::uint64_t{0};

}  // namespace

const char* overlayName(HostOverlay o) {
  switch (o) {
    case HostOverlay::None: return "none";
    case HostOverlay::QuitDialog: return "quit-dialog";
    case HostOverlay::Interstitial: return "interstitial";
    case HostOverlay::OverlayAd: return "overlay-ad";
    case HostOverlay::AppOpen: return "app-open";
    case HostOverlay::RewardedVideo: return "rewarded-video";
    case HostOverlay::MoreApps: return "more-apps";
    case HostOverlay::SponsorVideo: return "sponsor-video";
    case HostOverlay::RatingPopup: return "rating";
  }
  return "none";
}

DesktopHost::DesktopHost(engine::Size devicePx, bool network, HostTimings timings)
    : device_(devicePx), network_(network), t_(timings) {
  // Due times are frame numbers. A negative setting is raised to 0 first, since converting it to
  // unsigned would give a huge frame number and the load would not come.
  interstitialAt_ = static_cast<std::uint64_t>(std::max(0, t_.interstitialLoad));
  rewardedAt_ = static_cast<std::uint64_t>(std::max(0, t_.rewardedLoad));
  admobAt_ = static_cast<std::uint64_t>(std::max(0, t_.bannerLoad));
}

void DesktopHost::post(const std::string& name, std::vector<std::string> args) {
  engine::hostCallbacks().post(name, std::move(args));
}

// Half pixels round away from zero: with dp() at 2.75, 50 * 2.75 = 137.5 gives 138.
int DesktopHost::bannerHeightPx() const { return static_cast<int>(std::lround(50.f * dp())); }

std::optional<std::string> DesktopHost::callStatic(const std::string& /*cls*/,
                                                   const std::string& method,
                                                   const std::string& signature,
                                                   const std::vector<engine::HostArg>& args) {
  const auto& known = knownMethods();
  const auto it = known.find(method);
  if (it == known.end() || it->second != signature) return std::nullopt;

  if (method == "NetworkisConnected") return network_ ? "true" : "false";
  // The loaded flag survives the loss of the network, so the answer is masked here and turns to
  // YES again once the network is back.
  if (method == "isLoadinterstitialAd") return network_ && interstitialLoaded_ ? "YES" : "NO";
  if (method == "isIconLoaded") return network_ && iconLoaded_ ? "YES" : "NO";
  // Answered as text, and whether or not a banner is up at the moment.
  if (method == "bannerHeight") return std::to_string(network_ ? bannerHeightPx() : 0);

  if (method == "AlertDialougeBox") {
    if (overlay_ == HostOverlay::None) openOverlay(HostOverlay::QuitDialog);
  } else if (method == "interstitialAd" || method == "ShowAlertAD") {
    if (overlay_ == HostOverlay::None && network_ && interstitialLoaded_) {
      interstitialLoaded_ = false;
      openOverlay(method == "interstitialAd" ? HostOverlay::Interstitial : HostOverlay::OverlayAd);
      post("adViewWillPresentScreen", {"2"});
    }
  } else if (method == "AppOpenMethod") {
    if (overlay_ == HostOverlay::None && network_) {
      openOverlay(HostOverlay::AppOpen);
      post("soundOff");
    }
  } else if (method == "RewardVideoAD") {
    if (overlay_ == HostOverlay::None && network_ && rewardedLoaded_) {
      rewardedLoaded_ = false;
      rewardEarned_ = false;
      // At least one frame, because advanceFrame grants the reward on the step from 1 to 0; a
      // count that started at 0 would never take that step.
      overlayFrames_ = std::max(1, t_.rewardedVideo);
      openOverlay(HostOverlay::RewardedVideo);
      post("soundOff");
    } else {
      // Of the ad requests, this one alone answers a refusal, be it for an open overlay, no
      // network or no loaded video; the others just do nothing.
      post("CrosslynOnRewardAdFailedToLoad");
    }
  } else if (method == "showVideoSponsorAdsMethod") {
    if (overlay_ == HostOverlay::None && network_) {
      overlayFrames_ = std::max(1, t_.sponsorVideo);
      openOverlay(HostOverlay::SponsorVideo);
      post("soundOff");
    }
  } else if (method == "moreApps") {
    if (overlay_ == HostOverlay::None) openOverlay(HostOverlay::MoreApps);
  } else if (method == "Review_Popup") {
    if (overlay_ == HostOverlay::None) openOverlay(HostOverlay::RatingPopup);
  } else if (method == "bannerAdTop") {
    // Assigned rather than switched on: a request made offline also takes down a banner that is
    // already up.
    crosslynBanner_ = network_;
  } else if (method == "hideBanner") {
    crosslynBanner_ = false;
  } else if (method == "showRectangleBanner") {
    rectBanner_ = network_;
    rectPosition_ = intArg(args, 0);
  } else if (method == "rectangleBannerHide") {
    rectBanner_ = false;
  } else if (method == "showIconAd") {
    // The arguments are x, y, width and height. Missing sizes read as 0 and so remove the icon,
    // like a size of zero or less.
    const int w = intArg(args, 2);
    const int h = intArg(args, 3);
    if (w <= 0 || h <= 0) {
      iconRect_.reset();
    } else {
      iconRect_ = engine::Rect(static_cast<float>(intArg(args, 0)),
                               static_cast<float>(intArg(args, 1)), static_cast<float>(w),
                               static_cast<float>(h));
    }
  } else if (method == "hideBannerAd") {
    // The first network's banner goes away until the game re-enables it; the second
    // network's banner takes its place and reports its size.
    admobHeld_ = true;
    // Only a banner that was up is replaced. When the first one has not loaded yet, this call just
    // holds it back and posts nothing.
    if (admobShown_) {
      admobShown_ = false;
      if (network_) {
        applovinShown_ = true;
        post("bannerAdScaleGet", {"2", std::to_string(bannerHeightPx())});
      }
    }
    // Parked as well as held, so lifting the hold is not enough; hideBannerAppLovin also sets a
    // fresh time.
    admobAt_ = kNever;
  } else if (method == "hideBannerAppLovin") {
    applovinShown_ = false;
    admobHeld_ = false;
    // The wait restarts from the current frame: at frame 600 with bannerLoad 120, the first
    // network's banner is due at frame 720.
    if (!admobShown_) admobAt_ = frame_ + static_cast<std::uint64_t>(std::max(0, t_.bannerLoad));
  }
  // An empty string says the method exists, even if an open overlay or a missing ad made it do
  // nothing; nullopt is kept for a missing method.
  return std::string();
}

void DesktopHost::advanceFrame() {
  // Counted before the network test below, so due times also pass while offline, and a load that
  // came due then completes on the first frame with a network.
  ++frame_;
  if (!keysAsked_) {
    // The SDKs start with the keys the game hands over; they stay in memory only.
    keysAsked_ = true;
    // Asked once, on the first frame: a callback registered later than that is not asked for its
    // key.
    auto& cb = engine::hostCallbacks();
    if (cb.has("applovinIdSet")) applovinKey_ = cb.invoke("applovinIdSet", {}).value_or("");
    if (cb.has("ironSourceIdSet")) ironSourceKey_ = cb.invoke("ironSourceIdSet", {}).value_or("");
  }
  if ((overlay_ == HostOverlay::RewardedVideo || overlay_ == HostOverlay::SponsorVideo) &&
      overlayFrames_ > 0) {
    // This runs offline too, so a video that has started can finish. The test for a count above 0
    // lets the reward be posted once; the overlay itself stays up until it is closed.
    --overlayFrames_;
    if (overlayFrames_ == 0 && overlay_ == HostOverlay::RewardedVideo) {
      rewardEarned_ = true;
      post("CrosslynOnUserEarnedReward");
      post("rewardAdShowDone");
    }
  }
  if (!network_) {
    // Nothing loads offline; loading starts again once the network is back.
    return;
  }
  // Nothing here clears this flag again, so the icon compares with its setting directly and keeps
  // no due time of its own.
  if (!iconLoaded_ && frame_ >= static_cast<std::uint64_t>(std::max(0, t_.iconLoad))) {
    iconLoaded_ = true;
  }
  if (!interstitialLoaded_ && frame_ >= interstitialAt_) interstitialLoaded_ = true;
  if (!rewardedLoaded_ && frame_ >= rewardedAt_ && overlay_ != HostOverlay::RewardedVideo) {
    rewardedLoaded_ = true;
    // Parked until closeOverlay sets the next time, after the video has been shown.
    rewardedAt_ = kNever;
    post("CrosslynOnRewardADLoaded");
  }
  if (!admobShown_ && !admobHeld_ && frame_ >= admobAt_) {
    admobShown_ = true;
    admobAt_ = kNever;
    // The first argument tells the networks apart, 1 here and 2 in hideBannerAd; the second is the
    // height in pixels.
    post("bannerAdScaleGet", {"1", std::to_string(bannerHeightPx())});
    post("admobAdReceive", {"1"});
  }
}

void DesktopHost::openOverlay(HostOverlay o) { overlay_ = o; }

void DesktopHost::closeOverlay(bool byBackKey) {
  // Works from a copy, so overlay_ already reads None when the callbacks are posted.
  const HostOverlay o = overlay_;
  overlay_ = HostOverlay::None;
  switch (o) {
    case HostOverlay::Interstitial:
    case HostOverlay::OverlayAd:
      post("adViewDidDismissScreen", {"2"});
      post("fulladCloseAnroid");
      interstitialAt_ = frame_ + static_cast<std::uint64_t>(std::max(0, t_.interstitialLoad));
      break;
    case HostOverlay::AppOpen:
      post("openadCloseAnroid");
      post("soundOn");
      break;
    case HostOverlay::RewardedVideo:
      // Closing before the countdown ends forfeits the reward: only advanceFrame posts it, and it
      // counts only while the overlay is open.
      post("soundOn");
      // The wait for the next video starts at closing: closed at frame 1000 with rewardedLoad 300,
      // it is due at frame 1300.
      rewardedAt_ = frame_ + static_cast<std::uint64_t>(std::max(0, t_.rewardedLoad));
      break;
    case HostOverlay::SponsorVideo:
      post("soundOn");
      break;
    // The quit dialog, the rating pop-up and the more-games overlay close without a callback.
    default:
      break;
  }
  overlayFrames_ = 0;
  (void)byBackKey;
}

// Centred on the screen: a device of 1080 x 2340 gets a card of 864 x 702 at (108, 819).
engine::Rect DesktopHost::cardRect() const {
  const float w = device_.width * 0.8f;
  const float h = device_.height * 0.3f;
  return {(device_.width - w) * 0.5f, (device_.height - h) * 0.5f, w, h};
}

// Drawing, tap and press all take the buttons from here, so what is seen and what answers stay in
// step. On 1080 x 2340 the left button spans x 177 to 505 and the right one 575 to 903, both from
// y 1310.
std::vector<HostButton> DesktopHost::overlayButtons() const {
  const engine::Rect card = cardRect();
  const float bw = card.size.width * 0.38f;
  const float bh = card.size.height * 0.22f;
  const float by = card.maxY() - bh - card.size.height * 0.08f;
  const engine::Rect left(card.minX() + card.size.width * 0.08f, by, bw, bh);
  const engine::Rect right(card.maxX() - card.size.width * 0.08f - bw, by, bw, bh);
  const engine::Rect middle(card.midX() - bw * 0.5f, by, bw, bh);
  switch (overlay_) {
    case HostOverlay::QuitDialog:
      return {{"yes", "Yes", left}, {"no", "No", right}};
    case HostOverlay::RatingPopup:
      return {{"rate", "Rate", left}, {"later", "Not now", right}};
    case HostOverlay::RewardedVideo:
      // The id changes with the label: during the countdown only "skip" is accepted by press,
      // afterwards only "close".
      if (overlayFrames_ > 0) return {{"skip", "Skip", middle}};
      return {{"close", "Close", middle}};
    case HostOverlay::None:
      return {};
    default:
      return {{"close", "Close", middle}};
  }
}

// An id counts only while its button is up, so "yes" can set quit_ from the quit dialog alone.
// Each button closes the overlay; false means no such button is showing.
bool DesktopHost::press(const std::string& buttonId) {
  for (const HostButton& b : overlayButtons()) {
    if (b.id != buttonId) continue;
    if (buttonId == "yes") quit_ = true;
    closeOverlay(false);
    return true;
  }
  return false;
}

bool DesktopHost::tap(engine::Vec2 p) {
  if (overlay_ != HostOverlay::None) {
    for (const HostButton& b : overlayButtons()) {
      if (b.rect.containsPoint(p)) return press(b.id);
    }
    // An open overlay swallows taps beside its buttons too, so the banner test below is not
    // reached.
    return true;
  }
  const float bh = static_cast<float>(bannerHeightPx());
  // This banner spans the full width at the top, so only y is tested. No overlay opens; the
  // presented and dismissed callbacks are posted back to back.
  if (admobShown_ && p.y >= 0.f && p.y <= bh) {
    post("adViewWillPresentScreen", {"1"});
    post("adViewDidDismissScreen", {"1"});
    return true;
  }
  return false;
}

bool DesktopHost::backKey() {
  if (overlay_ == HostOverlay::None) return false;
  // The back key answers the quit dialog with no and skips a video, as on a phone.
  closeOverlay(true);
  return true;
}

// The trailing true is the topBanner mark by which placePanels moves a panel into the band.
HostPanel DesktopHost::topBanner(TopBanner kind, float top) const {
  const engine::Rect rect{0, top, device_.width, static_cast<float>(bannerHeightPx())};
  switch (kind) {
    case TopBanner::FirstNetwork:
      return {rect, 0xFF2E7D32u, "Banner ad (first network)", "", {}, true};
    case TopBanner::SecondNetwork:
      return {rect, 0xFF1565C0u, "Banner ad (second network)", "", {}, true};
    case TopBanner::CrossPromotion:
      break;
  }
  return {rect, 0xFF6A1B9Au, "Cross-promotion banner", "", {}, true};
}

std::vector<std::vector<HostPanel>> DesktopHost::topBannerRows() const {
  const float bh = static_cast<float>(bannerHeightPx());
  // A network's banner alone, the cross-promotion banner alone, or the two together.
  std::vector<std::vector<HostPanel>> rows;
  // Lists the possible rows whatever the current state: two for each network and one for the
  // promotion alone, five in all. In a pair the promotion starts one banner height down, as in
  // panels.
  for (const TopBanner network : {TopBanner::FirstNetwork, TopBanner::SecondNetwork}) {
    rows.push_back({topBanner(network, 0.f)});
    rows.push_back({topBanner(network, 0.f), topBanner(TopBanner::CrossPromotion, bh)});
  }
  rows.push_back({topBanner(TopBanner::CrossPromotion, 0.f)});
  return rows;
}

// Panels are listed back to front: banners, icon, rectangle, then the sheet and the card of an
// open overlay. Drawn in this order, the card ends up on top.
std::vector<HostPanel> DesktopHost::panels() const {
  std::vector<HostPanel> out;
  const float bh = static_cast<float>(bannerHeightPx());
  float top = 0.f;
  if (admobShown_ || applovinShown_) {
    // The networks share one place: the first would win if both flags were set, and the row takes
    // one banner height either way.
    out.push_back(topBanner(admobShown_ ? TopBanner::FirstNetwork : TopBanner::SecondNetwork, top));
    top += bh;
  }
  if (crosslynBanner_) out.push_back(topBanner(TopBanner::CrossPromotion, top));
  if (iconRect_ && iconLoaded_ && network_) {
    out.push_back({*iconRect_, 0xFFF9A825u, "Ad", "", {}});
  }
  if (rectBanner_) {
    const float w = 300.f * dp();
    const float h = 250.f * dp();
    // Position 1 is the exit pop-up's: its warning and buttons keep to the lower half, so the
    // banner stands in the middle of the upper half, below the top banners' row.
    const float upperMiddle = std::max(bh, (device_.height * 0.5f - h) * 0.5f);
    // With dp() at 2.625 on 1080 x 2340 the banner is 656.25 tall: position 1 gives y = (1170 -
    // 656.25) / 2 = 256.9, any other 841.9. On a short screen position 1 stops at one banner
    // height.
    const float y = rectPosition_ == 1 ? upperMiddle : (device_.height - h) * 0.5f;
    out.push_back({{(device_.width - w) * 0.5f, y, w, h}, 0xFF00838Fu, "Rectangle banner", "", {}});
  }
  if (overlay_ == HostOverlay::None) return out;

  out.push_back({{0, 0, device_.width, device_.height}, 0xC0000000u, "", "", {}});
  HostPanel card;
  card.rect = cardRect();
  card.argb = 0xFFFAFAFAu;
  card.buttons = overlayButtons();
  switch (overlay_) {
    case HostOverlay::QuitDialog:
      card.title = "Quit the game?";
      break;
    case HostOverlay::Interstitial:
      card.title = "Interstitial ad";
      break;
    case HostOverlay::OverlayAd:
      card.title = "Cross-promotion ad";
      break;
    case HostOverlay::AppOpen:
      card.title = "App-open ad";
      break;
    case HostOverlay::RewardedVideo:
      card.title = "Rewarded video";
      // Rounded up to whole seconds of 60 frames: 61 frames left give (61 + 59) / 60 = 2, and the
      // last frame still reads 1.
      card.text = overlayFrames_ > 0 ? std::to_string((overlayFrames_ + 59) / 60) + " s left"
                                     : "Reward earned";
      break;
    case HostOverlay::MoreApps:
      card.title = "More games";
      break;
    case HostOverlay::SponsorVideo:
      card.title = "Sponsor video";
      card.text = overlayFrames_ > 0 ? std::to_string((overlayFrames_ + 59) / 60) + " s left" : "";
      break;
    case HostOverlay::RatingPopup:
      card.title = "Enjoying the game? Rate it!";
      break;
    case HostOverlay::None:
      break;
  }
  out.push_back(std::move(card));
  return out;
}

}  // namespace desktop

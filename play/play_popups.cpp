/*
 * Builds the pop-up layers from a table and opens and closes them by the same table. A number
 * becomes a pop-up, the pop-up finds its row, and the row decides what happens around the slide
 * that moves the layer. The slides also hold the open state that anyOpen() and the shade rule
 * read. The countdown, the shade and the hooks arrive in build(), which must therefore run before
 * any opening or closing.
 */
#include "play/play_popups.h"

#include <vector>

#include "app/full_screen_layer.h"
#include "app/tap_sound.h"
#include "engine/actions.h"
#include "engine/node.h"
#include "play/battle_countdown.h"

namespace {

using namespace engine::act;

constexpr double kShadeSeconds = 0.3;
constexpr double kButtonRevealDelay = 1.0;
constexpr double kButtonRevealSeconds = 0.3;
const PopupSlide::Motion kOpening{0.5, engine::EaseCurve::ElasticInOut, 0.3f};
const PopupSlide::Motion kBusyOpening{0.5, engine::EaseCurve::BackOut, 0.3f};
const PopupSlide::Motion kClosing{0.3, engine::EaseCurve::ElasticInOut, 0.3f};

// The more-coins buttons in the coin look and in the unlock look.
constexpr MoreCoinsPlaces kCoinsPlaces{{320, 385}, {563, 780}};
constexpr MoreCoinsPlaces kUnlockPlaces{{320, 365}, {560, 803}};

enum class Battle { Never, InBattle, Always };

// InBattle depends on the screen's mode and Always ignores it: the not-complete pop-up pauses
// nothing in single-player mode, while the opponent-busy one stops the countdown whatever the
// flag.
[[nodiscard]] bool applies(Battle when, bool battle) {
  return when == Battle::Always || (when == Battle::InBattle && battle);
}

// Buttons listed at scale 0 stay unseen until open() reveals them. Each parent must match the
// layer name in the pop-up's kRows entry, because that is the layer build() makes for these nodes.
std::vector<NodeRow> contentRows(PlayPopup popup, const ScaleFactors& f) {
  const float SX = f.SX, SY = f.SY, S = f.S;
  switch (popup) {
    case PlayPopup::Info:
      return {{.name = "info.bg", .image = "InfoPopup.png", .parent = "infoPopup", .position = {SX * 320, SY * 568}, .scale = S},
              {.name = "info.close", .image = "InfoCloseBtn.png", .parent = "infoPopup", .position = {SX * 320, SY * 250}, .scale = 0}};
    case PlayPopup::MoreCoins:
      return {};  // the kit's more-coins content
    case PlayPopup::TimeUp:
      return {{.name = "timeUp.bg", .image = "TimeUPPopup.png", .parent = "timeUpPopup", .position = {SX * 320, SY * 568}, .scale = S},
              {.name = "timeUp.watch", .image = "TimeUPPopupWatchVideoBtn.png", .parent = "timeUpPopup", .position = {SX * 215, SY * 408}, .scale = 0.6f * S},
              {.name = "timeUp.submit", .image = "TimeUPPopupSubmitBtn.png", .parent = "timeUpPopup", .position = {SX * 445, SY * 408}, .scale = 0}};
    case PlayPopup::TakeTime:
      return {{.name = "takeTime.bg", .image = "TackTimePopup.png", .parent = "takeTimePopup", .position = {SX * 320, SY * 568}, .scale = S},
              {.name = "takeTime.button", .image = "TackTimePopupBtn.png", .parent = "takeTimePopup", .position = {SX * 320, SY * 435}, .scale = 0}};
    case PlayPopup::NotComplete:
      return {{.name = "notComplete.bg", .image = "DressNotComplatePopup.png", .parent = "notCompletePopup", .position = {SX * 320, SY * 568}, .scale = S},
              {.name = "notComplete.button", .image = "DressNotComplatePopupBtn.png", .parent = "notCompletePopup", .position = {SX * 320, SY * 440}, .scale = S}};
    case PlayPopup::OpponentBusy:
      return {{.name = "busy.bg", .image = "OpPoDP_Popup.png", .parent = "busyPopup", .position = {SX * 320, SY * 260}},
              {.name = "busy.restyle", .image = "OpPoDP_Popup_Restyle.png", .parent = "busyPopup", .position = {SX * 200, SY * 125}, .opacity = 254},
              {.name = "busy.submit", .image = "OpPoDP_Popup_Submit_Anyway.png", .parent = "busyPopup", .position = {SX * 440, SY * 125}, .opacity = 254}};
  }
  return {};
}

// What opening and closing a pop-up do besides its motion.
struct PopupRow {
  PlayPopup popup;
  const char* layer;
  int z = 200;
  // Grown to the screen scale S, or to 1.
  bool atScreenScale = true;
  PopupSlide::Motion opening = kOpening;
  // The bell and the countdown stop at the opening.
  Battle pauses = Battle::Never;
  const char* openSound = nullptr;
  double lock = 0;
  // Revealed a second after the opening starts; with `hideLast` put back to scale 0 first.
  const char* lastButton = nullptr;
  // Without this the button keeps the scale its last reveal gave it, so a second opening shows it
  // at once.
  bool hideLast = false;
  // The restyle and submit buttons show once it is open and go when it has closed.
  bool fadesButtons = false;
  // Opening it closes this one, whose flag stays up until then.
  std::optional<PlayPopup> replaces;
  // Never closed: the battle ends behind it.
  bool staysOpen = false;
  // Closing it while this one is open leaves the shade.
  std::optional<PlayPopup> shadeStaysFor;
  // The bell and the countdown start again when it begins to close.
  Battle resumes = Battle::Never;
};

// In build order. The opponent-busy pop-up sits at z 0, under the panels' level.
const PopupRow kRows[] = {
    {.popup = PlayPopup::Info, .layer = "infoPopup", .lastButton = "info.close"},
    {.popup = PlayPopup::MoreCoins, .layer = "coinsPopup", .lastButton = "coins.close", .hideLast = true},
    {.popup = PlayPopup::TimeUp, .layer = "timeUpPopup", .lastButton = "timeUp.submit",
     .shadeStaysFor = PlayPopup::TakeTime},
    {.popup = PlayPopup::TakeTime, .layer = "takeTimePopup", .lastButton = "takeTime.button",
     .replaces = PlayPopup::TimeUp, .staysOpen = true},
    {.popup = PlayPopup::NotComplete, .layer = "notCompletePopup", .pauses = Battle::InBattle,
     .lastButton = "notComplete.button", .resumes = Battle::InBattle},
    {.popup = PlayPopup::OpponentBusy, .layer = "busyPopup", .z = 0, .atScreenScale = false,
     .opening = kBusyOpening, .pauses = Battle::Always, .openSound = "pop up Window open.mp3", .lock = 0.6,
     .fadesButtons = true},
};

// The six pop-ups each have a row, so the fallback to the first only serves a value outside the
// enum.
const PopupRow& rowOf(PlayPopup popup) {
  for (const PopupRow& row : kRows) {
    if (row.popup == popup) return row;
  }
  return kRows[0];
}

void setButtonsOpacity(const NodeSet& nodes, std::uint8_t opacity) {
  nodes["busy.restyle"]->setOpacity(opacity);
  nodes["busy.submit"]->setOpacity(opacity);
}

}  // namespace

// Relies on the enum values running from 1 to 6 without a gap: 5 gives the not-complete pop-up, 0
// and 7 give none.
std::optional<PlayPopup> playPopupOf(int type) {
  if (type < static_cast<int>(PlayPopup::Info) || type > static_cast<int>(PlayPopup::OpponentBusy)) return {};
  return static_cast<PlayPopup>(type);
}

// Keeps plain pointers to the countdown and the shade, so both must live as long as pop-ups are
// opened and closed.
void PlayPopups::build(engine::Node& screen, const ScaleFactors& f, float GX, float GY, engine::Node* shade,
                       bool battle, BattleCountdown& countdown, Hooks hooks) {
  f_ = f;
  shade_ = shade;
  battle_ = battle;
  countdown_ = &countdown;
  hooks_ = std::move(hooks);
  for (const PopupRow& row : kRows) {
    // The layer goes first so that the content rows after it find their parent.
    std::vector<NodeRow> rows{fullScreenLayerRow(row.layer, {GX, GY}, 0.f, row.z)};
    for (NodeRow& content : contentRows(row.popup, f)) rows.push_back(std::move(content));
    buildNodes(screen, rows, nodes_);
    if (row.popup == PlayPopup::MoreCoins) {
      moreCoins_.build(screen, {.layer = row.layer, .coins = kCoinsPlaces, .unlock = kUnlockPlaces}, f, nodes_);
    }
    slide(row.popup) = PopupSlide::growing(nodes_[row.layer], row.atScreenScale ? f.S : 1.f);
  }
}

void PlayPopups::pauseBattle() {
  countdown_->stopBell();
  countdown_->stop();
}

void PlayPopups::resumeBattle() {
  countdown_->startBell();
  countdown_->start();
}

// A number without a pop-up still turns scroll touch off. For the not-complete pop-up in battle
// mode, the bell and countdown stop, the layer and the shade grow to S, and the slide's callback
// starts the button's reveal.
void PlayPopups::open(std::optional<PlayPopup> popup) {
  hooks_.scrollTouch(false);
  if (!popup) return;
  const PopupRow& row = rowOf(*popup);
  if (applies(row.pauses, battle_)) pauseBattle();
  if (row.openSound) playSoundEffect(row.openSound);
  if (row.lock > 0) hooks_.lockTouches(row.lock);
  engine::Node* last = row.lastButton ? nodes_[row.lastButton] : nullptr;
  if (last && row.hideLast) last->setScale(0.f);
  const float S = f_.S;
  std::function<void()> opened;
  if (last) {
    // The node and the scale are captured by value, since the callback may run after this function
    // has returned.
    opened = [last, S] { last->runAction(sequence({wait(kButtonRevealDelay), scaleTo(kButtonRevealSeconds, S)})); };
  } else if (row.fadesButtons) {
    opened = [this] { setButtonsOpacity(nodes_, 255); };
  }
  slide(*popup).open(row.opening, std::move(opened));
  // Comes after the slide above is opened: close() keeps the shade only if it finds the take-time
  // pop-up open, so the other order would start shrinking it.
  if (row.replaces) close(*row.replaces);
  shade_->runAction(scaleTo(kShadeSeconds, S));
}

void PlayPopups::closeShade() { shade_->runAction(sequence({wait(0.0), scaleTo(kShadeSeconds, 0.f)})); }

// With no pop-up, or with the take-time one, only the scroll touch hook runs; the layer and the
// shade stay as they are.
void PlayPopups::close(std::optional<PlayPopup> popup) {
  hooks_.scrollTouch(true);
  if (!popup) return;
  const PopupRow& row = rowOf(*popup);
  if (row.staysOpen) return;
  if (!row.shadeStaysFor || !isOpen(*row.shadeStaysFor)) closeShade();
  if (applies(row.resumes, battle_)) resumeBattle();
  std::function<void()> closed;
  if (*popup == PlayPopup::Info) {
    closed = hooks_.infoClosed;
  } else if (row.fadesButtons) {
    // The buttons are hidden before the hook runs, so whatever the hook does finds them at opacity
    // 0.
    closed = [this] {
      setButtonsOpacity(nodes_, 0);
      hooks_.opponentBusyClosed();
    };
  }
  slide(*popup).close(kClosing, std::move(closed));
}

// Skips the row's rules: the shade shrinks without the take-time check and the countdown is not
// restarted here, so a caller that wants it running must see to that, for instance in `done`.
void PlayPopups::closeForMoreTime(std::function<void()> done) {
  hooks_.scrollTouch(true);
  closeShade();
  slide(PlayPopup::TimeUp).close(kClosing, std::move(done));
}

// Makes no change to the shade, the scroll touch or the countdown, so a caller that stays on the
// screen must handle them itself.
void PlayPopups::park(PlayPopup popup) { slide(popup).park(); }

bool PlayPopups::anyOpen() const {
  for (const PopupRow& row : kRows) {
    if (isOpen(row.popup)) return true;
  }
  return false;
}

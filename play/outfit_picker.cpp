/*
 * Turns taps on the play screen into a dressed character: a thumbnail tap picks a category, closes
 * the camera in and raises its item strip, and an item tap then wears, buys or asks for coins. The
 * screen calls setUp before the build methods, and noteTouch before a tap method, since flyIn
 * starts from the stored point. The current tab, category and item carry the choice between calls
 * and into delayed callbacks. The outfit itself lives in the globals: wearWithRules reads it,
 * applies the garment rules, writes it back and redraws the layers.
 */
#include "play/outfit_picker.h"

#include <string>

#include "app/button_table.h"
#include "app/game_globals.h"
#include "app/tap_sound.h"
#include "engine/actions.h"
#include "engine/progress_bar.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "play/camera_table.h"
#include "play/character_builder.h"
#include "play/garment_rules.h"
#include "play/item_locks.h"
#include "play/outfit_state.h"

namespace {

using namespace engine::act;

constexpr const char* kPanelSound = "Panel Entry.mp3";
constexpr const char* kWornSound = "particle 1.mp3";
constexpr double kRoll = 1.0;
constexpr double kCameraSeconds = 0.3;
constexpr double kItemPanelRise = 0.2;
constexpr double kItemPanelDrop = 0.3;
constexpr double kThumbnailLock = 0.7;
// Outlasts a garment's squeeze (0.3 + 0.3 seconds) and the 0.3 seconds its copy takes to settle,
// 0.9 in all, so the layers change before the lock ends.
constexpr double kItemLock = 1.1;

// An item frame's press: to 0.9 x S and back, `seconds` each, then `then`.
void squeezeFrame(engine::Node& frame, float S, double seconds, std::function<void()> then) {
  frame.runAction(sequence({scaleTo(seconds, 0.9f * S), scaleTo(seconds, S), callFunc(std::move(then))}));
}

// Categories 6 to 11 and 14 to 24 fly in from the touch; others, such as 5 or 12, are tried on in
// place. chooseItem handles the backdrop before asking.
bool fliesIn(int c) { return (c >= 6 && c <= 11) || (c >= 14 && c <= 24); }

}  // namespace

void OutfitPicker::setUp(Parts parts, Hooks hooks) {
  parts_ = std::move(parts);
  hooks_ = std::move(hooks);
  itemPrice = makeItemPrices();
  // Starts at 0 because entry 0 holds the whole-figure shot that moveCamera(0, ...) uses; that
  // entry has no layer position, hence the isCategory test.
  for (int c = 0; c <= kCategoryCount; ++c) {
    const CameraShot shot = cameraFor(c, parts_.f);
    categoryZoom[static_cast<std::size_t>(c)] = shot.zoom;
    categoryFocus[static_cast<std::size_t>(c)] = shot.focus;
    if (isCategory(c)) layerPosition[static_cast<std::size_t>(c)] = categoryInfo(c).position;
  }
  fillCategoryItemCount(CategoryItemCount);
}

void OutfitPicker::buildTabs(engine::Node& scrollFrame) {
  const float S = parts_.f.S;
  tabs_[0].build(scrollFrame, OutfitTab::DressUp, S);
  tabs_[1].build(scrollFrame, OutfitTab::MakeUp, S);
  tabs_[0].view()->setScale(S);
}

void OutfitPicker::buildStrips(engine::Node& itemPanel) {
  for (int c = 1; c <= kCategoryCount; ++c) {
    strips_[static_cast<std::size_t>(c)].build(itemPanel, c, itemPrice, parts_.GX);
  }
  strip(kDressCategory).view()->setScale(parts_.f.S);
  strip(kDressCategory).view()->setTouchEnabled(true);
}

void OutfitPicker::buildParticles(engine::Node& backLayer) { particles_.build(backLayer, parts_.f); }

// Any number but 2 gives the first tab, so the initial currentTab_ of 0 still yields a valid
// index.
TabThumbnails& OutfitPicker::tabOf(int tab) { return tabs_[tab == 2 ? 1 : 0]; }

// A number that is no category falls back to entry 0, which buildStrips never builds.
ItemStrip& OutfitPicker::strip(int category) {
  return strips_[isCategory(category) ? static_cast<std::size_t>(category) : 0];
}

void OutfitPicker::setScrollTouch(bool on) {
  for (TabThumbnails& tab : tabs_) tab.view()->setTouchEnabled(on);
  for (int c = 1; c <= kCategoryCount; ++c) strip(c).view()->setTouchEnabled(on);
}

// ---- the tab panel and the camera

void OutfitPicker::MainPenalMove() {
  // The tabs are swapped while the panel is parked out of sight. Touch returns only after both
  // 0.5-second slides and the 1-second roll, about 2 seconds in, so a finger cannot disturb the
  // roll. The callbacks read currentTab_ when they run, so it must be set before this call.
  const float SX = parts_.f.SX, SY = parts_.f.SY;
  node("tabPanel")->runAction(sequence({
      moveTo(kPanelSlide, {SX * 0 - kTabPanelParked, SY * 690}),
      callFunc([this] {
        for (TabThumbnails& tab : tabs_) {
          tab.view()->setTouchEnabled(false);
          tab.view()->setScale(static_cast<int>(tab.tab()) == currentTab_ ? parts_.f.S : 0.f);
        }
        tabOf(currentTab_).view()->setContentOffset({0.f, 0.f});
        playSoundEffect(kPanelSound);
      }),
      moveTo(kPanelSlide, {SX * 0, SY * 690}),
      callFunc([this] {
        TabThumbnails& tab = tabOf(currentTab_);
        tab.view()->setContentOffsetInDuration(tab.firstThumbnailOffset(), static_cast<float>(kRoll));
      }),
      wait(kRoll),
      callFunc([this] { tabOf(currentTab_).view()->setTouchEnabled(true); }),
  }));
}

void OutfitPicker::moveCamera(int category, double seconds) {
  // The camera is really the body node being scaled and moved. The category indexes the arrays
  // unchecked, so it must lie between 0 and kCategoryCount.
  const std::size_t c = static_cast<std::size_t>(category);
  parts_.character->body->runAction(
      spawn({scaleTo(seconds, categoryZoom[c]), moveTo(seconds, categoryFocus[c])}));
}

void OutfitPicker::ThumbEnteryEffect() {
  // The callbacks keep this copy, so touch comes back on the strip it was taken from even if
  // currentCategory_ changes meanwhile.
  const int c = currentCategory_;
  if (!isCategory(c)) return;
  const ScaleFactors& f = parts_.f;
  const float GY = parts_.GY;
  moveCamera(c, kCameraSeconds);
  strip(c).view()->setTouchEnabled(false);
  engine::Node* panel = node("itemPanel");
  panel->setPosition(f.SX * 320, f.SY * 0 - GY - kItemPanelParked);
  panel->runAction(sequence({
      show(),
      callFunc([] { playSoundEffect(kToolSound); }),
      moveTo(kItemPanelRise, {f.SX * 320, f.SY * 0 - GY}),
      callFunc([this, c] {
        // The strips share one panel, so all of them shrink to nothing before the chosen one grows
        // back.
        for (int other = 1; other <= kCategoryCount; ++other) strip(other).view()->setScale(0.f);
        ItemStrip& s = strip(c);
        s.highlight(currentItem_);
        s.view()->runAction(scaleTo(0.1, parts_.f.S));
        s.view()->setContentOffset(s.farEndOffset());
        s.view()->setContentOffsetInDuration({0.f, 0.f}, static_cast<float>(kRoll));
      }),
      wait(kRoll),
      callFunc([this, c] { strip(c).view()->setTouchEnabled(true); }),
  }));
}

void OutfitPicker::leaveTab(int tapped) {
  const ScaleFactors& f = parts_.f;
  const float S = f.S;
  // With no category current, the screen stops passing taps to tapItem, and the thumbnail chosen
  // last can be chosen again, which tapThumbnail would otherwise refuse.
  currentCategory_ = 0;
  node("itemPanel")->runAction(moveTo(kItemPanelDrop, {f.SX * 320, f.SY * 0 - parts_.GY - kItemPanelParked}));
  pressButton(*(*parts_.nodes)["tabTitle" + std::to_string(tapped)], Press::squeezeTo(0.9f * S, 0.1, S).steps, {});
}

void OutfitPicker::switchTab(int tapped) {
  const int next = tapped == 1 ? 2 : 1;
  currentTab_ = next;
  const NodeSet& nodes = *parts_.nodes;
  for (const char* kind : {"tabImage", "tabTitle"}) {
    engine::Node* shown = nodes[std::string(kind) + std::to_string(next)];
    shown->setVisible(true);
    shown->setScale(parts_.f.S);
    engine::Node* left = nodes[std::string(kind) + std::to_string(tapped)];
    left->setVisible(false);
    left->setScale(0.f);
  }
  tabOf(tapped).showNormalLook();
  MainPenalMove();
}

// ---- touches

void OutfitPicker::noteTouch(engine::Vec2 world) {
  touchPoint_ = parts_.screen->convertToNodeSpace(world);
  bodyTouch_ = parts_.character->body->convertToNodeSpace(world);
  faceTouch_ = parts_.character->face->convertToNodeSpace(world);
}

bool OutfitPicker::tapThumbnail(engine::Vec2 world) {
  // A panel still moving or rolling its strip refuses the tap, so ThumbEnteryEffect does not start
  // a second sequence over a running one.
  if (node("itemPanel")->getNumberOfRunningActions() > 0 || !node("tabPanel")->isVisible()) return false;
  TabThumbnails& tab = tabOf(currentTab_);
  const int n = tab.hit(world);
  if (n == 0) return false;
  const int c = categoryForThumbnail(tab.tab(), n);
  // Returning false for the category already open lets the screen go on and try the same touch as
  // an item tap.
  if (c == currentCategory_) return false;

  parts_.touchLock.arm(kThumbnailLock);
  tapSound1();
  currentCategory_ = c;
  // Makes the item worn in this category the one ThumbEnteryEffect highlights. It can be kNotWorn,
  // as for the dress on a new play screen.
  currentItem_ = DressupSetItem[c];
  engine::Node* frame = tab.frame(n);
  frame->runAction(sequence({
      scaleTo(0.1, 0.9f * parts_.f.S),
      callFunc([this, n] {
        tabOf(currentTab_).select(n);
        ThumbEnteryEffect();
      }),
      scaleTo(0.1, parts_.f.S),
  }));
  return true;
}

bool OutfitPicker::tapItem(engine::Vec2 world) {
  if (!node("itemPanel")->isVisible()) return false;
  const int c = currentCategory_;
  ItemStrip& s = strip(c);
  const int i = s.hit(world, currentItem_);
  if (i < 0) return false;

  const float S = parts_.f.S;
  parts_.touchLock.arm(kItemLock);
  tapSound1();
  // Set before the outcome is known, because the coins pop-up shows this item's icon and
  // unlockChosenItem later unlocks it. DressupSetItem changes only if the item is really put on.
  currentItem_ = i;
  engine::Node& frame = *s.frame(i);
  const int price = itemPriceOf(itemPrice, i);
  switch (decideItemTap(i, s.locked(i), price, TotalCoin)) {
    case ItemTapOutcome::StartingItem:
      DressupSetItem[c] = 0;
      squeezeFrame(frame, S, 0.3, [this, c] { putStartingItemOn(c); });
      break;
    case ItemTapOutcome::UnlockByVideo:
      hooks_.askForCoins(true);
      break;
    case ItemTapOutcome::NeedMoreCoins:
      squeezeFrame(frame, S, 0.3, [this] { hooks_.askForCoins(false); });
      break;
    case ItemTapOutcome::Buy:
      chooseItem(c, i, true);
      break;
    case ItemTapOutcome::Wear:
      chooseItem(c, i, false);
      break;
  }
  return true;
}

// ---- putting items on

void OutfitPicker::chooseItem(int c, int i, bool pay) {
  const float S = parts_.f.S;
  ItemStrip& s = strip(c);
  s.highlight(i);
  tabOf(currentTab_).setDone(categoryInfo(c).thumbnail, true);
  // Recorded at the tap, ahead of the animation. For the backdrop this is the only record, since
  // wipeIn changes just the texture and wearWithRules skips the store for that category.
  DressupSetItem[c] = i;
  if (pay) {
    s.hideBadge(i);
    // Must come before the paid hook, which makes the screen redraw its coin label from TotalCoin.
    buyItem(c, i, itemPriceOf(itemPrice, i));
    hooks_.paid();
  }
  engine::Node& frame = *s.frame(i);
  // Leaves early, so a backdrop alone neither reveals the preview button nor completes the look;
  // only a dress or a top completes it.
  if (c == kBackdropCategory) {
    squeezeFrame(frame, S, 0.1, [this, i] { wipeIn(i); });
    return;
  }
  if (c == kDressCategory || c == kTopCategory) lookComplete_ = true;
  node("preview")->setVisible(true);
  if (fliesIn(c)) {
    squeezeFrame(frame, S, 0.3, [this, c, i] { flyIn(c, i); });
  } else {
    squeezeFrame(frame, S, 0.3, [this, c, i] { tryOn(c, i); });
  }
}

void OutfitPicker::unlockChosenItem() {
  // Item 0 is the starting item and is left alone. The -1 set below also fails this test, so a
  // second call without a new tap unlocks nothing.
  if (isItemOf(currentCategory_, currentItem_) && currentItem_ >= 1) {
    strip(currentCategory_).hideBadge(currentItem_);
    unlockItem(currentCategory_, currentItem_);
  }
  // Not worn: the player taps the item again, and no icon is skipped then.
  currentItem_ = -1;
}

void OutfitPicker::redress(int category, int item, const WearResult& result) {
  // The result arrives already worked out, so this only redraws: it runs no rules and stores no
  // outfit.
  applyLayerChanges(*parts_.character, result.layers);
  if (category == kBackdropCategory) parts_.nodes->sprite("bg")->setTexture(backdropImage(item));
  if (category == kDressCategory || category == kTopCategory) lookComplete_ = item != 0;
}

void OutfitPicker::wearWithRules(int category, int item) {
  if (category == kBackdropCategory) {
    parts_.nodes->sprite("bg")->setTexture(backdropImage(item));
    return;
  }
  // Wearing one garment may take off another, so the whole outfit is read, passed through the
  // rules and stored again, not just this category's entry.
  const WearResult result = wearItem(outfitFromGlobals(), category, item);
  storeOutfitInGlobals(result.outfit);
  applyLayerChanges(*parts_.character, result.layers);
}

void OutfitPicker::putStartingItemOn(int c) {
  strip(c).highlight(currentItem_);
  tabOf(currentTab_).setDone(categoryInfo(c).thumbnail, false);
  if (c == kDressCategory || c == kTopCategory) lookComplete_ = false;
  wearWithRules(c, 0);
}

void OutfitPicker::tryOn(int c, int i) {
  auto copy = engine::Sprite::create(dressupItemImage(c, i));
  copy->setPosition(layerPosition[static_cast<std::size_t>(c)]);
  copy->setScale(1.1f);
  // Taken before the move below hands the copy to the body; it stays valid until removeSelf ends
  // the sequence.
  engine::Sprite* raw = copy.get();
  parts_.character->body->addChild(std::move(copy), 1);
  raw->runAction(sequence({
      scaleTo(0.3, 1.f),
      callFunc([this, c, i] { wearWithRules(c, i); }),
      scaleTo(0.0, 0.f),
      callFunc([this, c] {
        particles_.burstFor(c);
        playSoundEffect(kWornSound);
      }),
      removeSelf(),
  }));
}

void OutfitPicker::flyIn(int c, int i) {
  engine::Sprite* layer = parts_.character->layer(c);
  if (!layer) return;
  engine::Node& parent = *layer->getParent();
  auto copy = engine::Sprite::create(dressupItemImage(c, i));
  // The touch goes through world coordinates into the layer's parent, whose scale and place vary
  // with the camera. It is read as the flight starts, about 0.6 seconds after the tap.
  copy->setPosition(parent.convertToNodeSpace(parts_.screen->convertToWorldSpace(touchPoint_)));
  copy->setScale(0.f);
  // Above the screen, below the bursts.
  copy->setGlobalZOrder(1.f);
  engine::Sprite* raw = copy.get();
  parent.addChild(std::move(copy), 1);
  // The hidden copy stays on as the timer: the flight takes 0.3 seconds, then the real layer
  // swells and settles in 0.2 + 0.2 while the copy waits 0.4, so the burst comes at 0.7.
  raw->runAction(sequence({
      spawn({moveTo(0.3, layerPosition[static_cast<std::size_t>(c)]), scaleTo(0.3, 1.f)}),
      hide(),
      callFunc([this, c, i, layer] {
        wearWithRules(c, i);
        layer->runAction(sequence({scaleTo(0.2, 1.1f), scaleTo(0.2, 1.f)}));
      }),
      wait(0.4),
      callFunc([this, c] {
        particles_.burstFor(c);
        playSoundEffect(kWornSound);
      }),
      removeSelf(),
  }));
}

void OutfitPicker::wipeIn(int i) {
  engine::Node* bg = node("bg");
  auto bar = engine::ProgressBar::create(engine::Sprite::create(backdropImage(i)));
  bar->setPosition(bg->getPosition());
  bar->setScale(bg->getScaleX());
  // Fills downwards from the top edge.
  bar->setMidpoint({0.f, 1.f});
  bar->setBarChangeRate({0.f, 1.f});
  bar->setPercentage(0.f);
  engine::ProgressBar* raw = bar.get();
  node("backLayer")->addChild(std::move(bar), 5);
  // Runs on the bar, not on the background, whose own actions serve as the touch lock. The old
  // backdrop stays beneath until the bar is full; then the texture is swapped and the bar removed.
  raw->runAction(sequence({
      progressTo(1.0, 100.f),
      callFunc([this, i] {
        parts_.nodes->sprite("bg")->setTexture(backdropImage(i));
        particles_.burstFor(kBackdropCategory);
        playSoundEffect(kWornSound);
      }),
      removeSelf(),
  }));
}

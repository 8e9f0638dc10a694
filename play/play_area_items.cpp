// Choosing a category on the tab panel and an item on its strip: the locks and the price, the
// payment, and how the item goes onto the girl (try on, fly in, wipe in) with its bursts.
#include <string>

#include "app/game_globals.h"
#include "app/top_bar.h"
#include "app/tap_sound.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "play/garment_rules.h"
#include "play/item_locks.h"
#include "play/outfit_state.h"
#include "play/play_area.h"

namespace {

using namespace engine::act;

// The strip effect starts 0.1 s into the press; the camera arrives at 0.4 s and the item panel at
// 0.3 s, so both motions fit inside this lock.
constexpr double kThumbnailLock = 0.7;
constexpr double kItemLock = 1.1;
constexpr const char* kWornSound = "particle 1.mp3";

// An item frame's press: to 0.9 x S and back, `seconds` each, then `then`.
void squeezeFrame(engine::Node& frame, float S, double seconds, std::function<void()> then) {
  // `then` runs after twice `seconds`: 0.3 gives a 0.6 s delay before the garment moves.
  frame.runAction(sequence({scaleTo(seconds, 0.9f * S), scaleTo(seconds, S), callFunc(std::move(then))}));
}

// These categories fly in from the touch; the other garments, such as 5, 12 and 13, shrink into
// place in tryOn. The backdrop is handled before this test.
bool fliesIn(int c) { return (c >= 6 && c <= 11) || (c >= 14 && c <= 24); }

}  // namespace

// Returns true when the tap starts a change of category. The item panel's sequence includes the
// one-second roll of the strip, so a new choice is refused until that has ended too.
bool PlayArea::tapThumbnail(engine::Vec2 world) {
  if (nodes_["itemPanel"]->getNumberOfRunningActions() > 0 || !nodes_["tabPanel"]->isVisible()) return false;
  TabThumbnails& tab = tabOf(currentTab);
  const int n = tab.hit(world);
  if (n == 0) return false;
  const int c = categoryForThumbnail(tab.tab(), n);
  // Choosing the open category again would replay its entrance. leaveTab sets currentCategory to
  // 0, which lets the same thumbnail be chosen after a tab switch.
  if (c == currentCategory) return false;

  touchLock_.arm(kThumbnailLock);
  tapSound1();
  // Both globals are set before the squeeze, because ThumbEnteryEffect reads them in the callback:
  // the category picks the strip, and the item worn there gets the highlight.
  currentCategory = c;
  currentItem = DressupSetItem[c];
  engine::Node* frame = tab.frame(n);
  frame->runAction(sequence({
      scaleTo(0.1, 0.9f * f_.S),
      callFunc([this, n] {
        tabOf(currentTab).select(n);
        ThumbEnteryEffect();
      }),
      scaleTo(0.1, f_.S),
  }));
  return true;
}

bool PlayArea::tapItem(engine::Vec2 world) {
  if (!nodes_["itemPanel"]->isVisible()) return false;
  const int c = currentCategory;
  ItemStrip& s = strip(c);
  // Item 0 is a real hit, the starting item, so a miss is negative here, whereas a missed
  // thumbnail is 0.
  const int i = s.hit(world, currentItem);
  if (i < 0) return false;

  touchLock_.arm(kItemLock);
  tapSound1();
  // Set even when the item turns out to be locked or too dear: the more-coins pop-up takes its
  // icon from currentItem, and the video reward unlocks that item.
  currentItem = i;
  engine::Node& frame = *s.frame(i);
  const int price = itemPriceOf(itemPrice, i);
  switch (decideItemTap(i, s.locked(i), price, TotalCoin)) {
    case ItemTapOutcome::StartingItem:
      // The choice is recorded at once; the girl changes 0.6 s later, when the squeeze ends.
      DressupSetItem[c] = 0;
      squeezeFrame(frame, f_.S, 0.3, [this, c] { putStartingItemOn(c); });
      break;
    case ItemTapOutcome::UnlockByVideo:
      // Has to be set before infoOpen, which picks the look of the pop-up from it. The same flag
      // later decides whether the video pays an item or coins.
      unlockByVideo = true;
      infoOpen(kMoreCoinsPopup);
      break;
    case ItemTapOutcome::NeedMoreCoins:
      squeezeFrame(frame, f_.S, 0.3, [this] {
        unlockByVideo = false;
        infoOpen(kMoreCoinsPopup);
      });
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

// Highlight, record and payment are done before any animation starts; the callbacks that follow
// change just the picture and the outfit.
void PlayArea::chooseItem(int c, int i, bool pay) {
  ItemStrip& s = strip(c);
  s.highlight(i);
  tabOf(currentTab).setDone(categoryInfo(c).thumbnail, true);
  DressupSetItem[c] = i;
  if (pay) {
    s.hideBadge(i);
    // The coin label is written from TotalCoin, so showCoins comes after the purchase.
    buyItem(c, i, itemPriceOf(itemPrice, i));
    showCoins();
  }
  engine::Node& frame = *s.frame(i);
  // A backdrop leaves here, so it neither reveals the preview button nor counts towards
  // lookComplete.
  if (c == kBackdropCategory) {
    squeezeFrame(frame, f_.S, 0.1, [this, i] { wipeIn(i); });
    return;
  }
  if (c == kDressCategory || c == kTopCategory) lookComplete = true;
  nodes_["preview"]->setVisible(true);
  if (fliesIn(c)) {
    squeezeFrame(frame, f_.S, 0.3, [this, c, i] { flyIn(c, i); });
  } else {
    squeezeFrame(frame, f_.S, 0.3, [this, c, i] { tryOn(c, i); });
  }
}

void PlayArea::showCoins() { nodes_.label(kTopBarCoins)->setString(std::to_string(TotalCoin)); }

engine::Sprite* PlayArea::layerOf(int category) const { return character_.layer(category); }

void PlayArea::wearWithRules(int category, int item) {
  if (category == kBackdropCategory) {
    nodes_.sprite("bg")->setTexture(backdropImage(item));
    return;
  }
  // One garment can change other layers, so the whole outfit is read, run through the rules and
  // stored, and then the resulting layer changes are drawn.
  const WearResult result = wearItem(outfitFromGlobals(), category, item);
  storeOutfitInGlobals(result.outfit);
  applyLayerChanges(character_, result.layers);
}

void PlayArea::putStartingItemOn(int c) {
  strip(c).highlight(currentItem);
  tabOf(currentTab).setDone(categoryInfo(c).thumbnail, false);
  if (c == kDressCategory || c == kTopCategory) lookComplete = false;
  wearWithRules(c, 0);
}

void PlayArea::tryOn(int c, int i) {
  auto copy = engine::Sprite::create(dressupItemImage(c, i));
  copy->setPosition(layerPosition[static_cast<std::size_t>(c)]);
  copy->setScale(1.1f);
  engine::Sprite* raw = copy.get();
  // As a child of the body, the copy shares the layer coordinates and follows the camera's scaling
  // and movement.
  character_.body->addChild(std::move(copy), 1);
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

void PlayArea::flyIn(int c, int i) {
  engine::Sprite* layer = layerOf(c);
  // Without a layer there is no parent to give the flight its coordinates, so nothing is flown or
  // worn.
  if (!layer) return;
  engine::Node& parent = *layer->getParent();
  auto copy = engine::Sprite::create(dressupItemImage(c, i));
  // The touch is converted to world space and then into the layer's parent, the space in which the
  // copy's position is read.
  copy->setPosition(parent.convertToNodeSpace(convertToWorldSpace(touchPoint_)));
  copy->setScale(0.f);
  // Above the screen, below the bursts.
  copy->setGlobalZOrder(1.f);
  engine::Sprite* raw = copy.get();
  parent.addChild(std::move(copy), 1);
  // The copy lands at 0.3 s and hides as the real layer takes over. The 0.4 s wait matches that
  // layer's 0.2 + 0.2 s pulse, so burst and sound come when it settles.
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

// The old backdrop stays under the growing bar. bg takes the new texture once the bar is full, and
// the bar goes after that, so no gap shows.
void PlayArea::wipeIn(int i) {
  engine::Node* bg = nodes_["bg"];
  auto bar = engine::ProgressBar::create(engine::Sprite::create(backdropImage(i)));
  bar->setPosition(bg->getPosition());
  bar->setScale(bg->getScaleX());
  // Fills downwards from the top edge.
  bar->setMidpoint({0.f, 1.f});
  // A horizontal rate of 0 keeps the bar at full width while its height grows.
  bar->setBarChangeRate({0.f, 1.f});
  bar->setPercentage(0.f);
  engine::ProgressBar* raw = bar.get();
  nodes_["backLayer"]->addChild(std::move(bar), 5);
  raw->runAction(sequence({
      progressTo(1.0, 100.f),
      callFunc([this, i] {
        nodes_.sprite("bg")->setTexture(backdropImage(i));
        particles_.burstFor(kBackdropCategory);
        playSoundEffect(kWornSound);
      }),
      removeSelf(),
  }));
}

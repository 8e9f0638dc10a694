// Choosing items on the play screen: the locks and the coins, the complete look, the garment
// rules on the girl, and the try-on, fly-in and wipe-in with their bursts and sound.
#include <gtest/gtest.h>

#include <set>

#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "tests/play/play_area_fixture.h"

namespace {

// Adds coin, badge and particle access to the play screen fixture. The helpers that read nodes
// need the screen open, since they use the nodes they find without a null check.
class PlayAreaItems : public PlayAreaTest {
 protected:
  // Writes the global and the saved value together. The purchase test compares both after the tap,
  // so both must start from the same amount.
  void setCoins(int coins) {
    TotalCoin = coins;
    store().setInt("TotalCoin", coins);
  }
  std::string coinLabel() { return dynamic_cast<engine::Label&>(*node("coinLabel")).getString(); }
  // Strips lie in the panel in category order, so category 1 is child 0, while items start at 0
  // and index their frame directly. In a frame, child 0 is the icon and child 1 the badge.
  engine::Sprite* badge(int category, int item) {
    auto* strip = dynamic_cast<engine::ScrollView*>(
        node("itemPanel")->getChildren()[static_cast<std::size_t>(category - 1)].get());
    engine::Node* frame = strip->getContainer()->getChildren()[static_cast<std::size_t>(item)].get();
    return dynamic_cast<engine::Sprite*>(frame->getChildren()[1].get());
  }
  // The back layer's particle systems by number.
  std::vector<engine::ParticleSystem*> particles() {
    // A system's place in this list is its number only while the layer holds them in creation
    // order; other children are skipped and do not shift the count.
    std::vector<engine::ParticleSystem*> systems;
    for (const auto& child : node("backLayer")->getChildren()) {
      if (auto* fx = dynamic_cast<engine::ParticleSystem*>(child.get())) systems.push_back(fx);
    }
    return systems;
  }
  // Taps the picture shown while the dress-up tab is active, then waits out the switch. A failed
  // assertion here leaves only this helper; the calling test goes on.
  void toMakeUpTab() {
    ASSERT_TRUE(tapImage("PlayThumb_1.png"));
    stepSeconds(3.2);
  }
};

// One tap on an item of category 1 and what it must leave behind. unlockMode is compared only in
// rows where popup is true.
struct BuyCase {
  const char* what;
  bool lockManage;
  int item;
  int coins;
  bool worn;
  int coinsAfter;
  bool popup;
  bool unlockMode;
};

TEST_F(PlayAreaItems, LocksAndCoinsDecideWhatATapDoes) {
  // Odd items are not sold for coins: item 7 leaves all 5000 untouched and offers the video. Even
  // items have a price: 1100 coins buy item 24 and leave 0, while 1099 buy nothing and bring up
  // the plain coin offer.
  const BuyCase cases[] = {
      {"locked odd item, rich", true, 7, 5000, false, 5000, true, true},
      {"locked odd item, broke", true, 7, 0, false, 0, true, true},
      {"locked 24, exactly its price", true, 24, 1100, true, 0, false, false},
      {"locked 24, one coin short", true, 24, 1099, false, 1099, true, false},
      {"unlocked item, no coins", true, 3, 0, true, 0, false, false},
      {"no video loaded: nothing locked", false, 24, 0, true, 0, false, false},
  };
  // Lock switch, coins and unlock key are set again before each opening, because the badges are
  // fixed when the screen is built and an earlier row may have bought the same item, as the two
  // rows for item 24 show.
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.what);
    LockManage = c.lockManage;
    setCoins(c.coins);
    // As seeded: items 1 to 5 unlocked.
    store().setBool("DressupCoin_1_" + std::to_string(c.item), c.item <= 5);
    openBattle();
    // Holds the saved key, where true means already unlocked, as for item 3.
    const bool lockedBefore = store().getBool("DressupCoin_1_" + std::to_string(c.item));
    wear(1, c.item);
    EXPECT_EQ(DressupSetItem[1], c.worn ? c.item : -1);
    EXPECT_EQ(visibleImages("DressupItem_1_" + std::to_string(c.item) + ".png").size(), c.worn ? 1u : 0u);
    EXPECT_EQ(TotalCoin, c.coinsAfter);
    EXPECT_EQ(store().getInt("TotalCoin"), c.coinsAfter);
    EXPECT_EQ(coinLabel(), std::to_string(c.coinsAfter));
    EXPECT_EQ(fields()["moreCoinsShown"], c.popup);
    if (c.popup) {
      EXPECT_EQ(fields()["unlockByVideo"], c.unlockMode);
    }
    // A purchase needs the locks on and a key that was false. Item 24 with 1100 coins counts as
    // bought, so its key turns true and its badge goes; with the locks off it is worn too, but its
    // key stays false.
    const bool bought = c.worn && c.lockManage && !lockedBefore && c.item > 5;
    EXPECT_EQ(store().getBool("DressupCoin_1_" + std::to_string(c.item)), lockedBefore || bought);
    EXPECT_EQ(badge(1, c.item)->isVisible(), c.lockManage && !lockedBefore && !bought);
    EXPECT_EQ(fields()["lookComplete"], c.worn);
  }
}

TEST_F(PlayAreaItems, TheMoreCoinsPopupShowsTheItemToUnlockOrThePlainOffer) {
  LockManage = true;
  setCoins(0);
  openBattle();
  wear(1, 9);
  EXPECT_EQ(fields()["moreCoinsShown"], true);
  EXPECT_EQ(sprite("coins.bg")->getFileName(), "MoreCoinPopup_1.png");
  EXPECT_EQ(sprite("coins.item")->getFileName(), "PlayAreaSubThumb_1_9.png");
  EXPECT_TRUE(node("coins.item")->isVisible());
  EXPECT_TRUE(node("coins.rays")->isVisible());
  EXPECT_EQ(node("coins.watch")->getPosition(), (engine::Vec2{320, 365}));
  EXPECT_EQ(node("coins.close")->getPosition(), (engine::Vec2{560, 803}));
  // wear() has waited 1.6 s since the tap, which falls between the start of the growth at 1.5 s
  // and its end at 1.8 s. The next 0.3 s make it 1.9 s.
  EXPECT_LT(scaleOf("coins.close"), 1.f) << "growing in from 1.5 s after the opening";
  stepSeconds(0.3);
  EXPECT_FLOAT_EQ(scaleOf("coins.close"), 1.f) << "revealed 1.8 s after opening";
  ASSERT_TRUE(tapImage("BtnClose.png"));
  stepSeconds(0.2 + 0.35);
  EXPECT_EQ(fields()["moreCoinsShown"], false);
  stepSeconds(1.5);
  // The coin button opens the same nodes in the plain look, so whatever the unlock look changed
  // must be set back: the picture, the item, the rays and both button positions.
  ASSERT_TRUE(tapImage("Coin_PanleAddBtn.png"));
  stepSeconds(0.25);
  EXPECT_EQ(fields()["moreCoinsShown"], true);
  EXPECT_EQ(fields()["unlockByVideo"], false);
  EXPECT_EQ(sprite("coins.bg")->getFileName(), "MoreCoinPopup.png");
  EXPECT_FALSE(node("coins.item")->isVisible());
  EXPECT_FALSE(node("coins.rays")->isVisible());
  EXPECT_EQ(node("coins.watch")->getPosition(), (engine::Vec2{320, 385}));
  EXPECT_EQ(node("coins.close")->getPosition(), (engine::Vec2{563, 780}));
  EXPECT_EQ(scaleOf("coins.close"), 0.f) << "hidden again at every opening";
  // While it is open, touches that miss its buttons do nothing: no thumbnail answers.
  stepSeconds(2.0);
  // True here says only that the thumbnail was found and tapped; the unchanged category below
  // shows that the tap had no effect.
  EXPECT_TRUE(tapThumbnail(2));
  stepSeconds(0.1);
  EXPECT_EQ(fields()["currentCategory"], 1);
}

TEST_F(PlayAreaItems, TheLookIsCompleteWithADressOrATopOtherThanItemZero) {
  // The steps share one screen, so their order matters. The last one ends the look although 4/1
  // and 5/2 were put on just before: pieces from those categories do not complete it.
  const struct {
    int category;
    int item;
    bool complete;
  } steps[] = {{1, 3, true}, {1, 0, false}, {2, 5, true}, {3, 2, true}, {2, 0, false},
               {1, 4, true}, {4, 1, true},  {5, 2, true}, {2, 0, false}};
  openBattle();
  for (const auto& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.category << "/" << s.item);
    wear(s.category, s.item);
    EXPECT_EQ(fields()["lookComplete"], s.complete);
    EXPECT_EQ(DressupSetItem[s.category], s.item);
  }
}

TEST_F(PlayAreaItems, TheWornItemIsSkippedAndItemZeroPutsTheStartingPieceBack) {
  openBattle();
  wear(5, 4);
  const std::string thumb = thumbnailPicture(OutfitTab::DressUp, 5, 1);
  clearSounds();
  EXPECT_TRUE(tapItem(5, 4));
  EXPECT_TRUE(effects().empty()) << "the highlighted item does not answer";
  EXPECT_FALSE(visibleImages("PenalThumbColor_0.png").empty()) << "done mark on the thumbnail";
  EXPECT_TRUE(tapItem(5, 0));
  // Checked before any wait: the choice is stored at the tap, while the picture is looked for only
  // after 0.65 s.
  EXPECT_EQ(fields()["currentItem"], 0);
  EXPECT_EQ(DressupSetItem[5], 0);
  stepSeconds(0.65);
  EXPECT_EQ(visibleImages("DressupItem_5_0.png").size(), 1u);
  EXPECT_TRUE(visibleImages("PenalThumbColor_0.png").empty()) << "done mark gone";
  const auto sounds = effects();
  ASSERT_EQ(sounds.size(), 1u) << "item 0 goes on without particles or their sound";
  EXPECT_EQ(sounds[0].rfind("TapSFX", 0), 0u);
}

TEST_F(PlayAreaItems, GarmentsExcludeEachOtherOnTheGirl) {
  openBattle();
  wear(1, 3);
  EXPECT_TRUE(DressBool);
  EXPECT_TRUE(visibleImages("DressupItem_2_0.png").empty()) << "the dress hides the top";
  EXPECT_TRUE(visibleImages("DressupItem_4_0.png").empty()) << "and the skirt";
  // Category 3 replaces both the dress and the skirt, so slots 1 and 4 drop to -1, and the top
  // hidden by the dress must show again.
  wear(3, 2);
  EXPECT_FALSE(DressBool);
  EXPECT_TRUE(TsirtBool);
  EXPECT_TRUE(JinsBool);
  EXPECT_FALSE(Scartbool);
  EXPECT_EQ(DressupSetItem[1], -1);
  EXPECT_EQ(DressupSetItem[4], -1);
  EXPECT_TRUE(visibleImages("DressupItem_1_3.png").empty());
  EXPECT_EQ(visibleImages("DressupItem_2_0.png").size(), 1u) << "the top comes back as it was";
  EXPECT_EQ(visibleImages("DressupItem_3_2.png").size(), 1u);
}

// One item put on: when its bursts start, which systems run at that moment, and where a spare
// system must have been placed. movedTo is ignored when moved is -1.
struct ShowCase {
  int category;
  int item;
  double seconds;  // from the tap to the bursts
  std::set<int> bursts;
  int moved;  // a spare system moved first, or -1
  engine::Vec2 movedTo;
};

TEST_F(PlayAreaItems, ItemsGoOnWithTheirAnimationBurstsAndSound) {
  const ShowCase cases[] = {
      {5, 2, 0.9, {5}, -1, {}},              // try on: press 0.6 s, then 0.3 s
      {13, 2, 0.9, {13}, -1, {}},
      {8, 2, 1.3, {8, 26}, -1, {}},          // fly in: press 0.6, flight 0.3, bounce 0.4
      {12, 3, 1.2, {12}, -1, {}},            // wipe in: press 0.2, fill 1.0
      {15, 1, 1.3, {15, 0}, 0, {448, 600}},
      {18, 1, 1.3, {18, 0}, 0, {437, 747}},
      {21, 2, 1.3, {21, 25}, 25, {493, 627}},
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.category);
    // Opening the screen anew for each row keeps bursts and choices of the row before out of the
    // result.
    openBattle();
    if (c.category > 12) toMakeUpTab();
    chooseCategory(c.category);
    clearSounds();
    ASSERT_TRUE(tapItem(c.category, c.item));
    int frames = 0;
    bool sounded = false;
    // Steps frame by frame until the burst sound, which marks the moment to measure. effects()
    // empties the event list at each call, so a sound is seen once. The limit of 150 frames, 2.5
    // s, ends the loop if it never comes.
    while (!sounded && frames < 150) {
      stepFrame();
      ++frames;
      sounded = contains(effects(), "particle 1.mp3");
      // Frame 30 is 0.5 s after the tap: 0.2 s of press and 0.3 s of the 1.0 s fill, so the
      // percentage lies strictly between 0 and 100.
      if (c.category == 12 && frames == 30) {
        // Halfway through the wipe the new backdrop fills from the top.
        bool wiping = false;
        for (const auto& child : node("backLayer")->getChildren()) {
          if (auto* bar = dynamic_cast<engine::ProgressBar*>(child.get())) {
            wiping = bar->getLocalZOrder() == 5 && bar->getPercentage() > 0.f && bar->getPercentage() < 100.f &&
                     bar->getMidpoint() == engine::Vec2{0, 1} && bar->getBarChangeRate() == engine::Vec2{0, 1};
          }
        }
        EXPECT_TRUE(wiping);
      }
      // Frame 48 is 0.8 s, inside the flight from 0.6 to 0.9 s. The limit of 1.0 s leaves out the
      // try-on rows, which have no flight.
      if (frames == 48 && c.category != 12 && c.seconds > 1.0) {
        // In flight: a copy of the item above the screen, on the layer's parent.
        bool flying = false;
        for (engine::Node* n : visibleImages(dressupItemImage(c.category, c.item))) {
          flying = flying || n->getGlobalZOrder() == 1.f;
        }
        EXPECT_TRUE(flying);
      }
    }
    ASSERT_TRUE(sounded);
    // 1.3 s is 78 frames; three frames either way are accepted.
    EXPECT_NEAR(frames / 60.0, c.seconds, 3.0 / 60.0);
    const auto systems = particles();
    std::set<int> active;
    for (std::size_t n = 0; n < systems.size(); ++n) {
      if (systems[n]->isActive()) active.insert(static_cast<int>(n));
    }
    EXPECT_EQ(active, c.bursts);
    // Categories 15 and 18 share system 0 at different places, so its position must be set for the
    // item at hand.
    if (c.moved >= 0) {
      EXPECT_EQ(systems[static_cast<std::size_t>(c.moved)]->getPosition(), c.movedTo);
    }
    // A backdrop changes the picture of the existing background sprite instead of showing an item
    // picture on the girl.
    if (c.category == 12) {
      EXPECT_EQ(sprite("bg")->getFileName(), "PlayAreaBg_3.png");
    } else {
      EXPECT_EQ(visibleImages(dressupItemImage(c.category, c.item)).size(), 1u) << "the copy is gone";
    }
    EXPECT_EQ(DressupSetItem[c.category], c.item);
  }
}

}  // namespace

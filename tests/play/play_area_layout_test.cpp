// The play screen as it is built: its nodes where the layout tables put them, the layers in
// their order, the particle systems, the tab scroll views and item strips, the lock badges, and
// what the screen asks of the analytics, the SDK and the music when it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/label.h"
#include "engine/particle_system.h"
#include "play/outfit_catalog.h"
#include "play/play_particles.h"
#include "tests/play/play_area_fixture.h"

namespace {

// Searches a screen that is built but not running (its opening has not moved anything).
engine::Node* findIn(engine::Node& root, const std::string& name) {
  // Searches depth first, the root included, and returns the first match, or null when no node has
  // the name. Two nodes of one name would hide the later one.
  if (root.getName() == name) return &root;
  for (const auto& child : root.getChildren()) {
    if (engine::Node* hit = findIn(*child, name)) return hit;
  }
  return nullptr;
}

// The scroll views directly under `parent`, in the order they were built.
std::vector<engine::ScrollView*> scrollViewsIn(engine::Node& parent) {
  // Looks at direct children only and keeps their order, so callers can use the index: strip 0 is
  // category 1, tab view 0 is the dress-up tab.
  std::vector<engine::ScrollView*> views;
  for (const auto& child : parent.getChildren()) {
    if (auto* v = dynamic_cast<engine::ScrollView*>(child.get())) views.push_back(v);
  }
  return views;
}

// What one named node must look like right after building. The position is relative to the parent,
// and a null parent stands for the scene itself.
struct NodeCase {
  const char* name;
  const char* image;
  const char* parent;
  engine::Vec2 position;
  float scale;
  bool visible;
};

// Builds the play screen without running it, so the nodes can be checked before the opening moves
// them.
class PlayAreaLayout : public PlayAreaTest {
 protected:
  // The mode is set before the screen is created. The caller must keep the returned pointer for as
  // long as it uses nodes found in the scene.
  engine::ScenePtr build(bool battle) {
    Playsingal = !battle;
    auto scene = createScreen("PlayArea");
    EXPECT_NE(scene, nullptr);
    return scene;
  }
};

TEST_F(PlayAreaLayout, EveryTableNodeHasItsImageParentPlaceScaleAndVisibility) {
  // Sliding panels start away from their final place by the offset written in the sum: topPanel at
  // 1098 + 1000 = 2098 later comes down to 1098, and tabSwitch at 25 - 1000 = -975 comes in to 25.
  // Scale 0 marks nodes that grow in later. The shade hangs on the scene and not on a layer, so
  // its y includes the layer offset: 568 + 125.3333 = 693.3333.
  const NodeCase cases[] = {
      {"bg", "PlayAreaBg_1.png", "backLayer", {320, 568}, 1, true},
      {"downPanel", "PlayareaDownPenal.png", "backLayer", {320, 5 - 500}, 1, true},
      {"downBack", "DownBackBtn.png", "downPanel", {275, 165}, 1, true},
      {"submit", "SubmitLookBtn.png", "downPanel", {440, 218}, 1, true},
      {"topPanel", "PlayareaUpPenal.png", "topLayer", {320, 1098 + 1000}, 1, true},
      {"back", "PlayBackBtn.png", "topPanel", {35, 30}, 1, true},
      {"info", "InfoBtn.png", "topPanel", {90, 30}, 1, true},
      {"coinPanel", "Coin_Panle.png", "topPanel", {527, 30}, 1, true},
      {"coinButton", "Coin_PanleAddBtn.png", "coinPanel", {137, 23}, 1, true},
      {"timerPanel", "Timing_Panle.png", "topPanel", {370, 30}, 1, false},
      {"preview", "Preview_Button.png", "topPanel", {205, 30}, 1, true},
      {"tabPanel", "PlayAreaThumbPenal.png", "thumbLayer", {-1000, 690}, 1, true},
      {"tabScrollFrame", "PlayAreaScrollPenalThumb.png", "tabPanel", {181, 256}, 1, true},
      {"tabSwitch", "PlayAreaMainThumbPenal.png", "thumbLayer", {25 - 1000, 367}, 1, true},
      {"tabImage1", "PlayThumb_1.png", "tabSwitch", {200, 70}, 1, true},
      {"tabImage2", "PlayThumb_2.png", "tabSwitch", {200, 70}, 1, false},
      {"tabTitle1", "PlayThumbTitle_1.png", "tabSwitch", {200, -25}, 1, true},
      {"tabTitle2", "PlayThumbTitle_2.png", "tabSwitch", {200, -25}, 1, false},
      {"opponentPanel", "Opposite_Penal.png", "thumbLayer", {570, GY + 975}, 0, true},
      {"opponentAvatar", "GameAvatar_3.png", "opponentPanel", {40, 95}, 0.3f, true},
      {"opponentProgress", "Opposite_Time_Progress_1.png", "opponentPanel", {39, 31}, 1, true},
      {"opponentDone", "Opposite_Time_Done.png", "opponentPanel", {39, 31}, 0, true},
      {"itemPanel", "PlayAreaSubPenal.png", "itemLayer", {320, -GY - 800}, 1, true},
      {"shade", "Transprant_Image.png", nullptr, {320, 693.3333f}, 0, true},
      {"bottomStrip", "DDBlack_Part.png", nullptr, {320, 0}, 1, true},
      {"info.bg", "InfoPopup.png", "infoPopup", {320, 568}, 1, true},
      {"info.close", "InfoCloseBtn.png", "infoPopup", {320, 250}, 0, true},
      {"coins.bg", "MoreCoinPopup.png", "coinsPopup", {320, 568}, 1, true},
      {"coins.rays", "ScoreRoundAnimation.png", "coinsPopup", {327, 510}, 0.8f, false},
      {"coins.item", "PlayAreaSubThumb_1_1.png", "coinsPopup", {327, 510}, 1, false},
      {"coins.itemFrame", "PlayareaSubPanelIcon.png", "coins.item", {}, 1, true},
      {"coins.watch", "TimeUPPopupWatchVideoBtn.png", "coinsPopup", {320, 385}, 1, true},
      {"coins.close", "BtnClose.png", "coinsPopup", {563, 780}, 0, true},
      {"timeUp.bg", "TimeUPPopup.png", "timeUpPopup", {320, 568}, 1, true},
      {"timeUp.watch", "TimeUPPopupWatchVideoBtn.png", "timeUpPopup", {215, 408}, 0.6f, true},
      {"timeUp.submit", "TimeUPPopupSubmitBtn.png", "timeUpPopup", {445, 408}, 0, true},
      {"takeTime.bg", "TackTimePopup.png", "takeTimePopup", {320, 568}, 1, true},
      {"takeTime.button", "TackTimePopupBtn.png", "takeTimePopup", {320, 435}, 0, true},
      {"notComplete.bg", "DressNotComplatePopup.png", "notCompletePopup", {320, 568}, 1, true},
      {"notComplete.button", "DressNotComplatePopupBtn.png", "notCompletePopup", {320, 440}, 1, true},
      {"busy.bg", "OpPoDP_Popup.png", "busyPopup", {320, 260}, 1, true},
      {"busy.restyle", "OpPoDP_Popup_Restyle.png", "busyPopup", {200, 125}, 1, true},
      {"busy.submit", "OpPoDP_Popup_Submit_Anyway.png", "busyPopup", {440, 125}, 1, true},
  };
  // Must be set before building and agree with the opponentAvatar row, which expects
  // GameAvatar_3.png.
  OppositeBattleAvatar = 3;
  auto scene = build(true);
  for (const NodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* node = dynamic_cast<engine::Sprite*>(findIn(*scene, c.name));
    // Fatal, because the checks below use the node; a missing or renamed node ends the whole test
    // at its row.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getFileName(), c.image);
    EXPECT_TRUE(node->hasImage());
    const engine::Node* parent = node->getParent();
    if (c.parent) {
      EXPECT_EQ(parent->getName(), c.parent);
    } else {
      EXPECT_EQ(parent, scene.get());
    }
    // This frame is centred on the item picture, so its place follows from the parent's size and
    // the empty position in its row is not read. Order -1 puts it behind the picture.
    if (std::string(c.name) == "coins.itemFrame") {
      const engine::Size s = parent->getContentSize();
      EXPECT_EQ(node->getPosition(), (engine::Vec2{s.width / 2, s.height / 2}));
      EXPECT_EQ(node->getLocalZOrder(), -1);
    } else {
      // Compared with a tolerance because some positions contain GY, a rounded fraction.
      EXPECT_NEAR(node->getPositionX(), c.position.x, 1e-3);
      EXPECT_NEAR(node->getPositionY(), c.position.y, 1e-3);
    }
    EXPECT_FLOAT_EQ(node->getScaleX(), c.scale);
    EXPECT_EQ(node->isVisible(), c.visible);
  }
  // Anchored at its top edge with y = 0, the strip hangs just below the scene's origin.
  EXPECT_EQ(findIn(*scene, "bottomStrip")->getAnchorPoint(), (engine::Vec2{0.5f, 1.f}));
  EXPECT_EQ(findIn(*scene, "bottomStrip")->getLocalZOrder(), 10);
  EXPECT_EQ(findIn(*scene, "busy.restyle")->getOpacity(), 254);
  EXPECT_EQ(findIn(*scene, "busy.submit")->getOpacity(), 254);
  // The ring turns on the progress image's centre.
  engine::Node* ring = findIn(*scene, "opponentRing");
  const engine::Size p = ring->getParent()->getContentSize();
  EXPECT_EQ(ring->getPosition(), (engine::Vec2{p.width / 2, p.height / 2}));
}

TEST_F(PlayAreaLayout, LabelsShowTheCoinsAndTheWholeBattleTime) {
  // Set before building, since the label is read with no frame stepped in between.
  TotalCoin = 735;
  auto scene = build(true);
  auto* coins = dynamic_cast<engine::Label*>(findIn(*scene, "coinLabel"));
  auto* timer = dynamic_cast<engine::Label*>(findIn(*scene, "timerLabel"));
  ASSERT_TRUE(coins && timer);
  EXPECT_EQ(coins->getString(), "735");
  // The 120 seconds of a battle as minutes and seconds; the leading space is part of the text.
  EXPECT_EQ(timer->getString(), " 02:00");
  EXPECT_EQ(coins->getFontFile(), "FRAHV.TTF");
  EXPECT_EQ(coins->getFontSize(), 22.f);
  EXPECT_EQ(timer->getFontSize(), 25.f);
  EXPECT_TRUE(coins->isBold() && timer->isBold());
  EXPECT_EQ(timer->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
}

TEST_F(PlayAreaLayout, LayersAndPopupsStackInTheirOrder) {
  auto scene = build(true);
  std::vector<std::string> names;
  // Takes the children in sorted order, not in the order they were added. The whole list is
  // compared, so a node added directly to the scene must be entered below as well. The busy pop-up
  // is the one pop-up that lies under the bottom strip.
  for (engine::Node* child : scene->sortedChildren()) names.push_back(child->getName());
  const std::vector<std::string> expected = {
      "backLayer", "characterLayer", "topLayer", "thumbLayer", "itemLayer", "shade", "busyPopup",
      "bottomStrip", "infoPopup", "coinsPopup", "timeUpPopup", "takeTimePopup", "notCompletePopup"};
  EXPECT_EQ(names, expected);
  for (const char* layer : {"backLayer", "characterLayer", "topLayer", "thumbLayer", "itemLayer"}) {
    EXPECT_EQ(findIn(*scene, layer)->getScaleX(), 1.f) << layer;
  }
  // Pop-ups exist from the start and are closed by scale 0, not by being absent or invisible.
  for (const char* popup : {"infoPopup", "coinsPopup", "timeUpPopup", "takeTimePopup", "notCompletePopup", "busyPopup"}) {
    EXPECT_EQ(findIn(*scene, popup)->getScaleX(), 0.f) << popup << " starts closed";
  }
  // Unscaled, every layer's lower-left corner is at (GX, GY).
  const engine::Vec2 corner = findIn(*scene, "itemLayer")->convertToWorldSpace({0, 0});
  EXPECT_NEAR(corner.x, 0.f, 1e-3);
  EXPECT_NEAR(corner.y, GY, 1e-3);
}

TEST_F(PlayAreaLayout, TwentySevenParticleSystemsStoppedOverTheScreenButTheBackdropsGlitter) {
  auto scene = build(true);
  engine::Node* back = findIn(*scene, "backLayer");
  std::vector<engine::ParticleSystem*> systems;
  for (const auto& child : back->getChildren()) {
    if (auto* fx = dynamic_cast<engine::ParticleSystem*>(child.get())) systems.push_back(fx);
  }
  // Fatal, because the row numbers below are used as indexes into this list.
  ASSERT_EQ(systems.size(), 27u);
  for (const ParticleRow& row : playParticleRows()) {
    SCOPED_TRACE(row.number);
    engine::ParticleSystem* fx = systems[static_cast<std::size_t>(row.number)];
    EXPECT_EQ(fx->getFileName(), row.file);
    EXPECT_TRUE(fx->isLoaded());
    EXPECT_FALSE(fx->isActive());
    EXPECT_EQ(fx->getLocalZOrder(), 10);
    EXPECT_EQ(fx->getPosition(), row.position);
    // Systems 25 and 26, the last two, are drawn smaller than the rest.
    EXPECT_FLOAT_EQ(fx->getScaleX(), row.number >= 25 ? 0.8f : 1.f);
    // Global order 2 lifts the bursts above the flying item copy, which has order 1. System 12,
    // the backdrop's, stays at 0 and so keeps its place within the normal drawing order.
    EXPECT_EQ(fx->getGlobalZOrder(), row.number == 12 ? 0.f : 2.f);
  }
  // The loop takes its expectations from the table itself, so two file names are written out here
  // to check the table too.
  EXPECT_EQ(playParticleRows()[22].file, "DressupPartical_10.plist");
  EXPECT_EQ(playParticleRows()[13].file, "Makeup_Paritcal_4.plist");
}

TEST_F(PlayAreaLayout, TabViewsHoldTwelveThumbnailsWithTheTwelfthLowest) {
  auto scene = build(true);
  engine::Node* frame = findIn(*scene, "tabScrollFrame");
  const std::vector<engine::ScrollView*> views = scrollViewsIn(*frame);
  ASSERT_EQ(views.size(), 2u);
  // Both tab views are built at once and have the same size; the one not shown is scaled to 0.
  for (std::size_t t = 0; t < 2; ++t) {
    engine::ScrollView& view = *views[t];
    const OutfitTab tab = t == 0 ? OutfitTab::DressUp : OutfitTab::MakeUp;
    EXPECT_EQ(view.getViewSize(), frame->getContentSize());
    EXPECT_EQ(view.getDirection(), engine::ScrollDirection::Vertical);
    EXPECT_EQ(view.getScaleX(), t == 0 ? 1.f : 0.f);
    EXPECT_EQ(view.getContentOffset(), (engine::Vec2{0, 0}));
    const auto& thumbs = view.getContainer()->getChildren();
    ASSERT_EQ(thumbs.size(), 12u);
    // Built from 12 down to 1, each 7 units above the last, from 40 up.
    float z = 40.f;
    // Child 0 is thumbnail 12 and child 11 is thumbnail 1. z is the lower edge of the current
    // frame: with a height of 100 the first centre lies at 40 + 50 = 90 and the next frame starts
    // at 40 + 100 + 7 = 147.
    for (std::size_t k = 0; k < 12; ++k) {
      const int n = 12 - static_cast<int>(k);
      auto* f = dynamic_cast<engine::Sprite*>(thumbs[k].get());
      ASSERT_NE(f, nullptr);
      const float h = f->getContentSize().height;
      EXPECT_EQ(f->getFileName(), "PenalThumbColor_1.png");
      EXPECT_EQ(f->getPosition(), (engine::Vec2{frame->getContentSize().width / 2, z + h / 2}));
      // Child order inside a frame is fixed: the picture first, then the done mark, which stays
      // hidden until an item is worn.
      auto* picture = dynamic_cast<engine::Sprite*>(f->getChildren()[0].get());
      auto* done = dynamic_cast<engine::Sprite*>(f->getChildren()[1].get());
      EXPECT_EQ(picture->getFileName(), thumbnailPicture(tab, n, 2));
      EXPECT_TRUE(picture->hasImage());
      EXPECT_EQ(done->getFileName(), "PenalThumbColor_0.png");
      EXPECT_FALSE(done->isVisible());
      z += h + 7.f;
    }
    // After the loop z still includes the gap above the top thumbnail, and the container height
    // must include it too.
    EXPECT_EQ(view.getContainerSize().height, z);
  }
}

TEST_F(PlayAreaLayout, ItemStripsHoldEveryItemAndOpenAtTheirFarEnd) {
  auto scene = build(true);
  engine::Node* panel = findIn(*scene, "itemPanel");
  const std::vector<engine::ScrollView*> strips = scrollViewsIn(*panel);
  ASSERT_EQ(strips.size(), 24u);
  for (int c = 1; c <= kCategoryCount; ++c) {
    SCOPED_TRACE(c);
    engine::ScrollView& strip = *strips[static_cast<std::size_t>(c - 1)];
    const auto& frames = strip.getContainer()->getChildren();
    // One frame more than the count, because item 0 has a frame as well.
    ASSERT_EQ(static_cast<int>(frames.size()), categoryItemCount(c) + 1);
    EXPECT_EQ(strip.getViewSize(), panel->getContentSize());
    EXPECT_EQ(strip.getDirection(), engine::ScrollDirection::Horizontal);
    EXPECT_EQ(strip.getScaleX(), c == 1 ? 1.f : 0.f);
    // A strip that is not shown is scaled to 0 and also has its touches switched off.
    EXPECT_EQ(strip.isTouchEnabled(), c == 1);
    // j is the left edge of the current frame. It starts after a margin of 150 and moves on by the
    // frame's width and a gap of 10.
    float j = 150.f;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      auto* f = dynamic_cast<engine::Sprite*>(frames[i].get());
      const engine::Size s = f->getContentSize();
      EXPECT_EQ(f->getPosition(), (engine::Vec2{j + s.width / 2, panel->getContentSize().height / 2 + 70}));
      auto* icon = dynamic_cast<engine::Sprite*>(f->getChildren()[0].get());
      EXPECT_EQ(icon->getFileName(), itemStripIcon(c, static_cast<int>(i)));
      EXPECT_TRUE(icon->hasImage()) << icon->getFileName();
      j += s.width + 10.f;
    }
    // The width closes with the last gap and another margin of 150, so both ends of the strip have
    // room.
    EXPECT_EQ(strip.getContainerSize().width, j + 150.f);
    // The offset is minus the part that does not fit the view, which shows the right-hand end. A
    // container 3000 wide in a view of 640 would stand at -2360.
    EXPECT_EQ(strip.getContentOffset().x, -(j + 150.f - strip.getViewSize().width));
  }
}

// LockManage as the screen is built decides whether any badge shows; the saved key decides
// which. Odd items carry the video badge, even ones the price.
TEST_F(PlayAreaLayout, LockBadgesShowOnlyForItemsLockedWhenBuilt) {
  struct Case {
    bool lockManage;
    int item;
    bool bought;
    bool shown;
    const char* badge;
  };
  // With the locks off, neither kind of badge shows. With them on, items 0 and 5 are free, 6 and 7
  // are locked, and item 24 depends on its saved key.
  const Case cases[] = {
      {false, 6, false, false, "ThumbCoinPenal.png"}, {false, 7, false, false, "ThumbCoinPenal_1.png"},
      {true, 0, false, false, "ThumbCoinPenal.png"},  {true, 5, false, false, "ThumbCoinPenal_1.png"},
      {true, 6, false, true, "ThumbCoinPenal.png"},   {true, 7, false, true, "ThumbCoinPenal_1.png"},
      {true, 24, false, true, "ThumbCoinPenal.png"},  {true, 24, true, false, "ThumbCoinPenal.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "LockManage " << c.lockManage << " item " << c.item);
    LockManage = c.lockManage;
    // Written before each build, because the badges are decided there. It is the key of item 24
    // alone, so bought has no bearing on rows for other items.
    store().setBool("DressupCoin_7_24", c.bought);
    auto scene = build(true);
    const std::vector<engine::ScrollView*> strips = scrollViewsIn(*findIn(*scene, "itemPanel"));
    // Index 6 is category 7, the category in the key above; items count from 0 and need no shift.
    engine::Node* frame = strips[6]->getContainer()->getChildren()[static_cast<std::size_t>(c.item)].get();
    auto* badge = dynamic_cast<engine::Sprite*>(frame->getChildren()[1].get());
    EXPECT_EQ(badge->getFileName(), c.badge);
    EXPECT_EQ(badge->isVisible(), c.shown);
    EXPECT_EQ(badge->getPosition(), (engine::Vec2{frame->getContentSize().width / 2, 23}));
    // An even item's badge has its price label as first child; an odd item's has no children. The
    // label exists even when the badge is hidden, as item 0 with its price of "0" shows.
    if (c.item % 2 == 0) {
      auto* price = dynamic_cast<engine::Label*>(badge->getChildren().at(0).get());
      ASSERT_NE(price, nullptr);
      EXPECT_EQ(price->getString(), c.item == 24 ? "1100" : c.item == 6 ? "100" : "0");
      EXPECT_EQ(price->getFontSize(), 20.f);
    } else {
      EXPECT_TRUE(badge->getChildren().empty());
    }
  }
}

// Launches again at 640 x 1136, where the panels must come to rest at the plain design positions
// with no vertical offset added.
TEST_F(PlayAreaLayout, OnTheDesignScreenThePanelsEndOnTheEdges) {
  launch({640.f, 1136.f});
  standInFor("WinningClass");
  openBattle();
  // openBattle() has already waited 3 s; the extra half second lets the top panel finish its way
  // from 2098 to 1098.
  stepSeconds(0.5);
  EXPECT_EQ(node("topPanel")->getPosition(), (engine::Vec2{320, 1098}));
  // The item panel waits below the screen until a category is chosen, so its final place can be
  // checked only after this.
  chooseCategory(5);
  EXPECT_EQ(node("itemPanel")->getPosition(), (engine::Vec2{320, 0}));
  EXPECT_EQ(node("tabPanel")->getPosition(), (engine::Vec2{0, 690}));
  EXPECT_EQ(node("tabSwitch")->getPosition(), (engine::Vec2{25, 367}));
}

TEST_F(PlayAreaLayout, OpeningAsksTheAnalyticsTheSdkAndTheBannerEverySecond) {
  // Empties both records first, so that what is read below comes from this opening alone.
  analytics().take();
  host().takeCalls();
  openBattle(false);
  const auto records = analytics().take();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, "screen");
  EXPECT_EQ(records[0].name, "PlayArea");
  EXPECT_EQ(records[1].kind, "event");
  EXPECT_EQ(records[1].name, "PlayAreaStart");
  std::vector<std::string> methods;
  for (const auto& call : host().takeCalls()) methods.push_back(call.method);
  // Compares the order of the calls as well as their names.
  EXPECT_EQ(methods, (std::vector<std::string>{"hideBanner", "bannerAdTop", "showIconAd"}));
  // The banner fitting comes back every second for as long as the screen lives.
  stepSeconds(3.0);
  // The calls of the opening were taken above, so three seconds must leave exactly three entries,
  // with no other call among them.
  methods.clear();
  for (const auto& call : host().takeCalls()) methods.push_back(call.method);
  EXPECT_EQ(methods, (std::vector<std::string>(3, "hideBanner")));
  EXPECT_EQ(runningScene()->getAnchorPoint(), (engine::Vec2{0.5f, 0.f}));
  EXPECT_EQ(runningScene()->convertToWorldSpace({0, 0}), (engine::Vec2{0, 0})) << "fitted in place";
}

TEST_F(PlayAreaLayout, SinglePlayerStartsItsOwnMusicAndBattleKeepsWhatPlays) {
  // Music from before the screen: battle mode must leave it playing, and single-player mode must
  // replace it.
  audio().playBackgroundMusic("CollegeMusicSoun.mp3", true);
  openBattle(false);
  EXPECT_EQ(audio().currentMusic(), "CollegeMusicSoun.mp3");
  // Set before opening, because the volume is checked right after the new music starts, without a
  // wait.
  MusicSound = 0.1f;
  openSinglePlayer(false);
  EXPECT_EQ(audio().currentMusic(), "PlayBGMusic.mp3");
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.1f);
}

TEST_F(PlayAreaLayout, ANewScreenWearsTheTopAndTheSkirtAtItemZero) {
  // Leaves values as an earlier game could have, to show that opening the screen resets the
  // choices and the garment flags.
  DressupSetItem[5] = 9;
  DressBool = true;
  openBattle(false);
  // The top and the dress start at -1, nothing chosen, although the flag below says the top is
  // worn: the starting top is not a choice, so the look is not complete.
  EXPECT_EQ(DressupSetItem[1], -1);
  EXPECT_EQ(DressupSetItem[2], -1);
  // Slot 3 is 0 while JinsBool is false, so a slot value alone does not tell which garment the
  // girl shows; the flags do.
  for (int c = 3; c <= kCategoryCount; ++c) EXPECT_EQ(DressupSetItem[c], 0) << c;
  EXPECT_FALSE(DressBool);
  EXPECT_TRUE(TsirtBool);
  EXPECT_FALSE(JinsBool);
  EXPECT_TRUE(Scartbool);
  const auto f = fields();
  EXPECT_EQ(f["currentTab"], 1);
  // 0 is no category: none is chosen until the player taps a thumbnail.
  EXPECT_EQ(f["currentCategory"], 0);
  EXPECT_EQ(f["timeLeft"], 120);
  EXPECT_EQ(f["lookComplete"], false);
}

}  // namespace

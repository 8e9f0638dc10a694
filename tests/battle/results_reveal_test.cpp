// The battle reveal on the results screen: the judging countdown, the opponent walking in, both
// looks scored item by item with the numbers and bars counting up, and the decision.
#include <gtest/gtest.h>

#include "app/scale_factors.h"
#include "battle/winning_pieces.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/random.h"
#include "screen_scenes.h"

namespace {

// Reveal moments below are written as offsets in seconds from this start. Since at() only moves
// forward, a test must visit its moments in ascending order.
constexpr double T = ResultsReveal::kRevealStart;

// The lookups read the running scene, so a test has to open its battle before using either of
// them.
class Reveal : public ScreenScene {
 protected:
  // The name must belong to a progress bar in the running scene, as the cast result is used
  // directly.
  float bar(const std::string& name) {
    return dynamic_cast<engine::ProgressBar*>(named(name))->getPercentage();
  }
  // The body's own image among the character's layers: the player is the body named "player".
  engine::Sprite* layerOf(const std::string& body, int category) {
    // The underscore after the number keeps categories apart: for category 1 the prefix is
    // "DressupItem_1_", which "DressupItem_10_" does not begin with.
    const std::string prefix = "DressupItem_" + std::to_string(category) + "_";
    // Walks the body's subtree with a stack of plain pointers, while the tree keeps ownership of
    // the nodes. The body must be in the scene. The first match ends the walk, and a search that
    // finds nothing gives null.
    std::vector<engine::Node*> pending{named(body)};
    while (!pending.empty()) {
      engine::Node* n = pending.back();
      pending.pop_back();
      auto* s = dynamic_cast<engine::Sprite*>(n);
      // A search limited to position 0 can match only at the start of the name, which makes this a
      // prefix test.
      if (s && s->getFileName().rfind(prefix, 0) == 0) return s;
      for (const auto& c : n->getChildren()) pending.push_back(c.get());
    }
    return nullptr;
  }
};

TEST_F(Reveal, TheJudgingCountdownThenTheOpponentWalksIn) {
  openBattle(true);
  EXPECT_EQ(analyticsSince(),
            screenAndEvent("WinningScreen"));
  EXPECT_EQ(text("timer"), "00 :05");
  EXPECT_EQ(screenFields()["countdown"], 5);
  EXPECT_TRUE(named("score panel")->isVisible());
  at(1.4);
  EXPECT_EQ(named("timer panel")->getPosition(), (engine::Vec2{475, 585}));
  at(2.35);
  // Reading the sounds also empties the record, so each later check sees only what started since
  // the previous read. One tick has sounded by the time 5 has become 4.
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"ClockSFX.mp3"}));
  EXPECT_EQ(text("timer"), "00 :04");
  at(6.35);
  EXPECT_EQ(text("timer"), "00 :00");
  EXPECT_EQ(screenFields()["countdown"], 0);
  // Held in a variable because two checks need the same batch and the read consumes it. The first
  // tick was taken at 2.35 s, so the four counted here match the steps from 4 down to 0.
  const auto sounds = soundsStarted();
  EXPECT_EQ(count(sounds, "ClockSFX.mp3"), 4);
  EXPECT_EQ(sounds.back(), "BellSfx.mp3");
  at(6.65);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"CharEnter.mp3"}));
  EXPECT_GT(named("opponent")->getPositionX(), 1000.f) << "still waiting off stage";
  at(7.65);
  EXPECT_FLOAT_EQ(named("opponent")->getPositionX(), 480.f);
  EXPECT_LT(named("opponent")->getScaleX(), 0.f) << "mirrored, facing the player";
  at(T + 0.55);
  EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"Sparkle.mp3"}));
  EXPECT_EQ(named("dimmer")->getOpacity(), 255);
  at(T + 0.65);
  EXPECT_EQ(named("spotlight")->getOpacity(), 255);
  // Additive blending adds the light's colour to what is already drawn beneath it instead of
  // covering it.
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(named("spotlight"))->getBlendMode(),
            engine::BlendMode::Additive);
}

TEST_F(Reveal, BothSidesCountAtThePartsMoments) {
  // The scores can be read as soon as the screen is open, long before the reveal shows them, so
  // they serve as the expected values for the counting.
  openBattle(true);
  const int my1 = results().battle().MyScore1, my2 = results().battle().MyScore2;
  const int opp1 = results().battle().OppScore1, opp2 = results().battle().OppScore2;
  // One uninterrupted count on one side. Each side has two, and the second goes on from the total
  // the first left behind.
  struct Part {
    const char* label;
    const char* bar;
    const char* ticks;
    double starts;  // seconds after T
    int before;     // shown before the part's first point
    int points;
  };
  const Part parts[] = {
      {"my score", "my bar", "myTicks", 3.5, 0, my1},
      {"my score", "my bar", "myTicks", 8.4, my1, my2},
      {"opp score", "opp bar", "oppTicks", 10.5, 0, opp1},
      {"opp score", "opp bar", "oppTicks", 15.4, opp1, opp2},
  };
  // The rows are in order of time because the clock cannot go back. A part also has to finish
  // before the next row's first check: between 8.4 and 10.5 lie 2.1 s, room for 42 steps of 0.05
  // s.
  for (const Part& p : parts) {
    SCOPED_TRACE(testing::Message() << p.label << " from T + " << p.starts);
    at(T + p.starts - 0.03);
    EXPECT_EQ(text(p.label), p.before == 0 ? "00" : scoreText(p.before)) << "not counting yet";
    // First, middle and last point. The order ascends only if the part is worth at least 2 points;
    // with 1 the middle would be 0 and lie before the first.
    for (int k : {1, p.points / 2, p.points}) {
      // Point k lands 0.05 k s after the start, which is every third frame. The extra 0.025 s puts
      // the check halfway to the next point: k = 10 of the first row is read at T + 4.025.
      at(T + p.starts + 0.05 * k + 0.025);
      EXPECT_EQ(text(p.label), scoreText(p.before + k)) << "point " << k;
      // The field holds the side's running total and does not restart with the second part.
      EXPECT_EQ(screenFields()[p.ticks], p.before + k);
      EXPECT_FLOAT_EQ(bar(p.bar), static_cast<float>(std::min(100, p.before + k)));
    }
  }
  at(T + 19.9);
  EXPECT_EQ(text("my score"), scoreText(my1 + my2));
  EXPECT_EQ(text("opp score"), scoreText(opp1 + opp2));
}

// Uses set scores, since a drawn battle need not pass 100, and checks the label and the bar on
// both sides of that limit.
TEST_F(Reveal, ATotalAbove100FillsTheBarAndTheNumberGoesOn) {
  openBattle(true);
  at(5.0);
  // Replaced before any counting has begun, so the reveal runs on these numbers throughout. The
  // player heads for 70 + 50 = 120, and the opponent's scores are passed back unchanged.
  results().overrideScores(70, 50, results().battle().OppScore1, results().battle().OppScore2);
  // Point 30 of the second part makes 70 + 30 = 100, the last total at which bar and number agree.
  at(T + 8.4 + 0.05 * 30 + 0.025);
  EXPECT_EQ(text("my score"), "100");
  EXPECT_FLOAT_EQ(bar("my bar"), 100.f);
  // One step later the label and the tick field read 101, while the bar stays at its maximum of
  // 100.
  at(T + 8.4 + 0.05 * 31 + 0.025);
  EXPECT_EQ(text("my score"), "101");
  EXPECT_EQ(screenFields()["myTicks"], 101);
  EXPECT_FLOAT_EQ(bar("my bar"), 100.f);
  at(T + 8.4 + 0.05 * 50 + 0.025);
  EXPECT_EQ(text("my score"), "120");
}

TEST_F(Reveal, EveryLayerPulsesButOnlyShownOnesSound) {
  openBattle(true);
  // The player wears the dress: the top, jeans and skirt layers are hidden.
  engine::Sprite* top = layerOf("player", kTopCategory);
  ASSERT_NE(top, nullptr);
  ASSERT_FALSE(top->isVisible());
  at(T + 2.0);
  // Drops everything heard up to the first pulse, so the count below holds pulses only.
  forgetSounds();
  at(T + 2.0 + 0.2 + 0.2);  // category 2 at the top of its pulse
  // This layer is hidden and still grows: visibility decides about the sound, not about the pulse.
  EXPECT_GT(top->getScaleX(), 1.05f);
  at(T + 8.9);  // every player layer has pulsed; the opponent's begin at T + 9
  EXPECT_EQ(count(soundsStarted(), "GamsAddSound.mp3"), 20) << "23 layers, 3 of them hidden";

  // The opponent shows a dress alone, or a top with jeans or a skirt.
  const int oppShown = results().battle().OppUseItem1 ? 20 : 21;
  // A dress alone hides the top, jeans and skirt, 23 - 3 = 20. A top with jeans or a skirt hides
  // the dress and one of the two, 23 - 2 = 21.
  at(T + 15.9);
  EXPECT_EQ(count(soundsStarted(), "GamsAddSound.mp3"), oppShown);
}

TEST_F(Reveal, TheOpponentWearsTheDrawnOutfitWithOneGarmentSet) {
  for (int seed : {3, 4, 5, 6, 7, 8}) {
    // Seeded before the screen opens, because the outfit is drawn on opening; the same seeds then
    // give the same outfits in every run.
    engine::rng().seed(static_cast<std::uint64_t>(seed));
    openBattle(seed % 2 == 0);
    const BattleResult& r = results().battle();
    SCOPED_TRACE(testing::Message() << "seed " << seed << " dress " << r.OppUseItem1 << " jeans "
                                    << r.OppUseItem3);
    // Indexed by category, so entry 0 is only a filler, followed by dress, top, jeans and skirt.
    // With OppUseItem1 false and OppUseItem3 true it reads top and jeans shown, dress and skirt
    // hidden.
    const bool shown[] = {false, r.OppUseItem1, !r.OppUseItem1,
                          !r.OppUseItem1 && r.OppUseItem3, !r.OppUseItem1 && !r.OppUseItem3};
    for (int c = 1; c <= kCategoryCount; ++c) {
      if (c == kBackdropCategory) continue;
      engine::Sprite* layer = layerOf("opponent", c);
      ASSERT_NE(layer, nullptr) << c;
      // Categories count from 1 but OppSetItem from 0, so category 4 is read from entry 3.
      EXPECT_EQ(layer->getFileName(), dressupItemImage(c, r.OppSetItem[c - 1])) << c;
      EXPECT_EQ(layer->isVisible(), c <= kSkirtCategory ? shown[c] : true) << c;
    }
  }
}

TEST_F(Reveal, TheDecisionForAWinAndForALoss) {
  struct Case {
    bool win;
    const char* event;
    int levelRise;
    int rowWin;
    float myScale, oppScaleX, oppScaleY;
  };
  const Case cases[] = {
      {true, "MyCharacterWin", 1, 3, 0.33f, -0.27f, 0.27f},
      {false, "OppositeCharacterWin", 0, 0, 0.27f, -0.33f, 0.33f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    relaunch();
    // Starting from 2 makes both outcomes visible: a win raises it to 3 and a loss drops it to 0.
    // A start at 0 could not show the reset.
    NativeBridge::SetUserDefaultInt("RowWin", 2);
    const int levelBefore = LevelInt;
    openBattle(c.win);
    EXPECT_EQ(results().battle().MyWin, c.win);
    at(T + 19.95);
    // Takes the records made on opening and shows that no result was logged before the decision,
    // so the next read holds the outcome alone.
    EXPECT_EQ(analyticsSince(), screenAndEvent("WinningScreen"));
    at(T + 20.05);
    EXPECT_EQ(analyticsSince(), screenAndEvent(c.event));
    EXPECT_EQ(LevelInt, levelBefore + c.levelRise);
    EXPECT_EQ(stored("LevelInt"), levelBefore + c.levelRise);
    EXPECT_EQ(soundsStarted().back(), "CharMove.mp3");
    at(T + 20.35);
    EXPECT_FLOAT_EQ(named("player")->getScaleX(), c.myScale);
    EXPECT_FLOAT_EQ(named("opponent")->getScaleX(), c.oppScaleX);
    EXPECT_FLOAT_EQ(named("opponent")->getScaleY(), c.oppScaleY);
    EXPECT_EQ(count(soundsStarted(), "LvlFinishSFX_1.mp3"), 1);
    // The winner stands in front.
    EXPECT_EQ(named(c.win ? "player" : "opponent")->getLocalZOrder(),
              named(c.win ? "opponent" : "player")->getLocalZOrder() + 1);
    // The level is already stored by now, but the winning row still has its old value; it changes
    // by T + 21.05.
    EXPECT_EQ(stored("RowWin"), 2) << "booked at the announcement";
    at(T + 21.05);
    EXPECT_EQ(stored("RowWin"), c.rowWin);
    EXPECT_EQ(count(soundsStarted(), "cheer.mp3"), 1);
    EXPECT_TRUE(named("next")->isVisible());
    EXPECT_EQ(named("next")->getOpacity(), 255);
    // Next is visible and fully opaque here, yet touches are still locked, so its look alone does
    // not mean it can be pressed.
    EXPECT_TRUE(screenFields()["touchLocked"]);
    // A lost battle takes the light away; a won one keeps it on the winner.
    EXPECT_EQ(named("spotlight")->getOpacity(), c.win ? 255 : 0);
    // The letters count from the announcement at T + 21, so this is 0.15 s into their sequence.
    at(T + 21.15);
    EXPECT_TRUE(named("winner layer")->getChildren().front()->isVisible()) << "letter 1 at 0.1 s";
    EXPECT_FALSE(named("winner layer")->getChildren().back()->isVisible()) << "letter 6 at 0.6 s";
  }
}

TEST_F(Reveal, LettersStarsAndConfettiDrawInTheirOrder) {
  openBattle(true);
  std::vector<engine::Node*> order;
  for (const NodeView& v : nodesInDrawOrder(*runningScene())) order.push_back(v.node);
  // A node's index in draw order, where a higher one is drawn later and so in front. A node that
  // is not in the list gets the list's size.
  const auto place = [&](const engine::Node* n) {
    return std::find(order.begin(), order.end(), n) - order.begin();
  };
  const auto& letters = named("winner layer")->getChildren();
  ASSERT_EQ(letters.size(), 6u);
  engine::Node* stars = nullptr;
  engine::Node* confetti = nullptr;
  for (engine::Node* n : order) {
    auto* p = dynamic_cast<engine::ParticleSystem*>(n);
    if (p && p->getFileName() == "WinnerStarParticle.plist") stars = p;
    if (p && p->getFileName() == "fullscreenconfeti.plist") confetti = p;
  }
  ASSERT_TRUE(stars && confetti);
  // Back to front: letter 6, the stars, letter 5, 4, 3, the confetti, letter 2, letter 1.
  const std::vector<const engine::Node*> expected = {
      letters[5].get(), stars, letters[4].get(), letters[3].get(), letters[2].get(),
      confetti, letters[1].get(), letters[0].get()};
  // Comparing neighbours is enough, since the order of the whole chain follows from its pairs.
  for (std::size_t i = 1; i < expected.size(); ++i)
    EXPECT_LT(place(expected[i - 1]), place(expected[i])) << i;
  // The box pop-up is drawn under the coin counter and the Next button.
  EXPECT_LT(place(named("dimmer")), place(named("coin panel")));
  EXPECT_LT(place(named("player")), place(named("next")));
  EXPECT_NEAR(stars->getScaleX(), 0.971f, 0.001f);
  // Swapping width and height must leave the art scale unchanged, so landscape and portrait agree
  // up to float rounding.
  EXPECT_NEAR(scaleFactorsFor({1136, 640}).artScale({1136, 640}),
              scaleFactorsFor({640, 1136}).artScale({640, 1136}), 1e-6f);
}

}  // namespace

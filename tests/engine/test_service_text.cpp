/*
 * Checks the boxes that the FreeType text metrics give for styled text: how size, bold, outline,
 * wrapping and newlines change width and height, and when there is no answer at all. Most tests
 * build a style, change one field and compare the box with that of the plain style, so they rest
 * on ratios and differences more than on fixed pixel values. The metrics keep boxes they have
 * measured, so one test asks twice and compares each answer with that of a new object. Sizes that
 * cannot be measured come back as an empty optional.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/text_metrics.h"
#include "test_service_support.h"

namespace {

// The tests read this font from the system, so it has to be installed at this path.
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FreeTypeTextMetrics : public ::testing::Test {
 protected:
  // A missing box fails the test but gives an empty size, so the rest of the test runs on without
  // reading an empty optional.
  engine::Size measure(const std::string& text, engine::TextStyle style) {
    auto s = metrics_->measure(text, style);
    EXPECT_TRUE(s.has_value()) << text;
    return s.value_or(engine::Size());
  }
  engine::TextStyle style(float size = 30.f) const {
    engine::TextStyle s;
    s.fontPath = kSans;
    s.size = size;
    return s;
  }
  // Made anew for each test, so no box kept by one test can answer another.
  std::unique_ptr<engine::TextMetrics> metrics_ = engine::makeFreeTypeMetrics();
};

TEST_F(FreeTypeTextMetrics, LongerTextIsWiderOnTheSameLine) {
  const auto coins = measure("1000", style());
  const auto more = measure("1000000", style());
  EXPECT_GT(coins.width, 0.f);
  EXPECT_GT(more.width, coins.width);
  EXPECT_EQ(more.height, coins.height);
  // A line is about 1.16 em in this face.
  EXPECT_NEAR(coins.height, 30.f * 1.16f, 2.f);
}

TEST_F(FreeTypeTextMetrics, SizeScalesTheBox) {
  const auto small = measure("Battle", style(20.f));
  const auto large = measure("Battle", style(40.f));
  EXPECT_NEAR(large.width, 2.f * small.width, 1.f);
  EXPECT_NEAR(large.height, 2.f * small.height, 1.f);
}

TEST_F(FreeTypeTextMetrics, BoldWidensAndOutlineGrowsBothSides) {
  auto plain = style();
  auto bold = style();
  bold.bold = true;
  auto outlined = style();
  outlined.outline = 3;
  const auto p = measure("Winner", plain);
  const auto b = measure("Winner", bold);
  const auto o = measure("Winner", outlined);
  EXPECT_GT(b.width, p.width);
  EXPECT_LT(b.width, p.width * 1.2f);
  // An outline of 3 adds 3 on each side, so both width and height grow by 6.
  EXPECT_FLOAT_EQ(o.width, p.width + 6.f);
  EXPECT_FLOAT_EQ(o.height, p.height + 6.f);
}

TEST_F(FreeTypeTextMetrics, WrappingBreaksAtSpacesWithinTheWidth) {
  const std::string text = "Dress up and win the battle to earn coins";
  const auto oneLine = measure(text, style());
  auto wrapped = style();
  // Each line may take 0.4 of the full width. Two lines hold only about 0.8 of it, so the text
  // needs at least three.
  wrapped.wrapWidth = oneLine.width / 2.5f;
  const auto w = measure(text, wrapped);
  EXPECT_LE(w.width, wrapped.wrapWidth);
  EXPECT_GE(w.height, 3.f * oneLine.height - 0.01f);
  // A word longer than the width keeps one line of its own.
  wrapped.wrapWidth = 5.f;
  const auto word = measure("Unbelievable", wrapped);
  EXPECT_FLOAT_EQ(word.height, oneLine.height);
  // The width goes past the limit of 5, because the word is neither split nor clipped.
  EXPECT_EQ(word.width, measure("Unbelievable", style()).width);
}

// Boxes are kept per face and answered again: each style keeps its own box, and a text asked
// for in one style after others gets what a fresh measure of it gets.
TEST_F(FreeTypeTextMetrics, KeptBoxesAnswerOnlyTheirOwnStyle) {
  // Each of the other five styles differs from the first in a single field, so a field left out
  // when boxes are looked up would return another style's box.
  std::vector<engine::TextStyle> styles(6, style(20.f));
  styles[1].size = 40.f;
  styles[2].bold = true;
  styles[3].outline = 3;
  styles[4].wrapWidth = 40.f;
  styles[5].fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  const std::string text = "350 coins";
  // The first pass measures, and the second asks again after all the other styles have been
  // through.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& s : styles) {
      const auto fresh = engine::makeFreeTypeMetrics()->measure(text, s);
      ASSERT_TRUE(fresh.has_value());
      const auto kept = measure(text, s);
      EXPECT_EQ(kept.width, fresh->width) << "pass " << pass << " size " << s.size;
      EXPECT_EQ(kept.height, fresh->height) << "pass " << pass << " size " << s.size;
    }
  }
  EXPECT_NE(measure("351 coins", styles[0]).width, measure("1 coins", styles[0]).width);
}

TEST_F(FreeTypeTextMetrics, NewlinesStartLines) {
  const auto one = measure("Level 12", style());
  const auto two = measure("Level\n12", style());
  EXPECT_FLOAT_EQ(two.height, 2.f * one.height);
  // The width is that of the widest line, here "Level" alone.
  EXPECT_LT(two.width, one.width);
}

TEST_F(FreeTypeTextMetrics, MalformedUtf8IsMeasuredNotRefused) {
  // The byte FF never occurs in UTF-8, and C3 opens a two-byte character that is cut off here.
  const auto s = measure(std::string("ab\xff\xc3", 4), style());
  EXPECT_GT(s.width, measure("ab", style()).width);
}

TEST_F(FreeTypeTextMetrics, AFontThatCannotBeReadAnswersNothing) {
  service_test::TempDir dir;
  dir.write("fake.ttf", "this is not a font");
  for (const std::string& path : {std::string("/no/such/font.ttf"), dir.file("fake.ttf"),
                                  std::string()}) {
    auto s = style();
    s.fontPath = path;
    EXPECT_EQ(metrics_->measure("Hello", s), std::nullopt) << path;
    // The second request must give the same empty answer, even when the first failure is
    // remembered.
    EXPECT_EQ(metrics_->measure("Hello", s), std::nullopt) << "asked again: " << path;
  }
  EXPECT_EQ(metrics_->measure("Hello", style(0.f)), std::nullopt);
}

}  // namespace

#include "play/look_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/game_globals.h"
#include "engine/services.h"
#include "play/dress_listener.h"
#include "play/item_locks.h"
#include "script/dress_command.h"
#include "tests/common/headless_fixture.h"

namespace {

std::size_t at(int c) { return static_cast<std::size_t>(c); }

LookItems newScreenItems() { return lookItemsOf(newPlayScreenOutfit()); }

// A look dressed by hand: a top with jeans, a hat and a backdrop.
LookItems topAndJeans() {
  LookItems items = newScreenItems();
  items[at(kTopCategory)] = 7;
  items[at(kJeansCategory)] = 19;
  items[at(kSkirtCategory)] = kNotWorn;
  items[at(5)] = 14;
  items[at(kBackdropCategory)] = 12;
  return items;
}

// The code of `items` with the character at `pos` replaced (the check left as it was).
std::string withCharacter(const LookItems& items, std::size_t pos, char ch) {
  std::string code = lookCode(items);
  code[pos] = ch;
  return code;
}

// A code with the character at `pos` replaced and the check character that then matches,
// found by trying every one.
std::string resigned(const LookItems& items, std::size_t pos, char ch) {
  std::string code = withCharacter(items, pos, ch);
  for (char check : std::string_view("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
    code.back() = check;
    if (readLookCode(code).error != LookCodeError::WrongCheck) return code;
  }
  return {};
}

struct BadCode {
  const char* name;
  std::string text;
  LookCodeError error;
  const char* reasonHas;
};

TEST(LookCode, GoodCodesReadBackAsTheirItems) {
  for (const LookItems& items : {newScreenItems(), topAndJeans()}) {
    const std::string code = lookCode(items);
    EXPECT_EQ(code.size(), kLookCodeLength);
    EXPECT_EQ(code.substr(0, 4), "WD1-");
    const LookCodeRead read = readLookCode(code);
    ASSERT_TRUE(read.items) << code << ": " << read.reason;
    EXPECT_EQ(*read.items, items);
    // As a person might type it: lower case, spaces around, O for zero.
    std::string typed = "  " + code + "\n";
    for (char& ch : typed) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (char& ch : typed) if (ch == '0') ch = 'o';
    const LookCodeRead retyped = readLookCode(typed);
    ASSERT_TRUE(retyped.items) << typed << ": " << retyped.reason;
    EXPECT_EQ(*retyped.items, items);
  }
}

TEST(LookCode, BadTextsAreRefusedWithTheirReason) {
  const LookItems good = topAndJeans();
  const std::string code = lookCode(good);
  // Item out of range with a matching check: category 14 offers items 0 to 11, and 'F' is
  // item 14.
  const std::string tooFar = resigned(good, 4 + 13, 'F');
  // Rule-breaking: a dress over the jeans; a category 5 to 24 left empty.
  LookItems dressAndJeans = good;
  dressAndJeans[at(kDressCategory)] = 3;
  LookItems bareHead = good;
  bareHead[at(5)] = kNotWorn;
  LookItems nothingOn = good;
  for (int c = 1; c <= 4; ++c) nothingOn[at(c)] = kNotWorn;
  std::string swapped = code;
  std::swap(swapped[6], swapped[7]);
  ASSERT_NE(swapped, code);

  const std::vector<BadCode> cases = {
      {"empty", "", LookCodeError::Empty, "no look code"},
      {"spaces only", " \t\n", LookCodeError::Empty, "no look code"},
      {"very long", std::string(100000, 'W'), LookCodeError::TooLong, "this text has 100000"},
      {"not a code", "hello", LookCodeError::NotALookCode, "start with WD1-"},
      {"no dash", "WD1", LookCodeError::NotALookCode, "start with WD1-"},
      {"wrong version", "WD2-" + code.substr(4), LookCodeError::WrongVersion, "version 2"},
      {"huge version", "WD99999999999999-" + code.substr(4), LookCodeError::WrongVersion,
       "version 999999..."},
      {"short", code.substr(0, 20), LookCodeError::WrongLength, "this one has 16"},
      {"long", code + "0", LookCodeError::WrongLength, "this one has 26"},
      {"letter U", withCharacter(good, 9, 'U'), LookCodeError::BadCharacter, "character 10 ('U')"},
      {"invalid UTF-8", withCharacter(good, 9, '\xC3'), LookCodeError::BadCharacter, "(0xC3)"},
      {"NUL byte", withCharacter(good, 4, '\0'), LookCodeError::BadCharacter, "(0x00)"},
      {"wrong check", withCharacter(good, kLookCodeLength - 1, code.back() == '0' ? '1' : '0'),
       LookCodeError::WrongCheck, "check character"},
      {"one item mistyped", withCharacter(good, 8, code[8] == '5' ? '6' : '5'),
       LookCodeError::WrongCheck, "check character"},
      {"neighbours swapped", swapped, LookCodeError::WrongCheck, "check character"},
      {"item out of range", tooFar, LookCodeError::ItemOutOfRange,
       "category 14 has items 0 to 11; the code asks for item 14"},
      {"dress over jeans", lookCode(dressAndJeans), LookCodeError::NotMadeByRules,
       "dress, top, jeans and skirt"},
      {"no garment at all", lookCode(nothingOn), LookCodeError::NotMadeByRules,
       "dress, top, jeans and skirt"},
      {"empty category", lookCode(bareHead), LookCodeError::NotMadeByRules, "category 5"},
  };
  for (const BadCode& c : cases) {
    SCOPED_TRACE(c.name);
    const LookCodeRead read = readLookCode(c.text);
    EXPECT_FALSE(read.items);
    EXPECT_EQ(read.error, c.error) << read.reason;
    EXPECT_NE(read.reason.find(c.reasonHas), std::string::npos) << read.reason;
    for (char ch : read.reason) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << read.reason;
  }
}

// Every garment combination the rules reach by taps from a new play screen (items 0 and 1
// stand for any item: the rules never look at which) is exactly the set the code accepts.
TEST(LookCode, AcceptsExactlyTheGarmentsTheRulesReach) {
  std::set<std::array<int, 4>> reached;
  std::vector<OutfitState> open = {newPlayScreenOutfit()};
  auto garments = [](const OutfitState& o) {
    return std::array<int, 4>{o.item[1], o.item[2], o.item[3], o.item[4]};
  };
  reached.insert(garments(open.front()));
  while (!open.empty()) {
    const OutfitState o = open.back();
    open.pop_back();
    for (int c = 1; c <= 4; ++c) {
      for (int i : {0, 1}) {
        const OutfitState next = wearItem(o, c, i).outfit;
        if (reached.insert(garments(next)).second) open.push_back(next);
      }
    }
  }
  int accepted = 0;
  for (int a = -1; a <= 1; ++a) for (int b = -1; b <= 1; ++b)
  for (int c = -1; c <= 1; ++c) for (int d = -1; d <= 1; ++d) {
    LookItems items = newScreenItems();
    items[1] = a, items[2] = b, items[3] = c, items[4] = d;
    const bool made = lookMadeByRules(items);
    EXPECT_EQ(made, reached.count({a, b, c, d}) == 1) << a << " " << b << " " << c << " " << d;
    accepted += made ? 1 : 0;
  }
  EXPECT_EQ(accepted, static_cast<int>(reached.size()));
}

// Wearing a look: the globals and the showing screen end as the taps would leave them, and a
// locked item stays off and is named.
class WearingALook : public wardrobe::test::HeadlessFixture {
 protected:
  void TearDown() override {
    setDressListener({});
    LockManage = false;
    HeadlessFixture::TearDown();
  }
};

TEST_F(WearingALook, GoesThroughTheRulesAndKeepsLockedItemsOff) {
  // The screen starts dressed in something else: a dress and a hat.
  storeOutfitInGlobals(newPlayScreenOutfit());
  ASSERT_TRUE(dressItem(1, 5));
  ASSERT_TRUE(dressItem(5, 3));
  std::array<bool, kCategoryCount + 1> shown{};
  std::array<int, kCategoryCount + 1> picture{};
  setDressListener([&](int, int, const WearResult& r) {
    for (const LayerChange& ch : r.layers) {
      shown[at(ch.category)] = ch.visible;
      if (ch.item != LayerChange::kKeepImage) picture[at(ch.category)] = ch.item;
    }
  });

  const LookItems look = topAndJeans();
  EXPECT_TRUE(wearLook(look).leftOff.empty());
  EXPECT_EQ(lookItemsOf(outfitFromGlobals()), look);
  EXPECT_EQ(lookCode(lookItemsOf(outfitFromGlobals())), lookCode(look));
  EXPECT_FALSE(DressBool);
  EXPECT_TRUE(JinsBool);
  EXPECT_FALSE(shown[1]);
  EXPECT_TRUE(shown[2] && shown[3]);
  EXPECT_FALSE(shown[4]);
  EXPECT_EQ(picture[2], 7);
  EXPECT_EQ(picture[3], 19);
  EXPECT_EQ(picture[5], 14);
  EXPECT_EQ(picture[12], 12);

  // With the videos loaded, the hat and the jeans are still locked; the top was bought.
  LockManage = true;
  unlockItem(kTopCategory, 7);
  unlockItem(kBackdropCategory, 12);
  const LookWorn worn = wearLook(look);
  EXPECT_EQ(worn.leftOff, (std::vector<LookTap>{{kJeansCategory, 19}, {5, 14}}));
  const OutfitState o = outfitFromGlobals();
  EXPECT_EQ(o.item[2], 7);
  EXPECT_EQ(o.item[3], kNotWorn);  // the dress's starting item cleared the legs
  EXPECT_EQ(o.item[5], 0);
  EXPECT_EQ(o.item[12], 12);
  EXPECT_TRUE(lookMadeByRules(lookItemsOf(o)));
  EXPECT_EQ(picture[5], 0);
}

}  // namespace

// The edit box: characters counted in UTF-8, the maximum length, the delegate's callbacks and
// the taps that open and close editing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/edit_box.h"
#include "engine/label.h"
#include "test_widget_scene.h"

namespace engine {
namespace {

TEST(Utf8Text, LengthAndPrefixCountCharactersNotBytes) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t length;
    std::size_t cut;
    std::string prefix;
  };
  // Some literals are split because a hex escape takes every hex digit after it: "\xAC5" would be
  // read as one escape. The first text has 11 characters in 13 bytes. A sequence that breaks off
  // counts each byte, so "ab" and two stray bytes make 4, and a cut at 3 keeps the first stray
  // byte.
  const Case cases[] = {
      {"accents", "h\xC3\xA9llo w\xC3\xB6rld", 11, 5, "h\xC3\xA9llo"},
      {"emoji", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 3, 2,
       "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
      {"three-byte",
       "\xE2\x82\xAC"
       "5",
       2, 1, "\xE2\x82\xAC"},
      {"cut longer than text", "abc", 3, 10, "abc"},
      {"stray bytes count one each",
       "\xFF\x80"
       "ab",
       4, 1, "\xFF"},
      {"sequence cut short", "ab\xE2\x82", 4, 3, "ab\xE2"},
      {"empty", "", 0, 3, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(utf8Length(k.text), k.length);
    EXPECT_EQ(utf8Prefix(k.text, k.cut), k.prefix);
  }
}

// The delegate writes each callback into events, so a test can compare the whole order at once and
// also sees callbacks that should not have come.
class EditBoxTest : public widget_test::RunningScene {
 protected:
  // A 200 x 40 box centred at (320, 500): it covers (220, 480) to (420, 520).
  std::shared_ptr<EditBox> box() {
    auto b = EditBox::create({200.f, 40.f}, "Inbox_Text.png");
    b->setPosition(320.f, 500.f);
    EditBoxDelegate d;
    d.editingDidBegin = [this] { events.push_back("began"); };
    d.textChanged = [this](const std::string& t) { events.push_back("changed:" + t); };
    d.editingReturn = [this] { events.push_back("return"); };
    d.editingDidEnd = [this] { events.push_back("ended"); };
    b->setDelegate(d);
    scene_->addChild(b);
    return b;
  }
  void tap(Vec2 at) {
    input().touchBegan(at);
    input().touchEnded(at);
  }
  std::vector<std::string> events;
};

TEST_F(EditBoxTest, TypedTextStopsAtTheMaximumNumberOfCharacters) {
  auto b = box();
  b->setMaxLength(5);
  b->beginEditing();
  // Eleven characters arrive and the first five stay. They take six bytes, since the limit counts
  // characters.
  b->insertText("h\xC3\xA9llo w\xC3\xB6rld");
  EXPECT_EQ(b->getText(), "h\xC3\xA9llo");
  b->insertText("x");  // full: nothing changes
  b->deleteBackward();
  // Four characters are left, so the emoji takes the fifth place. The newline leaves neither text
  // nor a "return" event.
  b->insertText("\xF0\x9F\x98\x80\n");
  EXPECT_EQ(b->getText(), "h\xC3\xA9ll\xF0\x9F\x98\x80");
  b->deleteBackward();  // the whole emoji goes
  EXPECT_EQ(b->getText(), "h\xC3\xA9ll");
  // There is no entry for the refused "x", because the callback comes only when the text changes.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "began", "changed:h\xC3\xA9llo", "changed:h\xC3\xA9ll",
                        "changed:h\xC3\xA9ll\xF0\x9F\x98\x80", "changed:h\xC3\xA9ll"}));
}

TEST_F(EditBoxTest, TextSetByTheScreenIsCutWithoutCallbacksAndShownByTheLabel) {
  auto b = box();
  b->setPlaceholder("name");
  EXPECT_EQ(b->getTextLabel()->getString(), "name");
  b->setText("Ann\xC3\xA9-Marie Long");
  // Lowering the limit also cuts text that is already there, and the label follows.
  b->setMaxLength(4);
  EXPECT_EQ(b->getText(), "Ann\xC3\xA9");
  EXPECT_EQ(b->getTextLabel()->getString(), "Ann\xC3\xA9");
  // Half of 200 x 40, in the box's own coordinates and not those of the scene.
  EXPECT_EQ(b->getTextLabel()->getPosition(), Vec2(100.f, 20.f)) << "centred in the box";
  b->insertText("zzz");  // not editing: the keyboard is closed
  EXPECT_EQ(b->getText(), "Ann\xC3\xA9");
  EXPECT_TRUE(events.empty());
}

TEST_F(EditBoxTest, TapInsideBeginsTheReturnKeyEndsAndATapOutsideCloses) {
  auto b = box();
  // Near the top right corner, which is at (420, 520), so the whole box has to react and not just
  // its middle.
  tap({410.f, 515.f});
  EXPECT_TRUE(b->isEditing());
  EXPECT_EQ(EditBox::focused(), b.get());
  input().keyPressed(KeyCode::Enter);
  EXPECT_FALSE(b->isEditing());
  EXPECT_EQ(EditBox::focused(), nullptr);
  tap({300.f, 500.f});
  tap({100.f, 100.f});
  EXPECT_FALSE(b->isEditing());
  // The Enter key gives "return" before "ended", while a tap outside gives "ended" alone.
  EXPECT_EQ(events, (std::vector<std::string>{"began", "return", "ended", "began", "ended"}));
}

TEST_F(EditBoxTest, WithTouchOffOnlyTheScreenOpensIt) {
  auto b = box();
  // This stops taps only, and beginEditing() still works.
  b->setTouchEnabled(false);
  tap({320.f, 500.f});
  EXPECT_FALSE(b->isEditing());
  b->beginEditing();
  EXPECT_TRUE(b->isEditing());
  b->removeFromParent();  // leaving the screen closes the keyboard
  EXPECT_FALSE(b->isEditing());
  // Removal ends the editing without a "return", as a tap outside does.
  EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(EditBoxTest, TheKeyboardReachesOnlyTheBoxBeingEdited) {
  auto first = box();
  auto second = box();
  // The box now covers heights 280 to 320, clear of the first one at 480 to 520.
  second->setPosition(320.f, 300.f);
  input().textInput("lost");  // no box is being edited
  second->beginEditing();
  input().textInput("Zo\xC3\xAB");
  // One Backspace removes both bytes of the last character and leaves "Zo".
  input().keyPressed(KeyCode::Backspace);
  input().keyReleased(KeyCode::Backspace);
  // Text sent while input is off is dropped and not kept for later, so "off" does not appear after
  // input is back on. The box stays in editing, and the "e" that follows still reaches it.
  input().setEnabled(false);
  input().textInput("off");  // input is off
  input().setEnabled(true);
  input().textInput("e");
  EXPECT_EQ(first->getText(), "");
  EXPECT_EQ(second->getText(), "Zoe");
  input().keyPressed(KeyCode::Enter);
  input().textInput("after");  // done: the keyboard is closed
  EXPECT_EQ(second->getText(), "Zoe");
  EXPECT_EQ(events, (std::vector<std::string>{"began", "changed:Zo\xC3\xAB", "changed:Zo",
                                              "changed:Zoe", "return", "ended"}));
}

TEST_F(EditBoxTest, OnlyOneBoxEditsAtATime) {
  auto first = box();
  auto second = box();
  second->setPosition(320.f, 300.f);
  first->beginEditing();
  // The focus is shared by all boxes, so opening the second one has to end the first, or both
  // would take the typed text.
  second->beginEditing();
  EXPECT_FALSE(first->isEditing());
  EXPECT_EQ(EditBox::focused(), second.get());
}

}  // namespace
}  // namespace engine

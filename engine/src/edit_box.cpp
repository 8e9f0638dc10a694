#include "engine/edit_box.h"

#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"

namespace engine {
namespace {

// The one box the platform's text input goes to.
EditBox* g_focused = nullptr;

// The platform hands typed text in; a single line keeps no control characters (the return key
// arrives as a key, not as text).
std::string withoutControls(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char ch : utf8) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b != 0x7F) out += ch;
  }
  return out;
}

}  // namespace

std::shared_ptr<EditBox> EditBox::create(Size size, const std::string& background) {
  auto box = make<EditBox>();
  box->background_ = background;
  box->setContentSize(size);
  return box;
}

EditBox::EditBox() : label_(make<Label>()) {
  setAnchorPoint({0.5f, 0.5f});
  addChild(label_);
}

EditBox::~EditBox() {
  if (g_focused == this) g_focused = nullptr;
}

EditBox* EditBox::focused() { return g_focused; }

void EditBox::onContentSizeChanged() { refreshLabel(); }

void EditBox::setText(const std::string& utf8) {
  text_ = withoutControls(utf8);
  if (maxLength_ > 0) text_ = utf8Prefix(text_, static_cast<std::size_t>(maxLength_));
  refreshLabel();
}

void EditBox::setPlaceholder(const std::string& utf8) {
  placeholder_ = utf8;
  refreshLabel();
}

void EditBox::setMaxLength(int characters) {
  maxLength_ = characters > 0 ? characters : 0;
  if (maxLength_ > 0 && utf8Length(text_) > static_cast<std::size_t>(maxLength_)) {
    text_ = utf8Prefix(text_, static_cast<std::size_t>(maxLength_));
    refreshLabel();
  }
}

void EditBox::setFont(const std::string& fontFile, float size) {
  fontFile_ = fontFile;
  fontSize_ = size;
  // A label takes its font when made; the old one is replaced.
  auto next = Label::createWithTTF(label_->getString(), fontFile, size);
  next->setTextColor(label_->getTextColor());
  label_->removeFromParent();
  label_ = std::move(next);
  addChild(label_);
  refreshLabel();
}

void EditBox::setFontColor(Color4B c) { label_->setTextColor(c); }

void EditBox::refreshLabel() {
  label_->setString(text_.empty() ? placeholder_ : text_);
  const Size s = getContentSize();
  label_->setPosition(s.width * 0.5f, s.height * 0.5f);
}

void EditBox::beginEditing() {
  if (editing_) return;
  if (g_focused && g_focused != this) g_focused->endEditing();
  editing_ = true;
  g_focused = this;
  if (delegate_.editingDidBegin) delegate_.editingDidBegin();
}

void EditBox::insertText(const std::string& utf8) {
  if (!editing_) return;
  std::string next = text_ + withoutControls(utf8);
  if (maxLength_ > 0) next = utf8Prefix(next, static_cast<std::size_t>(maxLength_));
  if (next == text_) return;
  text_ = std::move(next);
  refreshLabel();
  if (delegate_.textChanged) delegate_.textChanged(text_);
}

void EditBox::deleteBackward() {
  if (!editing_ || text_.empty()) return;
  text_ = utf8Prefix(text_, utf8Length(text_) - 1);
  refreshLabel();
  if (delegate_.textChanged) delegate_.textChanged(text_);
}

void EditBox::pressReturn() {
  if (!editing_) return;
  // The delegate may drop the screen's last hold on this box; it lives until this returns.
  const auto keep = weak_from_this().lock();
  if (delegate_.editingReturn) delegate_.editingReturn();
  endEditing();
}

void EditBox::endEditing() {
  if (!editing_) return;
  editing_ = false;
  if (g_focused == this) g_focused = nullptr;
  if (delegate_.editingDidEnd) delegate_.editingDidEnd();
}

void EditBox::setTouchEnabled(bool on) { touchEnabled_ = on; }

void EditBox::onEnter() {
  Node::onEnter();
  if (listener_ != 0) return;
  TouchListener l;
  l.onBegan = [this](const Touch& t) {
    if (!isEffectivelyVisible()) return false;
    const Size s = getContentSize();
    const bool inside =
        Rect(0.f, 0.f, s.width, s.height).containsPoint(convertToNodeSpace(t.location));
    // A tap elsewhere closes the keyboard, as on the phone; the touch goes on to others.
    if (!inside) {
      endEditing();
      return false;
    }
    return touchEnabled_;
  };
  l.onEnded = [this](const Touch& t) {
    const Size s = getContentSize();
    if (Rect(0.f, 0.f, s.width, s.height).containsPoint(convertToNodeSpace(t.location))) {
      beginEditing();
    }
  };
  auto& events = Director::getInstance().getEventDispatcher();
  listener_ = events.addTouchListener(this, std::move(l));
  KeyListener keys;
  keys.onPressed = [this](KeyCode k) {
    if (k == KeyCode::Enter) pressReturn();
    if (k == KeyCode::Backspace) deleteBackward();
  };
  keyListener_ = events.addKeyListener(this, std::move(keys));
}

void EditBox::onExit() {
  // Leaving the screen closes the keyboard: the delegate hears the end of editing.
  endEditing();
  if (Director::exists()) {
    auto& events = Director::getInstance().getEventDispatcher();
    if (listener_ != 0) events.removeListener(listener_);
    if (keyListener_ != 0) events.removeListener(keyListener_);
  }
  listener_ = 0;
  keyListener_ = 0;
  Node::onExit();
}

}  // namespace engine

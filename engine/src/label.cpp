/*
 * Keeps a text label's content size in step with its text, font and box. A change stores its value
 * and calls relayout(), which has the text service measure the text. The font path is looked up
 * once, at creation, and an empty path marks a label with no usable font, which keeps size zero.
 */
#include "engine/label.h"

#include "engine/debug_log.h"
#include "engine/services.h"

namespace engine {

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize) {
  auto label = std::make_shared<Label>();
  label->text_ = text;
  label->fontFile_ = fontFile;
  label->fontSize_ = fontSize;
  if (auto path = services().assets().fontPath(fontFile)) {
    label->fontPath_ = *path;
  } else {
    debugLog("Label: missing font \"" + fontFile + "\"");
  }
  label->relayout();
  return label;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::enableOutline(Color4B c, int width) {
  outlineColor_ = c;
  outlineWidth_ = width > 0 ? width : 0;
  relayout();
}

void Label::enableBold(bool on) {
  bold_ = on;
  relayout();
}

void Label::setDimensions(float width, float height) {
  dimensions_ = {width > 0.f ? width : 0.f, height > 0.f ? height : 0.f};
  relayout();
}

void Label::relayout() {
  // A missing font was reported when the label was made; the label just stays empty.
  if (fontPath_.empty()) {
    setContentSize({});
    return;
  }
  // Only the width reaches the measurement: a 200 by 0 box stays 200 wide and takes the measured
  // height.
  const TextStyle style{fontPath_, fontSize_, bold_, outlineWidth_, dimensions_.width};
  const auto measured = services().text().measure(text_, style);
  if (!measured) {
    debugLog("Label: cannot read font \"" + fontPath_ + "\"");
    // With the path cleared, later calls return at the check above, so an unreadable font is
    // logged once per label.
    fontPath_.clear();
    setContentSize({});
    return;
  }
  // A fixed box keeps its size; a zero side follows the text.
  setContentSize({dimensions_.width > 0.f ? dimensions_.width : measured->width,
                  dimensions_.height > 0.f ? dimensions_.height : measured->height});
}

}  // namespace engine

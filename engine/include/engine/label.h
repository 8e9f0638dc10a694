// A line (or lines) of TTF text. Its content size comes from the font's metrics; a missing font
// leaves an empty label (size 0) and one line in the debug log.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Label : public Node {
 public:
  // fontFile is a name the asset catalog maps to a font file ("FRAHV.TTF", "Arial", ...).
  // Anchor (0.5, 0.5).
  [[nodiscard]] static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                              float fontSize);
  Label();
  [[nodiscard]] NodeKind kind() const override { return NodeKind::Label; }

  void setString(const std::string& text);
  [[nodiscard]] const std::string& getString() const { return text_; }
  [[nodiscard]] const std::string& getFontFile() const { return fontFile_; }
  // The resolved font file path, empty when the font is missing.
  [[nodiscard]] const std::string& getFontPath() const { return fontPath_; }
  [[nodiscard]] float getFontSize() const { return fontSize_; }
  void setTextColor(Color4B c) { textColor_ = c; }
  [[nodiscard]] Color4B getTextColor() const { return textColor_; }
  void enableOutline(Color4B c, int width);
  void disableOutline() { outlineWidth_ = 0; }
  [[nodiscard]] int getOutlineWidth() const { return outlineWidth_; }
  [[nodiscard]] Color4B getOutlineColor() const { return outlineColor_; }
  void enableBold(bool on = true);
  [[nodiscard]] bool isBold() const { return bold_; }
  void setAlignment(TextAlign a) { align_ = a; }
  [[nodiscard]] TextAlign getAlignment() const { return align_; }
  // A fixed box (0 for none): text wraps to the width.
  void setDimensions(float width, float height);
  [[nodiscard]] Size getDimensions() const { return dimensions_; }

 private:
  void relayout();
  std::string text_;
  std::string fontFile_;
  std::string fontPath_;
  float fontSize_ = 12.f;
  Color4B textColor_;
  Color4B outlineColor_{0, 0, 0, 255};
  int outlineWidth_ = 0;
  bool bold_ = false;
  TextAlign align_ = TextAlign::Center;
  Size dimensions_;
};

}  // namespace engine

// A single-line text field. Its maximum length counts characters of UTF-8 text, not bytes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

class Label;

struct EditBoxDelegate {
  std::function<void()> editingDidBegin;
  std::function<void(const std::string&)> textChanged;
  std::function<void()> editingDidEnd;
  std::function<void()> editingReturn;
};

class EditBox : public Node {
 public:
  // `background` may be empty (no image). Anchor (0.5, 0.5).
  [[nodiscard]] static std::shared_ptr<EditBox> create(Size size, const std::string& background = {});
  EditBox();
  ~EditBox() override;
  [[nodiscard]] NodeKind kind() const override { return NodeKind::EditBox; }

  void setText(const std::string& utf8);
  [[nodiscard]] const std::string& getText() const { return text_; }
  void setPlaceholder(const std::string& utf8);
  [[nodiscard]] const std::string& getPlaceholder() const { return placeholder_; }
  // Set by the screen: cut to the maximum length, no delegate call.
  // 0 or below: no limit. Longer text is cut at a character boundary.
  void setMaxLength(int characters);
  [[nodiscard]] int getMaxLength() const { return maxLength_; }
  // The label is made with its font here; until then it has none (and shows nothing).
  void setFont(const std::string& fontFile, float size);
  [[nodiscard]] const std::string& getFontFile() const { return fontFile_; }
  [[nodiscard]] float getFontSize() const { return fontSize_; }
  void setFontColor(Color4B c);
  void setDelegate(EditBoxDelegate d) { delegate_ = std::move(d); }
  [[nodiscard]] const std::string& getBackground() const { return background_; }
  [[nodiscard]] Label* getTextLabel() const { return label_.get(); }

  // A tap inside the box begins editing; off, the box ignores taps and the screen opens it with
  // beginEditing(). A tap outside the box ends editing either way.
  void setTouchEnabled(bool on);
  [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }

  // Editing, driven by taps and by the platform's text input, which the input dispatcher hands
  // to focused(), with the Enter and Backspace keys to every box's key listener. Text
  // arrives only while editing; control characters are dropped, and input past the maximum
  // length is cut. The delegate hears began, changed (typed text only), return, ended.
  void beginEditing();
  void insertText(const std::string& utf8);
  void deleteBackward();
  // The keyboard's done key (also the Enter key): return, then the end of editing.
  void pressReturn();
  void endEditing();
  [[nodiscard]] bool isEditing() const { return editing_; }
  // The box being edited, or nullptr.
  [[nodiscard]] static EditBox* focused();
  void onEnter() override;
  void onExit() override;

 protected:
  void onContentSizeChanged() override;

 private:
  void refreshLabel();
  std::string text_;
  std::string placeholder_;
  std::string background_;
  std::string fontFile_;
  float fontSize_ = 0.f;
  int maxLength_ = 0;
  bool editing_ = false;
  bool touchEnabled_ = true;
  EditBoxDelegate delegate_;
  std::shared_ptr<Label> label_;
  std::uint64_t listener_ = 0;
  std::uint64_t keyListener_ = 0;
};

// Number of UTF-8 characters (code points) in `s`; stray bytes count one each.
[[nodiscard]] std::size_t utf8Length(const std::string& s);
// The first `n` characters of `s`.
[[nodiscard]] std::string utf8Prefix(const std::string& s, std::size_t n);

}  // namespace engine

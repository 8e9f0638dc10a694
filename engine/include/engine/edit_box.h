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
  static std::shared_ptr<EditBox> create(Size size, const std::string& background = {});
  EditBox();
  [[nodiscard]] NodeKind kind() const override { return NodeKind::EditBox; }

  void setText(const std::string& utf8);
  [[nodiscard]] const std::string& getText() const { return text_; }
  void setPlaceholder(const std::string& utf8);
  [[nodiscard]] const std::string& getPlaceholder() const { return placeholder_; }
  // 0 or below: no limit. Longer text is cut at a character boundary.
  void setMaxLength(int characters);
  [[nodiscard]] int getMaxLength() const { return maxLength_; }
  void setFont(const std::string& fontFile, float size);
  void setFontColor(Color4B c);
  void setDelegate(EditBoxDelegate d) { delegate_ = std::move(d); }
  [[nodiscard]] const std::string& getBackground() const { return background_; }
  [[nodiscard]] Label* getTextLabel() const { return label_.get(); }

  // Editing, driven by a tap on the box and by the platform's text input.
  void beginEditing();
  void insertText(const std::string& utf8);
  void deleteBackward();
  void endEditing();
  [[nodiscard]] bool isEditing() const { return editing_; }
  void onEnter() override;
  void onExit() override;

 private:
  void refreshLabel();
  std::string text_;
  std::string placeholder_;
  std::string background_;
  int maxLength_ = 0;
  bool editing_ = false;
  EditBoxDelegate delegate_;
  std::shared_ptr<Label> label_;
  std::uint64_t listener_ = 0;
};

// Number of UTF-8 characters (code points) in `s`; stray bytes count one each.
[[nodiscard]] std::size_t utf8Length(const std::string& s);
// The first `n` characters of `s`.
[[nodiscard]] std::string utf8Prefix(const std::string& s, std::size_t n);

}  // namespace engine

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <map>
#include <vector>

#include "engine/text_metrics.h"

namespace engine {
namespace {

constexpr float k26_6 = 1.f / 64.f;
constexpr float k16_16 = 1.f / 65536.f;

// Decodes UTF-8; each malformed byte becomes U+FFFD so measuring never stops half-way.
std::vector<char32_t> decodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xe0) == 0xc0) {
      extra = 1;
      cp = b0 & 0x1f;
    } else if ((b0 & 0xf0) == 0xe0) {
      extra = 2;
      cp = b0 & 0x0f;
    } else if ((b0 & 0xf8) == 0xf0) {
      extra = 3;
      cp = b0 & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    bool ok = i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((b & 0xc0) != 0x80) ok = false;
      cp = (cp << 6) | (b & 0x3f);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

class FreeTypeMetrics : public TextMetrics {
 public:
  FreeTypeMetrics() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~FreeTypeMetrics() override {
    for (auto& [path, face] : faces_) {
      if (face != nullptr) FT_Done_Face(face);
    }
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  FreeTypeMetrics(const FreeTypeMetrics&) = delete;
  FreeTypeMetrics& operator=(const FreeTypeMetrics&) = delete;

  std::optional<Size> measure(const std::string& utf8, const TextStyle& style) override {
    FT_Face face = faceFor(style.fontPath);
    if (face == nullptr || !(style.size > 0.f) || style.size > 4096.f) return std::nullopt;
    // One design unit per pixel at 72 dpi, so sizes come out in points.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(style.size * 64.f), 72, 72) != 0) {
      return std::nullopt;
    }
    // From the face's design units, unrounded, so a box scales exactly with the size.
    const float lineHeight = static_cast<float>(face->ascender - face->descender) * style.size /
                             static_cast<float>(face->units_per_EM);
    // Synthetic bold widens every glyph by about a 24th of the size.
    const float boldExtra = style.bold ? style.size / 24.f : 0.f;

    const auto text = decodeUtf8(utf8);
    float widest = 0.f;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
      auto end = std::find(text.begin() + static_cast<long>(start), text.end(), U'\n');
      const std::vector<char32_t> paragraph(text.begin() + static_cast<long>(start), end);
      for (const float w : wrap(face, paragraph, style.wrapWidth, boldExtra)) {
        widest = std::max(widest, w);
        ++lines;
      }
      if (end == text.end()) break;
      start = static_cast<std::size_t>(end - text.begin()) + 1;
    }
    const auto outline = static_cast<float>(std::max(0, style.outline));
    return Size(widest + 2.f * outline, static_cast<float>(lines) * lineHeight + 2.f * outline);
  }

 private:
  // Faces are opened once per path; a path that failed stays failed for this run.
  FT_Face faceFor(const std::string& path) {
    if (library_ == nullptr || path.empty()) return nullptr;
    if (const auto it = faces_.find(path); it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) face = nullptr;
    if (face != nullptr && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
      FT_Done_Face(face);
      face = nullptr;
    }
    faces_[path] = face;
    return face;
  }

  // Unhinted advance plus the pair's kerning, both at the face's current size.
  static float advance(FT_Face face, FT_UInt prev, FT_UInt glyph) {
    FT_Fixed adv = 0;
    float w = 0.f;
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_HINTING, &adv) == 0) {
      w = static_cast<float>(adv) * k16_16;
    }
    if (prev != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kern{};
      if (FT_Get_Kerning(face, prev, glyph, FT_KERNING_UNFITTED, &kern) == 0) {
        w += static_cast<float>(kern.x) * k26_6;
      }
    }
    return w;
  }

  static float width(FT_Face face, const std::vector<char32_t>& text, std::size_t from,
                     std::size_t to, float boldExtra) {
    float w = 0.f;
    FT_UInt prev = 0;
    for (std::size_t i = from; i < to; ++i) {
      const FT_UInt glyph = FT_Get_Char_Index(face, text[i]);
      w += advance(face, prev, glyph) + boldExtra;
      prev = glyph;
    }
    return w;
  }

  // Line widths of one paragraph, broken greedily at spaces so no line passes `wrapWidth`
  // (a single word longer than that keeps a line of its own).
  static std::vector<float> wrap(FT_Face face, const std::vector<char32_t>& text, float wrapWidth,
                                 float boldExtra) {
    if (!(wrapWidth > 0.f)) return {width(face, text, 0, text.size(), boldExtra)};
    std::vector<float> lines;
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;  // end of the last word that fits on the line
    float lineWidth = 0.f;
    std::size_t i = 0;
    while (i <= text.size()) {
      const auto wordEnd = static_cast<std::size_t>(
          std::find(text.begin() + static_cast<long>(i), text.end(), U' ') - text.begin());
      const float candidate = width(face, text, lineStart, wordEnd, boldExtra);
      if (candidate > wrapWidth && lineEnd > lineStart) {
        lines.push_back(lineWidth);
        lineStart = i;
        lineWidth = width(face, text, lineStart, wordEnd, boldExtra);
      } else {
        lineWidth = candidate;
      }
      lineEnd = wordEnd;
      if (wordEnd >= text.size()) break;
      i = wordEnd + 1;
    }
    lines.push_back(lineWidth);
    return lines;
  }

  FT_Library library_ = nullptr;
  std::map<std::string, FT_Face> faces_;
};

}  // namespace

std::unique_ptr<TextMetrics> makeFreeTypeMetrics() { return std::make_unique<FreeTypeMetrics>(); }

}  // namespace engine

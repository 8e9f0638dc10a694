#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <unordered_map>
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

// One face's measured boxes, by everything but the font that shapes them.
struct MeasureKey {
  std::string text;
  float size = 0.f;
  bool bold = false;
  int outline = 0;
  float wrapWidth = 0.f;
  bool operator==(const MeasureKey&) const = default;
};

struct MeasureKeyHash {
  std::size_t operator()(const MeasureKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2); };
    mix(std::hash<float>{}(k.size));
    mix(std::hash<float>{}(k.wrapWidth));
    mix(static_cast<std::size_t>(k.outline) * 2u + (k.bold ? 1u : 0u));
    return h;
  }
};

// A face keeps at most this many boxes; a label counting down asks for a new text every
// second, and the next ones are measured again after a clear.
constexpr std::size_t kMaxMeasured = 4096;

std::vector<FT_Byte> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::vector<FT_Byte> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  return bytes;
}

class FreeTypeMetrics : public TextMetrics {
 public:
  FreeTypeMetrics() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~FreeTypeMetrics() override {
    for (auto& [path, face] : faces_) {
      if (face.face != nullptr) FT_Done_Face(face.face);
    }
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  FreeTypeMetrics(const FreeTypeMetrics&) = delete;
  FreeTypeMetrics& operator=(const FreeTypeMetrics&) = delete;

  // A play screen's item strips make about 700 price labels of a few dozen prices: each box is
  // measured once and then answered from the face's table.
  std::optional<Size> measure(const std::string& utf8, const TextStyle& style) override {
    Face* entry = faceFor(style.fontPath);
    if (entry == nullptr || !(style.size > 0.f) || style.size > 4096.f) return std::nullopt;
    MeasureKey key{utf8, style.size, style.bold, style.outline, style.wrapWidth};
    if (const auto it = entry->measured.find(key); it != entry->measured.end()) return it->second;
    const auto box = measureAnew(entry->face, utf8, style);
    if (!box) return std::nullopt;
    if (entry->measured.size() >= kMaxMeasured) entry->measured.clear();
    entry->measured.emplace(std::move(key), *box);
    return box;
  }

 private:
  struct Face {
    FT_Face face = nullptr;
    std::vector<FT_Byte> bytes;  // the face's file, alive as long as the face
    std::unordered_map<MeasureKey, Size, MeasureKeyHash> measured;
  };

  static std::optional<Size> measureAnew(FT_Face face, const std::string& utf8, const TextStyle& style) {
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

  // Faces are opened once per path; a path that failed stays failed for this run.
  Face* faceFor(const std::string& path) {
    if (library_ == nullptr || path.empty()) return nullptr;
    if (const auto it = faces_.find(path); it != faces_.end()) {
      return it->second.face != nullptr ? &it->second : nullptr;
    }
    // The face is opened over the file's bytes, read once: a face over the file reads it again
    // for every glyph's advance, and in the browser each read is a call out of the module.
    Face& entry = faces_[path];
    entry.bytes = readBytes(path);
    FT_Face face = nullptr;
    if (entry.bytes.empty() ||
        FT_New_Memory_Face(library_, entry.bytes.data(), static_cast<FT_Long>(entry.bytes.size()), 0,
                           &face) != 0) {
      face = nullptr;
    }
    if (face != nullptr && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
      FT_Done_Face(face);
      face = nullptr;
    }
    if (face == nullptr) entry.bytes = {};
    entry.face = face;
    return face != nullptr ? &entry : nullptr;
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
  std::map<std::string, Face> faces_;
};

}  // namespace

std::unique_ptr<TextMetrics> makeFreeTypeMetrics() { return std::make_unique<FreeTypeMetrics>(); }

}  // namespace engine

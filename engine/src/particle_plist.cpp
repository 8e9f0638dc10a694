// Reading particle effect files (XML property lists). The file is outside input: anything we do
// not understand as a particle effect rejects the whole file with one log line, and the caller
// shows nothing. An embedded texture that is not a PNG gives way to the named texture file, and
// a plist with no effect key at all loads as an empty effect, each with one log line.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "base64.h"
#include "engine/debug_log.h"
#include "engine/number_text.h"
#include "engine/particle_system.h"
#include "inflate.h"

namespace engine {
namespace {

// A particle file is plist > dict > key/value; arrays or dicts inside unknown keys add a level
// or two. Anything deeper is not an effect file.
constexpr int kMaxPlistDepth = 16;

// No key of an effect means anything beyond this (points, seconds, degrees, counts); larger
// values would only overflow once the simulation and the renderer scale them.
constexpr double kMaxPlistMagnitude = 1e7;

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

using FloatField = float& (*)(ParticleConfig&);
struct FloatKey {
  const char* name;
  FloatField field;
};

// Every number key read as a float, with the member it fills.
const FloatKey kFloatKeys[] = {
    {"duration", [](ParticleConfig& c) -> float& { return c.duration; }},
    {"particleLifespanVariance", [](ParticleConfig& c) -> float& { return c.lifespanVariance; }},
    {"angle", [](ParticleConfig& c) -> float& { return c.angle; }},
    {"angleVariance", [](ParticleConfig& c) -> float& { return c.angleVariance; }},
    {"sourcePositionx", [](ParticleConfig& c) -> float& { return c.sourcePosition.x; }},
    {"sourcePositiony", [](ParticleConfig& c) -> float& { return c.sourcePosition.y; }},
    {"sourcePositionVariancex",
     [](ParticleConfig& c) -> float& { return c.sourcePositionVariance.x; }},
    {"sourcePositionVariancey",
     [](ParticleConfig& c) -> float& { return c.sourcePositionVariance.y; }},
    {"startParticleSize", [](ParticleConfig& c) -> float& { return c.startSize; }},
    {"startParticleSizeVariance", [](ParticleConfig& c) -> float& { return c.startSizeVariance; }},
    {"finishParticleSize", [](ParticleConfig& c) -> float& { return c.finishSize; }},
    {"finishParticleSizeVariance",
     [](ParticleConfig& c) -> float& { return c.finishSizeVariance; }},
    {"rotationStart", [](ParticleConfig& c) -> float& { return c.rotationStart; }},
    {"rotationStartVariance", [](ParticleConfig& c) -> float& { return c.rotationStartVariance; }},
    {"rotationEnd", [](ParticleConfig& c) -> float& { return c.rotationEnd; }},
    {"rotationEndVariance", [](ParticleConfig& c) -> float& { return c.rotationEndVariance; }},
    {"startColorRed", [](ParticleConfig& c) -> float& { return c.startColor.r; }},
    {"startColorGreen", [](ParticleConfig& c) -> float& { return c.startColor.g; }},
    {"startColorBlue", [](ParticleConfig& c) -> float& { return c.startColor.b; }},
    {"startColorAlpha", [](ParticleConfig& c) -> float& { return c.startColor.a; }},
    {"startColorVarianceRed", [](ParticleConfig& c) -> float& { return c.startColorVariance.r; }},
    {"startColorVarianceGreen", [](ParticleConfig& c) -> float& { return c.startColorVariance.g; }},
    {"startColorVarianceBlue", [](ParticleConfig& c) -> float& { return c.startColorVariance.b; }},
    {"startColorVarianceAlpha", [](ParticleConfig& c) -> float& { return c.startColorVariance.a; }},
    {"finishColorRed", [](ParticleConfig& c) -> float& { return c.finishColor.r; }},
    {"finishColorGreen", [](ParticleConfig& c) -> float& { return c.finishColor.g; }},
    {"finishColorBlue", [](ParticleConfig& c) -> float& { return c.finishColor.b; }},
    {"finishColorAlpha", [](ParticleConfig& c) -> float& { return c.finishColor.a; }},
    {"finishColorVarianceRed", [](ParticleConfig& c) -> float& { return c.finishColorVariance.r; }},
    {"finishColorVarianceGreen",
     [](ParticleConfig& c) -> float& { return c.finishColorVariance.g; }},
    {"finishColorVarianceBlue",
     [](ParticleConfig& c) -> float& { return c.finishColorVariance.b; }},
    {"finishColorVarianceAlpha",
     [](ParticleConfig& c) -> float& { return c.finishColorVariance.a; }},
    {"gravityx", [](ParticleConfig& c) -> float& { return c.gravity.x; }},
    {"gravityy", [](ParticleConfig& c) -> float& { return c.gravity.y; }},
    {"speed", [](ParticleConfig& c) -> float& { return c.speed; }},
    {"speedVariance", [](ParticleConfig& c) -> float& { return c.speedVariance; }},
    {"radialAcceleration", [](ParticleConfig& c) -> float& { return c.radialAccel; }},
    {"radialAccelVariance", [](ParticleConfig& c) -> float& { return c.radialAccelVariance; }},
    {"tangentialAcceleration", [](ParticleConfig& c) -> float& { return c.tangentialAccel; }},
    {"tangentialAccelVariance",
     [](ParticleConfig& c) -> float& { return c.tangentialAccelVariance; }},
    {"maxRadius", [](ParticleConfig& c) -> float& { return c.maxRadius; }},
    {"maxRadiusVariance", [](ParticleConfig& c) -> float& { return c.maxRadiusVariance; }},
    {"minRadius", [](ParticleConfig& c) -> float& { return c.minRadius; }},
    {"minRadiusVariance", [](ParticleConfig& c) -> float& { return c.minRadiusVariance; }},
    {"rotatePerSecond", [](ParticleConfig& c) -> float& { return c.rotatePerSecond; }},
    {"rotatePerSecondVariance",
     [](ParticleConfig& c) -> float& { return c.rotatePerSecondVariance; }},
    // Read here, checked below.
    {"particleLifespan", [](ParticleConfig& c) -> float& { return c.lifespan; }},
    {"emissionRate", [](ParticleConfig& c) -> float& { return c.emissionRate; }},
};

bool isBlendFactor(int v) { return v == 0 || v == 1 || (v >= 768 && v <= 775); }

bool hasElementChild(pugi::xml_node n) {
  for (pugi::xml_node c : n.children()) {
    if (c.type() == pugi::node_element) return true;
  }
  return false;
}

std::string_view trimmed(std::string_view s) {
  constexpr std::string_view ws = " \t\r\n";
  const auto b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

class PlistReader {
 public:
  // The one reason the file was refused; empty while all is well.
  std::string error;
  // What a file that loads anyway did not give as it says (one line at most).
  std::string note;

  std::optional<ParticleConfig> read(std::string_view xml) {
    pugi::xml_document doc;
    // parse_doctype keeps the DOCTYPE node so its internal subset can be refused; pugixml never
    // expands declared entities or loads external ones, but a file that declares any is not a
    // particle effect.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype);
    if (!parsed) return fail(std::string("broken XML: ") + parsed.description());
    for (pugi::xml_node n : doc.children()) {
      if (n.type() == pugi::node_doctype &&
          std::string_view(n.value()).find('[') != std::string_view::npos) {
        return fail("document type declares entities");
      }
    }
    if (depthOf(doc) > kMaxPlistDepth) return fail("nested too deeply");

    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) == "plist") root = firstElement(root);
    if (!root || std::string_view(root.name()) != "dict") return fail("root is not a dict");

    std::map<std::string, pugi::xml_node, std::less<>> values;
    if (!collect(root, values)) return std::nullopt;
    if (!hasEffectKey(values)) note = "has no particle effect keys; it shows nothing";
    return build(values);
  }

 private:
  std::nullopt_t fail(std::string why) {
    if (error.empty()) error = std::move(why);
    return std::nullopt;
  }
  bool refuse(std::string why) {
    fail(std::move(why));
    return false;
  }

  static pugi::xml_node firstElement(pugi::xml_node n) {
    for (pugi::xml_node c : n.children()) {
      if (c.type() == pugi::node_element) return c;
    }
    return {};
  }

  // Element depth of the document, walked without recursion.
  static int depthOf(const pugi::xml_document& doc) {
    struct Walker : pugi::xml_tree_walker {
      int deepest = 0;
      bool for_each(pugi::xml_node& n) override {
        if (n.type() == pugi::node_element && depth() + 1 > deepest) deepest = depth() + 1;
        return deepest <= kMaxPlistDepth;  // stop early on a hostile file
      }
    } walker;
    const_cast<pugi::xml_document&>(doc).traverse(walker);
    return walker.deepest;
  }

  static bool hasEffectKey(const std::map<std::string, pugi::xml_node, std::less<>>& values) {
    for (const FloatKey& k : kFloatKeys) {
      if (values.contains(k.name)) return true;
    }
    for (const char* key : {"maxParticles", "emitterType", "positionType", "blendFuncSource",
                            "blendFuncDestination", "textureFileName", "textureImageData"}) {
      if (values.contains(key)) return true;
    }
    return false;
  }

  // Pairs each <key> with the element after it; a later duplicate key wins.
  bool collect(pugi::xml_node dict, std::map<std::string, pugi::xml_node, std::less<>>& values) {
    pugi::xml_node pendingKey;
    for (pugi::xml_node c : dict.children()) {
      if (c.type() != pugi::node_element) continue;
      const bool isKey = std::string_view(c.name()) == "key";
      if (pendingKey) {
        if (isKey) return refuse("a key has no value");
        values[pendingKey.child_value()] = c;
        pendingKey = {};
      } else {
        if (!isKey) return refuse("a value has no key");
        pendingKey = c;
      }
    }
    if (pendingKey) return refuse("a key has no value");
    return true;
  }

  // <real>, <integer> or a numeric <string>; empty reads 0. Finite and within float range.
  bool number(pugi::xml_node v, const char* key, double& out) {
    const std::string_view type = v.name();
    if ((type != "real" && type != "integer" && type != "string") || hasElementChild(v)) {
      return refuse(std::string(key) + " is not a number");
    }
    std::string_view text = trimmed(v.child_value());
    if (text.empty()) {
      out = 0.0;
      return true;
    }
    if (text.front() == '+') text.remove_prefix(1);
    double d = 0.0;
    if (!engine::parseNumberText(text, d)) {
      return refuse(std::string(key) + " is not a number");
    }
    if (!std::isfinite(d)) return refuse(std::string(key) + " is not a finite number");
    if (std::fabs(d) > kMaxPlistMagnitude) return refuse(std::string(key) + " is out of range");
    out = d;
    return true;
  }

  bool integer(pugi::xml_node v, const char* key, int& out) {
    double d = 0.0;
    if (!number(v, key, d)) return false;
    out = static_cast<int>(std::lround(d));
    return true;
  }

  std::optional<ParticleConfig> build(
      const std::map<std::string, pugi::xml_node, std::less<>>& values) {
    ParticleConfig c;
    auto find = [&](const char* key) -> pugi::xml_node {
      const auto it = values.find(key);
      return it == values.end() ? pugi::xml_node() : it->second;
    };

    for (const FloatKey& k : kFloatKeys) {
      if (pugi::xml_node v = find(k.name)) {
        double d = 0.0;
        if (!number(v, k.name, d)) return std::nullopt;
        k.field(c) = static_cast<float>(d);
      }
    }
    if (pugi::xml_node v = find("maxParticles")) {
      if (!integer(v, "maxParticles", c.maxParticles)) return std::nullopt;
    }
    if (c.maxParticles < 0 || c.maxParticles > kMaxParticlePool) {
      return fail("maxParticles " + std::to_string(c.maxParticles) + " is out of range");
    }
    if (c.lifespan < 0.f) return fail("particleLifespan is negative");
    if (c.emissionRate < 0.f) return fail("emissionRate is negative");
    if (!find("emissionRate") && c.lifespan > 0.f) {
      c.emissionRate = static_cast<float>(c.maxParticles) / c.lifespan;
    }
    if (pugi::xml_node v = find("emitterType")) {
      if (!integer(v, "emitterType", c.emitterType)) return std::nullopt;
      if (c.emitterType != 0 && c.emitterType != 1) return fail("emitterType is unknown");
    }
    if (pugi::xml_node v = find("positionType")) {
      if (!integer(v, "positionType", c.positionType)) return std::nullopt;
      if (c.positionType < 0 || c.positionType > 2) return fail("positionType is unknown");
    }
    if (pugi::xml_node v = find("blendFuncSource")) {
      if (!integer(v, "blendFuncSource", c.blendSource)) return std::nullopt;
      if (!isBlendFactor(c.blendSource)) return fail("blendFuncSource is unknown");
    }
    if (pugi::xml_node v = find("blendFuncDestination")) {
      if (!integer(v, "blendFuncDestination", c.blendDestination)) return std::nullopt;
      if (!isBlendFactor(c.blendDestination)) return fail("blendFuncDestination is unknown");
    }
    if (pugi::xml_node v = find("textureFileName")) {
      if (std::string_view(v.name()) != "string" || hasElementChild(v)) {
        return fail("textureFileName is not a string");
      }
      c.textureFileName = std::string(trimmed(v.child_value()));
    }
    if (pugi::xml_node v = find("textureImageData")) {
      const std::string_view type = v.name();
      if ((type != "data" && type != "string") || hasElementChild(v)) {
        return fail("textureImageData is not data");
      }
      if (!embeddedTexture(v.child_value(), c)) return std::nullopt;
    }
    return c;
  }

  // base64, then gzip or zlib, then a PNG; each stage capped at kMaxEmbeddedTextureBytes.
  bool embeddedTexture(std::string_view text, ParticleConfig& c) {
    if (trimmed(text).empty()) return true;  // an empty block: use the file name
    const auto packed = base64Decode(text, kMaxEmbeddedTextureBytes);
    if (!packed) return refuse("textureImageData is not base64 or too large");
    auto png = inflateGzipOrZlib(*packed, kMaxEmbeddedTextureBytes);
    if (!png) return refuse("textureImageData is corrupt or inflates too large");
    if (png->size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), png->begin())) {
      // Older editors embed other formats (gzip-compressed TIFF) and name the file beside it.
      if (c.textureFileName.empty()) return refuse("textureImageData is not a PNG image");
      note = "textureImageData is not a PNG image; using textureFileName instead";
      return true;
    }
    // Embedded textures are cached by content: FNV-1a over the PNG bytes, plus the length.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char b : *png) h = (h ^ b) * 1099511628211ull;
    char key[64];
    std::snprintf(key, sizeof key, "embedded:%016llx:%zu", static_cast<unsigned long long>(h),
                  png->size());
    c.textureKey = key;
    c.texturePng = std::move(*png);
    return true;
  }
};

}  // namespace

PlistRead readParticlePlist(std::string_view xml, std::string_view sourceName) {
  PlistReader reader;
  PlistRead out{reader.read(xml), {}};
  const std::string file = "Particle file \"" + std::string(sourceName) + "\" ";
  if (!out.config) {
    out.line = file + "skipped: " + reader.error;
  } else if (!reader.note.empty()) {
    out.line = file + reader.note;
  }
  return out;
}

std::optional<ParticleConfig> parseParticlePlist(std::string_view xml,
                                                 std::string_view sourceName) {
  PlistRead read = readParticlePlist(xml, sourceName);
  if (!read.line.empty()) debugLog(read.line);
  return std::move(read.config);
}

}  // namespace engine

/*
 * Reads the recipe JSON and builds one complete emitter dictionary for each output file. The
 * settings are layered: every effect starts as a copy of the defaults, then takes its look, then
 * its own "set", and a later layer overwrites an earlier one. The keys named by the defaults are
 * gathered first, because each layer is checked against them. The first problem found throws, so a
 * caller gets the full result or none.
 */
#include "recipes.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "tools/common/numbered_names.h"
#include "tools/common/json_file.h"

namespace particlegen {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Grouped settings the recipe file may give as one array.
const std::map<std::string, std::vector<std::string>>& shorthands() {
  // Built once, on first use. A colour name expands to four keys in the order red, green, blue,
  // alpha, and that order is how array elements find their key.
  static const std::map<std::string, std::vector<std::string>> table = [] {
    std::map<std::string, std::vector<std::string>> t;
    for (const char* c :
         {"startColor", "startColorVariance", "finishColor", "finishColorVariance"}) {
      const std::string base = c;
      t[base] = {base + "Red", base + "Green", base + "Blue", base + "Alpha"};
    }
    t["sourcePosition"] = {"sourcePositionx", "sourcePositiony"};
    t["sourcePositionVariance"] = {"sourcePositionVariancex", "sourcePositionVariancey"};
    t["gravity"] = {"gravityx", "gravityy"};
    return t;
  }();
  return table;
}

const std::set<std::string> kBlendKeys = {"blendFuncSource", "blendFuncDestination"};
const std::set<int> kBlendValues = {0, 1, 768, 769, 770, 771, 772, 773, 774, 775};
// Optional keys that the defaults need not carry.
const std::set<std::string> kOptionalKeys = {"emissionRate", "positionType", "rotationIsDir"};

// Writes one scalar, replacing any earlier value. Blend keys are stored as int and the others as
// double, even when the JSON number is whole, and this choice decides whether the plist shows
// <integer> or <real>.
void setKey(PlistDict& dict, const std::set<std::string>& known, const std::string& where,
            const std::string& key, const json& value) {
  if (!known.count(key) && !kOptionalKeys.count(key)) fail(where, "unknown key \"" + key + "\"");
  if (!value.is_number()) fail(where, "\"" + key + "\" must be a number");
  if (kBlendKeys.count(key)) {
    // The integer test comes first, so 770.0 is refused rather than converted.
    if (!value.is_number_integer() || !kBlendValues.count(value.get<int>())) {
      fail(where, "\"" + key + "\" must be a GL blend enum");
    }
    dict[key] = value.get<int>();
  } else {
    const double v = value.get<double>();
    if (!std::isfinite(v)) fail(where, "\"" + key + "\" is not finite");
    dict[key] = v;
  }
}

void apply(PlistDict& dict, const std::set<std::string>& known, const std::string& where,
           const json& settings) {
  if (!settings.is_object()) fail(where, "settings must be an object");
  // Items come in sorted key order, and each shorthand is a prefix of the keys it stands for. If
  // one object gives both "gravity" and "gravityx", the single key is therefore applied second and
  // wins.
  for (const auto& [key, value] : settings.items()) {
    const auto group = shorthands().find(key);
    if (group == shorthands().end()) {
      setKey(dict, known, where, key, value);
      continue;
    }
    if (!value.is_array() || value.size() != group->second.size()) {
      fail(where, "\"" + key + "\" needs " + std::to_string(group->second.size()) + " numbers");
    }
    // "gravity": [0, -100] sets gravityx to 0 and gravityy to -100; each element passes the same
    // checks as a key written out in full.
    for (std::size_t i = 0; i < group->second.size(); ++i)
      setKey(dict, known, where, group->second[i], value[i]);
  }
}

// An absent key reads as 0. In check() that makes a missing maxParticles, particleLifespan or
// duration fail, while a missing emitterType passes as 0.
double num(const PlistDict& d, const std::string& key) {
  const auto it = d.find(key);
  if (it == d.end()) return 0;
  if (const auto* v = std::get_if<double>(&it->second)) return *v;
  return std::get<int>(it->second);
}

// What every reader needs to produce a visible effect.
void check(const EffectRecipe& e) {
  const auto& d = e.dict;
  const double maxParticles = num(d, "maxParticles");
  if (maxParticles < 1 || maxParticles > 1000 || maxParticles != std::floor(maxParticles)) {
    fail(e.file, "maxParticles must be a whole number 1..1000");
  }
  if (num(d, "particleLifespan") <= 0) fail(e.file, "particleLifespan must be above 0");
  // Tests the shortest life the variance allows: lifespan 1 with variance 1 reaches 0 and is
  // refused, variance 0.9 leaves 0.1 and passes.
  if (num(d, "particleLifespan") - num(d, "particleLifespanVariance") <= 0) {
    fail(e.file, "particleLifespanVariance would give particles no life");
  }
  const double duration = num(d, "duration");
  if (duration != -1 && duration <= 0) fail(e.file, "duration must be -1 (for ever) or above 0");
  const double type = num(d, "emitterType");
  if (type != 0 && type != 1) fail(e.file, "emitterType must be 0 or 1");
  for (const auto& group :
       {"startColor", "startColorVariance", "finishColor", "finishColorVariance"}) {
    for (const auto& key : shorthands().at(group)) {
      if (num(d, key) < 0 || num(d, key) > 1) fail(e.file, key + " must be 0..1");
    }
  }
}

// Replaces the first "%d" only: "star%d.plist" with 3 gives "star3.plist". A pattern without it
// comes back unchanged, so a second index for it would end in the "listed twice" error.
std::string expand(const std::string& pattern, int index) {
  const auto at = pattern.find("%d");
  return at == std::string::npos
             ? pattern
             : pattern.substr(0, at) + std::to_string(index) + pattern.substr(at + 2);
}

}  // namespace

Recipes loadRecipes(const std::filesystem::path& path) {
  const json doc = toolscommon::readJsonFile(path);
  for (const char* section : {"defaults", "textures", "looks", "effects"}) {
    if (!doc.contains(section)) fail(path.string(), std::string("no \"") + section + "\" section");
  }

  Recipes out;
  try {
    for (const auto& [name, t] : doc.at("textures").items()) {
      // The length test asks for at least one character before the extension, so a bare ".png" is
      // refused.
      if (name.size() < 5 || name.substr(name.size() - 4) != ".png")
        fail(name, "textures are .png files");
      out.textures[name] = {t.at("shape").get<std::string>(), t.value("size", 32)};
    }
    // The defaults name every key an effect file carries.
    std::set<std::string> known;
    for (const auto& [key, value] : doc.at("defaults").items()) {
      const auto group = shorthands().find(key);
      if (group == shorthands().end()) {
        known.insert(key);
      } else {
        known.insert(group->second.begin(), group->second.end());
      }
    }
    PlistDict defaults;
    apply(defaults, known, "defaults", doc.at("defaults"));

    // Shared by all effect entries, so two different patterns that expand to the same name are
    // caught too.
    std::set<std::string> seen;
    for (const json& e : doc.at("effects")) {
      const std::string pattern = e.value("file", "");
      if (pattern.size() < 7 || pattern.substr(pattern.size() - 6) != ".plist") {
        fail(pattern.empty() ? path.string() : pattern, "each effect needs a \".plist\" file name");
      }
      for (const auto& [key, value] : e.items()) {
        static const std::set<std::string> kEffectKeys = {"file",    "range", "values", "look",
                                                          "texture", "embed", "set"};
        // Optional fields are read with a fallback, so without this test a misspelt "embed" would
        // be ignored silently.
        if (!kEffectKeys.count(key)) fail(pattern, "unknown key \"" + key + "\"");
      }
      const std::string look = e.at("look").get<std::string>();
      if (!doc.at("looks").contains(look)) fail(pattern, "unknown look \"" + look + "\"");
      const std::string texture = e.at("texture").get<std::string>();
      if (!out.textures.count(texture)) fail(pattern, "unknown texture \"" + texture + "\"");
      for (int index : toolscommon::numbersOf(e, pattern)) {
        EffectRecipe effect{expand(pattern, index), look, texture, e.value("embed", false),
                            defaults};
        // The look goes before "set" so that the entry's own settings win.
        apply(effect.dict, known, effect.file, doc.at("looks").at(look));
        if (e.contains("set")) apply(effect.dict, known, effect.file, e.at("set"));
        // Runs on the merged result, since limits such as lifespan against variance can combine
        // values from different layers.
        check(effect);
        if (!seen.insert(effect.file).second) fail(effect.file, "listed twice");
        out.effects.push_back(std::move(effect));
      }
    }
  } catch (const json::exception& ex) {
    // Missing fields and wrong types surface as json exceptions, which get the recipe path added
    // here. Errors raised by fail() are not of that type and pass through unchanged.
    fail(path.string(), ex.what());
  }
  return out;
}

}  // namespace particlegen

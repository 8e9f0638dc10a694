// The saved game as JSON: what an export writes, and what an import accepts or refuses.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/key_value_store.h"
#include "engine/save_json.h"

namespace {

using engine::ValueType;

// Besides one value of each type it holds the awkward ones: the smallest int, a float that needs
// an exponent, an empty string, and text with a two-byte character, quotes and a backslash that
// JSON has to escape.
std::unique_ptr<engine::KeyValueStore> storeOfEveryKind() {
  auto s = engine::makeMemoryStore();
  s->setInt("TotalCoin", 1000);
  s->setInt("minInt", INT_MIN);
  s->setBool("isMusicOn", true);
  s->setFloat("SFXSound", 0.7f);
  s->setFloat("tiny", -1.25e-7f);
  s->setString("USERNAME", "Zo\xC3\xAB \"the\" \\ best");
  s->setString("nextAdmobTime", "");
  return s;
}

TEST(SaveJson, ExportShowsEachTypeAsTheGameReadsItAndImportGivesTheSameStoreBack) {
  const auto original = storeOfEveryKind();
  const nlohmann::json doc = engine::saveJson(*original);
  EXPECT_EQ(doc["TotalCoin"], (nlohmann::json{{"type", "int"}, {"value", 1000}}));
  EXPECT_EQ(doc["isMusicOn"]["value"], true);
  // 0.7f widened to double is about 0.699999988, so this equality holds only if the export writes
  // the shortest decimal that reads back as the same float.
  EXPECT_EQ(doc["SFXSound"]["value"].get<double>(), 0.7) << "the shortest decimal of the float";
  EXPECT_EQ(doc["USERNAME"]["type"], "string");

  // The result is either the entries or a message saying why the text was refused, so the
  // alternative is asserted before std::get, which throws on the wrong one.
  auto read = engine::readSaveJson(doc.dump(2));
  ASSERT_TRUE(std::holds_alternative<std::vector<engine::StoredValue>>(read))
      << std::get<std::string>(read);
  auto copy = engine::makeMemoryStore();
  copy->setInt("StaleKey", 5);  // an import replaces the content whole
  engine::replaceSave(*copy, std::get<std::vector<engine::StoredValue>>(read));
  // Comparing whole documents covers every key, type and value at once, and would also show a
  // stale key left behind.
  EXPECT_EQ(engine::saveJson(*copy), doc);
  EXPECT_EQ(copy->getString("USERNAME"), original->getString("USERNAME"));
  EXPECT_EQ(copy->getFloat("tiny"), -1.25e-7f);
  EXPECT_EQ(copy->getInt("StaleKey"), 0);
}

TEST(SaveJson, StoredTextTheGameCannotReadExportsAsWhatItReads) {
  // As a damaged or foreign file might hold them; the game's getters read these as zero.
  const std::vector<engine::StoredValue> odd = {
      {"a", ValueType::Int, "abc"},
      {"b", ValueType::Int, "99999999999999999999"},
      {"c", ValueType::Float, "1e999"},
      {"d", ValueType::Bool, "1"},
  };
  for (const auto& v : odd) {
    SCOPED_TRACE(v.key);
    // Numbers out of range export as 0 and are not clamped, and a bool stored as "1" is false. The
    // json library compares integers and floats by value, so json(0) matches 0.0 as well.
    EXPECT_EQ(engine::storedValueJson(v)["value"], v.type == ValueType::Bool
                                                       ? nlohmann::json(false)
                                                       : nlohmann::json(0));
  }
}

TEST(SaveJson, ABadFileIsRefusedNamingItsFirstBadEntry) {
  struct Case {
    std::string text;
    std::string message;  // part of the answer
  };
  // One character over the limit; a key of exactly 200 is accepted in the last test.
  const std::string longKey(201, 'k');
  // Several cases sit just past a limit: 2147483648 is INT_MAX + 1, and 1e39 is finite as a double
  // but too large for a float. The bytes C2 85 encode the control character U+0085, so keys must
  // be judged by character and not by byte. Repeated keys have to be caught during parsing, since
  // a finished JSON object holds each key once.
  const std::vector<Case> cases = {
      {"", "not JSON"},
      {"{\"TotalCoin\": {\"type\": \"int\", \"value\": 1}", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"TotalCoin": {"type": "int", "value": 1.5}})", "entry \"TotalCoin\": an int is a whole number"},
      {R"({"TotalCoin": {"type": "int", "value": 2147483648}})", "an int is a whole number"},
      {R"({"TotalCoin": {"type": "int", "value": "12"}})", "an int is a whole number"},
      {R"({"isMusicOn": {"type": "bool", "value": 1}})", "entry \"isMusicOn\": a bool is true or false"},
      {R"({"SFXSound": {"type": "float", "value": 1e39}})", "a float is a finite number"},
      {R"({"USERNAME": {"type": "string", "value": 7}})", "a string value is a JSON string"},
      {R"({"TotalCoin": {"type": "long", "value": 1}})", "unknown type \"long\""},
      {R"({"TotalCoin": {"type": "int"}})", "wants {\"type\": TYPE, \"value\": VALUE}"},
      {R"({"TotalCoin": {"type": "int", "value": 1, "extra": 0}})", "and nothing else"},
      {R"({"TotalCoin": 1000})", "wants {\"type\""},
      {R"({"": {"type": "int", "value": 1}})", "at least one character"},
      {"{\"" + longKey + "\": {\"type\": \"int\", \"value\": 1}}", "at most 200 characters"},
      {R"({"a\tb": {"type": "int", "value": 1}})", "only printable characters"},
      {"{\"a\xC2\x85\": {\"type\": \"int\", \"value\": 1}}", "only printable characters"},
      {R"({"K": {"type": "int", "value": 1}, "K": {"type": "int", "value": 2}})", "entry \"K\": the key appears twice"},
      {R"({"K": {"type": "int", "value": 1, "type": "string", "value": "x"}})",
       "entry \"K\": \"type\" appears twice"},
      {R"({"K": {"value": 1, "value": 2, "type": "int"}})", "entry \"K\": \"value\" appears twice"},
      {R"({"K": {"type": "int", "value": [1]}})", "entry \"K\": an int is a whole number"},
      {R"({"K": {"value": {"type": "int", "value": 1}, "type": "string"}})",
       "entry \"K\": a string value is a JSON string"},
      {R"({"K": {"type": ["int"], "value": 1}})", "entry \"K\": wants {"},
      // The first bad entry in the file's order is the one named, even before a later fault.
      {R"({"A": {"type": "int", "value": 1}, "B": {"type": "int", "value": true}, "C": x})",
       "entry \"B\": an int"},
      {R"({"Zed": {"type": "int", "value": 1}, "Bee": {"type": "bool", "value": 3}, "Ant": {"type": "x", "value": 0}})",
       "entry \"Bee\""},
  };
  for (const Case& c : cases) {
    // Only the start of the text is traced, which keeps the long-key case readable.
    SCOPED_TRACE(c.text.substr(0, 80));
    const auto read = engine::readSaveJson(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    // Looks for a part of the message, so wording around it may change without breaking the case.
    EXPECT_NE(std::get<std::string>(read).find(c.message), std::string::npos)
        << std::get<std::string>(read);
  }
}

TEST(SaveJson, AFileOfAMillionKeysIsRefusedAtItsBadFirstEntry) {
  // About 12 MB; the reading stops at the first entry.
  std::string text = R"({"TotalCoin": {"type": "int", "value": "lots"})";
  // These entries are bad too, a bare 0 being no typed value, so a reader that went on and
  // reported a later one would fail the check below.
  for (int i = 0; i < 1000000; ++i) text += ",\"k" + std::to_string(i) + "\":0";
  text += "}";
  const auto read = engine::readSaveJson(text);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_NE(std::get<std::string>(read).find("entry \"TotalCoin\": an int"), std::string::npos);
}

TEST(SaveJson, KeysUpTo200PrintableCharactersOfAnyScriptAreAccepted) {
  std::string accented;
  // The limit counts characters: this key is 400 bytes long and still allowed, while a byte count
  // would refuse it.
  for (int i = 0; i < 200; ++i) accented += "\xC3\xAB";  // 200 characters, 400 bytes
  const nlohmann::json doc = {{accented, {{"type", "int"}, {"value", 1}}},
                              {"Zo\xC3\xAB's key \xE2\x82\xAC", {{"type", "int"}, {"value", 2}}}};
  const auto read = engine::readSaveJson(doc.dump());
  ASSERT_TRUE(std::holds_alternative<std::vector<engine::StoredValue>>(read))
      << std::get<std::string>(read);
  EXPECT_EQ(std::get<std::vector<engine::StoredValue>>(read).size(), 2u);
}

}  // namespace

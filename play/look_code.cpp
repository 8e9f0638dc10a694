/*
 * Writes a look as base-32 digits and reads it back. lookCode stores each item plus one, which
 * frees digit 0 for a category with nothing worn, and ends with a check digit over all of them.
 * readLookCode peels the text from the front (spaces, prefix, version, body) and returns at the
 * first test that fails. The order matters, since later steps index and convert what earlier ones
 * have measured. A text that passes them all must still survive being dressed again under the
 * garment rules.
 */
#include "play/look_code.h"

#include <cstdio>

namespace {

// Digits and capitals without I, L, O and U: nothing in it reads like anything else.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBase = static_cast<int>(kAlphabet.size());
constexpr std::string_view kPrefix = "WD";
// Beyond this many bytes a text is refused before it is looked at.
constexpr std::size_t kLongestText = 200;

// The digit of an alphabet character, or -1.
int digitOf(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  if (ch == 'O') ch = '0';
  if (ch == 'I' || ch == 'L') ch = '1';
  const std::size_t p = kAlphabet.find(ch);
  return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

// The check digit over the item digits, doubling every other one from the right: any one
// character changed, and most neighbours swapped, give another check.
int checkDigit(const std::array<int, kCategoryCount>& digits) {
  int sum = 0;
  bool doubled = true;
  for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
    const int addend = doubled ? *d * 2 : *d;
    // Adds the two base-32 digits of the addend: 20 doubled is 40, which counts as 1 + 8 = 9.
    // Doubling starts at the last category's digit, and both sides of a code must keep to that.
    sum += addend / kBase + addend % kBase;
    doubled = !doubled;
  }
  // The outer remainder turns 32 into 0 when the sum is a multiple of 32. A sum of 45 leaves 13
  // and gives 19.
  return (kBase - sum % kBase) % kBase;
}

// A character as a message may show it: itself when printable ASCII, else its byte in hex.
std::string shown(char ch) {
  // Unsigned, so that a byte above 0x7F compares and prints as 0x80 to 0xFF and not as a negative
  // number.
  const auto byte = static_cast<unsigned char>(ch);
  char text[8];
  if (byte >= 0x21 && byte <= 0x7e) {
    std::snprintf(text, sizeof text, "'%c'", ch);
  } else {
    std::snprintf(text, sizeof text, "0x%02X", byte);
  }
  return text;
}

bool isSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }

LookCodeRead refused(LookCodeError error, std::string reason) {
  return {std::nullopt, error, std::move(reason)};
}

}  // namespace

std::string lookCode(const LookItems& items) {
  std::array<int, kCategoryCount> digits{};
  for (int c = 1; c <= kCategoryCount; ++c) {
    const int item = items[categorySlot(c)];
    // Item 9 becomes digit 10, written A. The largest item count is 24, so digits stop at 25 and
    // fit the alphabet; a category with more than 30 items would not.
    digits[categorySlot(c - 1)] = isItemOf(c, item) ? item + 1 : 0;
  }
  std::string code(kPrefix);
  code += std::to_string(kLookCodeVersion);
  code += '-';
  for (int d : digits) code += kAlphabet[static_cast<std::size_t>(d)];
  code += kAlphabet[static_cast<std::size_t>(checkDigit(digits))];
  return code;
}

LookCodeRead readLookCode(std::string_view text) {
  // Measured before trimming, so surrounding spaces count towards the limit.
  if (text.size() > kLongestText) {
    return refused(LookCodeError::TooLong, "a look code has " + std::to_string(kLookCodeLength) +
                                               " characters; this text has " +
                                               std::to_string(text.size()));
  }
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (text.empty()) return refused(LookCodeError::Empty, "no look code given");

  auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; };
  // The size test must stay first, as it guards text[0] and text[1].
  if (text.size() < kPrefix.size() || upper(text[0]) != kPrefix[0] || upper(text[1]) != kPrefix[1]) {
    return refused(LookCodeError::NotALookCode, "not a look code (look codes start with WD1-)");
  }
  text.remove_prefix(kPrefix.size());
  long version = 0;
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    // Only six digits enter the value, so it cannot overflow however long the run is. The rest are
    // still counted, and the count alone refuses them below.
    if (digits < 6) version = version * 10 + (text[digits] - '0');
    ++digits;
  }
  // The size is compared before text[digits] is read, for a text that ends in its version number.
  if (digits == 0 || digits >= text.size() || text[digits] != '-') {
    return refused(LookCodeError::NotALookCode, "not a look code (look codes start with WD1-)");
  }
  if (digits > 6 || version != kLookCodeVersion) {
    return refused(LookCodeError::WrongVersion,
                   "a look code of version " + std::string(text.substr(0, std::min<std::size_t>(digits, 6))) +
                       (digits > 6 ? "..." : "") + "; this game reads version " +
                       std::to_string(kLookCodeVersion));
  }
  text.remove_prefix(digits + 1);

  constexpr std::size_t kBody = kCategoryCount + 1;
  if (text.size() != kBody) {
    return refused(LookCodeError::WrongLength, "a look code has " + std::to_string(kBody) +
                                                   " characters after WD1-; this one has " +
                                                   std::to_string(text.size()));
  }
  std::array<int, kCategoryCount + 1> read{};
  for (std::size_t i = 0; i < kBody; ++i) {
    read[i] = digitOf(text[i]);
    if (read[i] < 0) {
      return refused(LookCodeError::BadCharacter, "character " + std::to_string(i + 5) + " (" +
                                                      shown(text[i]) + ") is not in a look code");
    }
  }
  std::array<int, kCategoryCount> itemDigits{};
  // Only the item digits are copied; the last entry of read is the check digit as typed.
  std::copy_n(read.begin(), kCategoryCount, itemDigits.begin());
  if (checkDigit(itemDigits) != read[kCategoryCount]) {
    return refused(LookCodeError::WrongCheck,
                   "the check character does not match: a character was misread or mistyped");
  }

  // Entry 0 stays 0 to match the unused entry of lookItemsOf, because lookMadeByRules compares
  // whole arrays.
  LookItems items{};
  for (int c = 1; c <= kCategoryCount; ++c) {
    // Digit 0 turns back into kNotWorn, so only the upper bound needs a test. For category 12,
    // digit 13 is item 12 and passes, while digit 14 is refused.
    const int item = itemDigits[categorySlot(c - 1)] - 1;
    if (item > categoryItemCount(c)) {
      return refused(LookCodeError::ItemOutOfRange,
                     "category " + std::to_string(c) + " has items 0 to " +
                         std::to_string(categoryItemCount(c)) + "; the code asks for item " +
                         std::to_string(item));
    }
    items[categorySlot(c)] = item;
  }
  if (!lookMadeByRules(items)) {
    // Looks for a more exact reason first: the dress, top, jeans and skirt may be empty, but the
    // categories after them may not.
    for (int c = kSkirtCategory + 1; c <= kCategoryCount; ++c) {
      if (items[categorySlot(c)] == kNotWorn) {
        return refused(LookCodeError::NotMadeByRules,
                       "category " + std::to_string(c) + " is never empty on a dressed girl");
      }
    }
    return refused(LookCodeError::NotMadeByRules,
                   "no dressing makes this dress, top, jeans and skirt together");
  }
  // The error here is only a filler; a caller tells success by items being set.
  return {items, LookCodeError::Empty, {}};
}

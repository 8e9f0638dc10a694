// Builders for particle files in tests: a plist around key/value pairs, and embedded texture
// blocks compressed the two ways the files carry them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace particle_test {

// A complete plist document whose root dict holds `body`.
std::string plist(std::string_view body);
// "<key>k</key><real>v</real>"
std::string realKey(std::string_view key, std::string_view value);

// The 8-byte PNG signature followed by `extra` filler bytes: enough for the loader's checks.
std::vector<unsigned char> fakePng(std::size_t extra);
std::vector<unsigned char> gzipped(const std::vector<unsigned char>& bytes);
std::vector<unsigned char> zlibbed(const std::vector<unsigned char>& bytes);
// Base64 with line breaks every 64 characters, as editors write <data> blocks.
std::string base64(const std::vector<unsigned char>& bytes);

}  // namespace particle_test

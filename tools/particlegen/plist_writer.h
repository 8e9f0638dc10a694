// Writes particle effects in the particle-designer property-list format: a root <dict> with
// its keys in sorted order, <real> for numbers, <integer> for the blend functions, <string>
// for names and the embedded texture.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace particlegen {

using PlistValue = std::variant<double, int, std::string>;
// std::map keeps the keys sorted, which the format asks for.
using PlistDict = std::map<std::string, PlistValue>;

std::string writePlist(const PlistDict& dict);

// The embedded-texture form: gzip of the PNG bytes, then base64.
std::string gzipBase64(const std::vector<unsigned char>& bytes);

// Shortest text that reads back as the same double ("0.8", "60", "-1").
std::string formatReal(double v);

}  // namespace particlegen

/*
 * Turns a sorted map of settings into property-list XML, and packs raw bytes into text that such a
 * map can carry as a string value. The packing compresses and then encodes, each step working on a
 * whole buffer in memory. Nothing is kept between calls, and a zlib failure surfaces as
 * std::runtime_error.
 */
#include "plist_writer.h"

#include <zlib.h>

#include <charconv>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace particlegen {
namespace {

// Takes three bytes at a time as one 24-bit number and cuts it into four 6-bit indexes. A short
// last group counts its absent bytes as zero and marks them with '=': the single byte 77 gives
// indexes 19 and 16, so "TQ==".
std::string base64(const std::vector<unsigned char>& in) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < in.size(); i += 3) {
    const std::size_t left = in.size() - i;
    const unsigned v = (unsigned{in[i]} << 16) | (left > 1 ? unsigned{in[i + 1]} << 8 : 0u) |
                       (left > 2 ? unsigned{in[i + 2]} : 0u);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += left > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    out += left > 2 ? kAlphabet[v & 63] : '=';
  }
  return out;
}

std::vector<unsigned char> gzip(const std::vector<unsigned char>& in) {
  z_stream zs{};
  // Window bits 15 + 16 asks for a gzip wrapper; zlib writes a zero modification time, so the
  // bytes do not depend on when they were made.
  if (deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("gzip could not start");
  }
  // Large enough for the whole result, because deflate is called just once and has to reach
  // Z_STREAM_END in that call.
  std::vector<unsigned char> out(deflateBound(&zs, static_cast<uLong>(in.size())) + 32);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  // Tested after deflateEnd, so the throw cannot leak zlib's state.
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip failed");
  return out;
}

}  // namespace

std::string formatReal(double v) {
  // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of room.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string gzipBase64(const std::vector<unsigned char>& bytes) { return base64(gzip(bytes)); }

std::string writePlist(const PlistDict& dict) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  doc.append_child(pugi::node_doctype)
      .set_value(
          R"(plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd")");
  auto plist = doc.append_child("plist");
  plist.append_attribute("version") = "1.0";
  auto root = plist.append_child("dict");
  for (const auto& [key, value] : dict) {
    // A plist dict pairs each key with the element after it, so the two must be appended together.
    root.append_child("key").text().set(key.c_str());
    if (const auto* d = std::get_if<double>(&value)) {
      root.append_child("real").text().set(formatReal(*d).c_str());
    } else if (const auto* i = std::get_if<int>(&value)) {
      root.append_child("integer").text().set(std::to_string(*i).c_str());
    } else {
      root.append_child("string").text().set(std::get<std::string>(value).c_str());
    }
  }
  std::ostringstream out;
  doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace particlegen

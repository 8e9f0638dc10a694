/*
 * Turns float samples into a complete MP3 or WAV file held in memory. Both encoders start with
 * toPcm16, so clipping and rounding are the same in either format. The MP3 path drives LAME in a
 * fixed order: settings, lame_init_params, blocks of samples, flush, and last the info frame,
 * copied over the start of the output. The WAV path works out its size first, then writes header
 * and samples through one running offset.
 */
#include "encode.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

// Clamping comes before scaling, so a sample of 1.5 becomes 32767 instead of overflowing a short.
// The scale is symmetric: -1 gives -32767, and 0.5 gives 16383.5, which rounds to 16384.
std::vector<short> toPcm16(const std::vector<float>& samples) {
  std::vector<short> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return pcm;
}

// Lets unique_ptr close the encoder on each way out of encodeMp3, the throws included.
struct LameDeleter {
  void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

}  // namespace

std::vector<unsigned char> encodeMp3(const std::vector<float>& samples, int sampleRate, int kbps) {
  std::unique_ptr<lame_global_flags, LameDeleter> gf(lame_init());
  if (!gf) throw std::runtime_error("the MP3 encoder could not start");
  lame_set_num_channels(gf.get(), 1);
  lame_set_in_samplerate(gf.get(), sampleRate);
  lame_set_out_samplerate(gf.get(), sampleRate);
  lame_set_mode(gf.get(), MONO);
  lame_set_brate(gf.get(), kbps);
  lame_set_quality(gf.get(), 5);
  lame_set_bWriteVbrTag(gf.get(), 1);
  // An ID3 tag in front would move the reserved first frame away from offset 0, where the final
  // copy puts the info frame.
  lame_set_write_id3tag_automatic(gf.get(), 0);
  if (lame_init_params(gf.get()) < 0)
    throw std::runtime_error("the MP3 encoder refused its settings");

  const std::vector<short> pcm = toPcm16(samples);
  // The encoder's own sizing rule: 1.25 x samples + 7200 bytes is always enough.
  std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200);
  const int chunk = 8192;
  std::size_t used = 0;
  for (std::size_t at = 0; at < pcm.size(); at += chunk) {
    const int n = static_cast<int>(std::min<std::size_t>(chunk, pcm.size() - at));
    // LAME holds samples back until it has a full frame, so a call may return 0 bytes. The null
    // pointer is the right channel, unused in mono.
    const int wrote = lame_encode_buffer(gf.get(), pcm.data() + at, nullptr, n, out.data() + used,
                                         static_cast<int>(out.size() - used));
    if (wrote < 0) throw std::runtime_error("the MP3 encoder failed");
    used += static_cast<std::size_t>(wrote);
  }
  const int tail =
      lame_encode_flush(gf.get(), out.data() + used, static_cast<int>(out.size() - used));
  if (tail < 0) throw std::runtime_error("the MP3 encoder failed to flush");
  used += static_cast<std::size_t>(tail);
  out.resize(used);

  // The first frame was held empty for the info frame; fill it now that the length is known.
  std::vector<unsigned char> tag(4096);
  const std::size_t tagSize = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
  // LAME leaves it out when a frame is too small to hold it (a low bit rate at 22.05 kHz).
  if (tagSize == 0 || tagSize > out.size()) {
    throw std::runtime_error("the info frame does not fit at " + std::to_string(kbps) +
                             " kbps; raise the bit rate");
  }
  std::copy_n(tag.begin(), tagSize, out.begin());
  return out;
}

std::vector<unsigned char> encodeWav(const std::vector<float>& samples, int sampleRate) {
  const std::vector<short> pcm = toPcm16(samples);
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::vector<unsigned char> out(44 + std::size_t{dataBytes});
  std::size_t at = 0;
  auto text = [&](const char(&s)[5]) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<unsigned char>(s[i]);
  };
  auto le = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<unsigned char>(v >> (8 * i));
  };
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  text("RIFF");
  // The RIFF size leaves out its own 8 bytes of name and length: 44 - 8 = 36, plus the data.
  le(36 + dataBytes, 4);
  text("WAVE");
  text("fmt ");
  le(16, 4);  // format chunk size
  le(1, 2);   // PCM
  le(1, 2);   // mono
  le(rate, 4);
  le(rate * 2, 4);  // bytes per second
  le(2, 2);         // bytes per frame
  le(16, 2);        // bits per sample
  text("data");
  le(dataBytes, 4);
  // Goes through uint16_t so a negative sample keeps its 16-bit pattern: -1 is written as FF FF.
  for (short s : pcm) le(static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace soundgen

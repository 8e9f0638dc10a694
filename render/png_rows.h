// A PNG decoded from its bytes a few rows at a time, for a renderer whose one thread also runs
// the game: a frame decodes what its time allows of a large picture and the next frame goes on
// from there. The pixels are exactly readPngBytes's. Files whose rows libpng's plain reader
// gives otherwise than the whole-file reader (16-bit samples, a gamma other than sRGB's) are
// read whole, in the first slice.
//
// Read from its file, a picture is read as its rows need the bytes, and its pixels' memory is
// taken up row by row: no slice copies a whole file or fills a whole picture's buffer, which
// for a phone-sized picture in a browser is more than a frame's time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/png_reader.h"

namespace rendering {

struct PngRowState;  // libpng's reader and the rows so far

class PngRowReader {
 public:
  explicit PngRowReader(std::vector<unsigned char> file);
  // The file at `path`, read as the rows go ("the file cannot be read" when it cannot be
  // opened).
  struct FromFile {
    std::string path;
  };
  explicit PngRowReader(FromFile file);
  ~PngRowReader();
  PngRowReader(const PngRowReader&) = delete;
  PngRowReader& operator=(const PngRowReader&) = delete;

  // Decodes rows while `more()` answers true (asked after each row, so a call decodes at
  // least one); true once the picture is read or has failed, and take() answers.
  bool readWhile(const std::function<bool()>& more);
  [[nodiscard]] bool done() const;
  // The pixels, or why there are none; once, after done().
  [[nodiscard]] PngRead take();

 private:
  std::unique_ptr<PngRowState> read_;
};

}  // namespace rendering

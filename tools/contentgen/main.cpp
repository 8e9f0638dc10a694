// wardrobe-contentgen draws every image the game loads by name into the asset folder, copies
// the fonts it needs with a "fonts.map", and lists what it wrote in "manifest.json".
//
//   wardrobe-contentgen --data tools/contentgen/data --out <asset folder> [--only GLOB] [--jobs N]
//   wardrobe-contentgen --contact-sheets OUTDIR [--assets <asset folder>] [--data DIR]
#include <fnmatch.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "contact_sheet.h"
#include "manifest.h"
#include "recipes.h"
#include "engine/cpu_cores.h"

namespace fs = std::filesystem;
using contentgen::Job;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: wardrobe-contentgen --data DIR --out DIR [--only GLOB] [--jobs N]\n"
               "       wardrobe-contentgen --contact-sheets OUTDIR [--assets DIR] [--data DIR]\n");
  return 2;
}

// Writes the bytes unless the file already holds exactly them (a re-run touches nothing).
void writeIfChanged(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  if (fs::exists(path, ec) && fs::file_size(path, ec) == bytes.size()) {
    std::ifstream in(path, std::ios::binary);
    std::string old(bytes.size(), '\0');
    if (in.read(old.data(), static_cast<std::streamsize>(old.size())) && old == bytes) return;
  }
  fs::create_directories(path.parent_path());
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, path);
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

// The box of an image's visible pixels (alpha above 1/8), in its own units: origin at the
// lower-left corner, y up, as [x0, y0, x1, y1]; all zeros for a wholly transparent image. The
// driver's layout check measures pictures by it rather than by their transparent margins.
std::array<int, 4> opaqueBox(const contentgen::Surface& surface) {
  cairo_surface_flush(surface.surface());
  const unsigned char* data = cairo_image_surface_get_data(surface.surface());
  const int stride = cairo_image_surface_get_stride(surface.surface());
  const int w = surface.width(), h = surface.height();
  int x0 = w, x1 = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) <= 32) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, h - 1 - bottom, x1 + 1, h - top};
}

// Renders the jobs on a pool of threads, noting each image's opaque box; the first failure stops
// the run.
void renderAll(const std::vector<Job>& jobs, const contentgen::Layout& layout, const fs::path& out,
               unsigned threads, std::vector<std::array<int, 4>>& opaque) {
  opaque.assign(jobs.size(), {});
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errorMutex;
  std::string error;
  auto worker = [&] {
    while (!failed) {
      const std::size_t i = next++;
      if (i >= jobs.size()) return;
      try {
        const auto surface = contentgen::render(jobs[i], layout);
        if (surface.width() != jobs[i].w || surface.height() != jobs[i].h)
          throw std::runtime_error("drew the wrong size");
        opaque[i] = opaqueBox(surface);
        writeIfChanged(out / jobs[i].file, surface.png());
      } catch (const std::exception& e) {
        std::lock_guard lock(errorMutex);
        if (!failed.exchange(true)) error = jobs[i].file + ": " + e.what();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (failed) throw std::runtime_error(error);
}

// The stand-in fonts, each copied under its own name from the one Debian package named for it,
// with that package's copyright and licence texts beside it ("fonts/NAME.LICENSE.txt") and a
// README saying which face stands in for which name and where it comes from. A missing file
// stops the run naming its package: the build never falls back to whatever fonts the machine
// happens to have.
void writeFonts(const contentgen::Manifest& m, const fs::path& out) {
  auto need = [](const contentgen::FontEntry& f, const std::string& path) {
    if (!fs::is_regular_file(path))
      throw std::runtime_error(f.name + " stands in as " + f.face + ": " + path +
                               " is missing; install the Debian package " + f.package +
                               " (scripts/deps.sh installs it)");
    return readAll(path);
  };
  std::string map;
  std::string readme =
      "The game's fonts, by the names it asks for, stand in with these Debian faces. Each file\n"
      "keeps its face's own name; its licence text lies beside it (NAME.LICENSE.txt: the Debian\n"
      "package's copyright file and the licence texts that file cites).\n\n";
  std::set<std::string> copied;
  for (const auto& f : m.fonts) {
    map += f.name + "=" + f.file + "\n";
    readme += "\"" + f.name + "\": " + f.face + " (" + f.file + "), from the Debian package " +
              f.package + " (" + f.from + ")" + (f.why.empty() ? "" : "; " + f.why) + "\n";
    if (!copied.insert(f.file).second) continue;
    writeIfChanged(out / f.file, need(f, f.from));
    std::string licence;
    for (const auto& text : f.licence) {
      licence += "==== " + text + "\n\n" + need(f, text) + "\n";
    }
    fs::path licencePath = out / f.file;
    licencePath.replace_extension(".LICENSE.txt");
    writeIfChanged(licencePath, licence);
  }
  writeIfChanged(out / "fonts.map", map);
  writeIfChanged(out / "fonts" / "README.txt", readme);
}

void writeList(const contentgen::Manifest& m, const std::vector<Job>& jobs,
               const std::vector<std::array<int, 4>>& opaque, const fs::path& out) {
  nlohmann::json images = nlohmann::json::array();
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const Job& j = jobs[i];
    images.push_back({{"file", j.file}, {"width", j.w}, {"height", j.h}, {"recipe", j.recipe},
                      {"opaque", opaque[i]}});
  }
  nlohmann::json fonts = nlohmann::json::array();
  for (const auto& f : m.fonts) {
    fonts.push_back({{"name", f.name}, {"face", f.face}, {"file", f.file}, {"package", f.package}});
  }
  const nlohmann::json doc = {{"images", images}, {"fonts", fonts}, {"lists", m.otherLists}};
  writeIfChanged(out / "manifest.json", doc.dump(1) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  fs::path data, out, sheets, assets;
  std::string only;
  unsigned threads = engine::usableCores();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--data") data = value();
    else if (arg == "--out") out = value();
    else if (arg == "--only") only = value();
    else if (arg == "--contact-sheets") sheets = value();
    else if (arg == "--assets") assets = value();
    else if (arg == "--jobs") threads = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
    else return usage();
  }
  if (data.empty()) data = fs::path(WARDROBE_CONTENTGEN_DATA);
  try {
    if (!contentgen::loadFonts())
      throw std::runtime_error(
          "the drawing fonts are missing: DejaVu Sans Bold and Book (Debian package "
          "fonts-dejavu-core) and DejaVu Sans Condensed Bold (fonts-dejavu-extra)");
    const auto manifest = contentgen::loadManifest(data);
    if (!sheets.empty()) {
      if (assets.empty()) return usage();
      const int n = contentgen::writeContactSheets(manifest, assets, sheets);
      std::printf("wrote %d contact sheets into %s\n", n, sheets.c_str());
      return 0;
    }
    if (out.empty()) return usage();
    std::vector<Job> jobs;
    for (const auto& j : manifest.jobs) {
      if (only.empty() || fnmatch(only.c_str(), j.file.c_str(), 0) == 0) jobs.push_back(j);
    }
    if (jobs.empty()) throw std::runtime_error("no image matches '" + only + "'");
    const auto start = std::chrono::steady_clock::now();
    fs::create_directories(out);
    std::vector<std::array<int, 4>> opaque;
    renderAll(jobs, manifest.layout, out, threads, opaque);
    writeFonts(manifest, out);
    writeList(manifest, jobs, opaque, out);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("wardrobe-contentgen: %zu images in %.1f s on %u threads\n", jobs.size(), seconds,
                threads);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wardrobe-contentgen: %s\n", e.what());
    return 1;
  }
  return 0;
}

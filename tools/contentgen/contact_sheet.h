// Review sheets: every generated image grouped on large PNG pages with its name under it, and
// a page of girls composed from the generated layer files the way the game places them.
#pragma once

#include <filesystem>

#include "manifest.h"

namespace contentgen {

// Reads the images from the asset folder; returns the number of sheets written.
int writeContactSheets(const Manifest& manifest, const std::filesystem::path& assets,
                       const std::filesystem::path& outDir);

}  // namespace contentgen

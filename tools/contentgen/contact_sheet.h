// Review sheets: every generated image grouped on large PNG pages with its name under it, a
// page of girls and one of screens composed from the generated files the way the game places
// them, and per category a page of every item worn on the girl in a neutral outfit.
#pragma once

#include <filesystem>

#include "manifest.h"

namespace contentgen {

// Reads the images from the asset folder; returns the number of sheets written.
int writeContactSheets(const Manifest& manifest, const std::filesystem::path& assets,
                       const std::filesystem::path& outDir);

}  // namespace contentgen

// Writes a generated file whole: into "<path>.part" first, then renamed over the path, so an
// interrupted run never leaves a half-written picture or sound behind.
#pragma once

#include <cstddef>
#include <filesystem>

namespace toolscommon {

// Throws std::runtime_error naming the path when it cannot be written.
void writeWholeFile(const std::filesystem::path& path, const void* data, std::size_t size);

}  // namespace toolscommon

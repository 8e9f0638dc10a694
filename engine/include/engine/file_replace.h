// Writing a file the player named (a screenshot, a save export) without harming anything else
// at that path: only a regular file is ever replaced, and only whole.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace engine {

enum class ReplaceResult { Written, NotARegularFile, CannotWrite };

// Writes a new file beside `path` with `write` and renames it over `path`, so `path` is either
// the old file or the whole new one. An existing `path` that is not a regular file (a device, a
// pipe, a folder, a symbolic link) is left alone; a failed write removes only what it made.
ReplaceResult replaceRegularFile(const std::string& path,
                                 const std::function<bool(std::FILE*)>& write);

}  // namespace engine

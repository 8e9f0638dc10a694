// `wardrobe --export-save FILE` and `--import-save FILE`: the saved game out to JSON and back,
// without a window.
#pragma once

#include <iosfwd>
#include <string>

namespace desktop {

// Writes every key of the store at `storePath` with its type and value (replacing `file` whole,
// through a temporary file beside it). The store is only read: a missing or unreadable one is
// no save to export, and nothing is created, restored or backed up. A `file` that exists and is
// not a regular file (a device, a pipe, a link) is refused. Answers the exit status: 0, or 1
// with a message on `err`.
int exportSave(const std::string& storePath, const std::string& file, std::ostream& err);

// Checks `file` and replaces the store's whole content with it in one transaction; a bad file
// is refused with a message naming its first bad entry, and the store keeps what it had.
// Answers 0, or 1 with a message on `err`.
int importSave(const std::string& storePath, const std::string& file, std::ostream& err);

}  // namespace desktop

#pragma once
// The program's own files beside its settings (on Linux the persistent store's folder, on
// Windows "Tarnlight" under the user's application data), and files the user chose. A file is
// replaced as a whole: a reader, or the next run after a crash or a full disk, finds the old
// text or the new one, never a mixture.

#include "platform/result.h"

#include <cstddef>
#include <string>

namespace platform {

// The whole text of one of the program's files; kNotFound when there is none, EFBIG (or the
// system's code) when it is larger than maxSize.
Result<std::string> ReadDataFile(const std::string& name, std::size_t maxSize);
// Replaces the file's text (the folder is made as needed): written to a temporary file
// beside it, flushed to disk, then renamed over it.
Status ReplaceDataFile(const std::string& name, const std::string& text);
// Renames a damaged file out of the way, to a name that says so and when, and gives its
// full path for the user; the file's text is kept.
Result<std::string> SetDataFileAside(const std::string& name);
// The file's full path, for messages.
std::string DataFilePath(const std::string& name);
// Any file at a path, read whole: kNotFound when there is none, EFBIG (or the system's code)
// when it is larger than maxSize.
Result<std::string> ReadFileAt(const std::string& path, std::size_t maxSize);
// Any file at a path the user chose, replaced as the program's own files are. On Linux an
// existing file keeps its permissions.
Status ReplaceFileAt(const std::string& path, const std::string& text);

}  // namespace platform

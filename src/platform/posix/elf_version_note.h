#pragma once
// Finds the version block in an ELF file: the section ".note.tarnlight.version" holding a
// note named "VERSION" of type 1 whose description starts with the fixed part. Takes 32- and
// 64-bit files of either byte order. Every offset and size read from the file is checked
// against the file's size before use; anything malformed gives no result.

#include "platform/version_info.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace platform {

// Copies size bytes at offset into out; false when they are not all there.
using ReadBytes = std::function<bool(std::uint64_t offset, void* out, std::size_t size)>;

std::optional<FixedFileInfo> FindVersionNote(std::uint64_t fileSize, const ReadBytes& read);

// The same over bytes in memory.
std::optional<FixedFileInfo> FindVersionNote(std::span<const std::uint8_t> file);

}  // namespace platform

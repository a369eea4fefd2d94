/*
 * Converts a value between its type and data and the bytes of one file, placing each type byte by
 * shifts so that the machine's own byte order does not matter.
 */
#include "platform/posix/registry_value_file.h"

namespace platform {

namespace {
constexpr std::size_t kTypeBytes = 4;
}

std::optional<StoredValue> ParseValueFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kTypeBytes) return std::nullopt;
    // A value's size travels as 32 bits; anything longer was not written by us.
    if (bytes.size() - kTypeBytes > UINT32_MAX) return std::nullopt;
    StoredValue v;
    v.type = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
             std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    v.data = bytes.subspan(kTypeBytes);
    return v;
}

std::string EncodeValueFile(std::uint32_t type, std::span<const std::uint8_t> data) {
    std::string out;
    out.reserve(kTypeBytes + data.size());
    // Type 0x01020304 is written as 04 03 02 01, which ParseValueFile puts together again in the
    // same order.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((type >> shift) & 0xFF));
    out.append(reinterpret_cast<const char*>(data.data()), data.size());
    return out;
}

}  // namespace platform

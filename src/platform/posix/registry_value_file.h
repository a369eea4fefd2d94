#pragma once
// The on-disk form of one stored value: its type as 4 bytes, little-endian, then its data
// bytes. Parsing takes any bytes at all; a file too short for the type is not a value.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

struct StoredValue {
    std::uint32_t type = 0;
    std::span<const std::uint8_t> data;  // points into the parsed bytes
};

std::optional<StoredValue> ParseValueFile(std::span<const std::uint8_t> bytes);
std::string EncodeValueFile(std::uint32_t type, std::span<const std::uint8_t> data);

}  // namespace platform

#include "discovery/announcement.h"

#include <algorithm>
#include <cstring>

namespace discovery {

namespace {

// The datagram's byte at the offset; bytes past its end read as zero.
std::uint8_t ByteAt(const std::uint8_t* datagram, int length, int offset) {
    return offset < length ? datagram[offset] : 0;
}

// Up to 63 bytes, to the first zero byte or the datagram's end. By blocks, not byte by byte:
// the listener decodes every datagram it hears.
void CopyTextField(const std::uint8_t* datagram, int length, int offset, char (&field)[kTextFieldSize]) {
    const int available = std::clamp(length - offset, 0, kTextFieldSize - 1);
    std::size_t n = 0;
    if (available > 0) {
        const void* zero = std::memchr(datagram + offset, 0, static_cast<std::size_t>(available));
        n = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - (datagram + offset))
                 : static_cast<std::size_t>(available);
        std::memcpy(field, datagram + offset, n);
    }
    // Zero the rest too, so nothing unset ever sits behind the terminator.
    std::memset(field + n, 0, kTextFieldSize - n);
}

// One decimal number 0-255 at text[pos]; advances pos. Leading zeros are allowed, as the C
// library's %d takes them; a sign or blank is not (a board never sends either).
bool ScanOctet(const char* text, int& pos, std::uint32_t& value) {
    int digits = 0;
    value = 0;
    while (text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<std::uint32_t>(text[pos] - '0');
        ++pos;
        ++digits;
        if (value > 255) return false;
    }
    return digits > 0;
}

// Four numbers 0-255 joined by dots; anything may follow the fourth, as with sscanf.
bool ParseDottedText(const char* text, std::uint32_t& address) {
    int pos = 0;
    address = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0 && text[pos++] != '.') return false;
        std::uint32_t octet = 0;
        if (!ScanOctet(text, pos, octet)) return false;
        address = (address << 8) | octet;
    }
    return true;
}

}  // namespace

std::uint32_t DecodeAnnouncementAddress(const std::uint8_t* datagram, int length,
                                        std::uint32_t senderAddress) {
    if (length != kAnnouncementTextLength) return senderAddress;
    char text[kAddressTextSize + 1] = {};
    for (int i = 0; i < kAddressTextSize; ++i)
        text[i] = static_cast<char>(datagram[kAddressTextOffset + i]);
    std::uint32_t address = 0;
    return ParseDottedText(text, address) ? address : senderAddress;
}

DeviceRecord DecodeAnnouncement(const std::uint8_t* datagram, int length, std::uint32_t address) {
    DeviceRecord record;
    record.ipAddress = address;
    CopyTextField(datagram, length, kDeviceNameOffset, record.deviceName);
    CopyTextField(datagram, length, kDeviceInfoOffset, record.deviceInfo);
    CopyTextField(datagram, length, kIdentOffset, record.ident);
    for (int k = 0; k < kMacLength / 2; ++k) {
        const std::uint16_t low = ByteAt(datagram, length, kMacOffset + 2 * k);
        const std::uint16_t high = ByteAt(datagram, length, kMacOffset + 2 * k + 1);
        record.macAddress[k] = static_cast<std::uint16_t>(low | (high << 8));
    }
    return record;
}

// Written by hand rather than by snprintf: every row and search text of every board formats
// both, and a flood of boards spent a noticeable share of its time parsing the formats.
std::string FormatMacText(const DeviceRecord& record) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(17, ':');
    for (int i = 0; i < 6; ++i) {
        const unsigned octet = (record.macAddress[i / 2] >> ((i % 2) * 8)) & 0xFFu;
        text[static_cast<std::size_t>(i * 3)] = kHex[octet >> 4];
        text[static_cast<std::size_t>(i * 3 + 1)] = kHex[octet & 0xFu];
    }
    return text;
}

std::string FormatDottedAddress(std::uint32_t address) {
    std::string text;
    text.reserve(15);
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned octet = (address >> shift) & 255u;
        if (octet >= 100) text += static_cast<char>('0' + octet / 100);
        if (octet >= 10) text += static_cast<char>('0' + octet / 10 % 10);
        text += static_cast<char>('0' + octet % 10);
        if (shift > 0) text += '.';
    }
    return text;
}

}  // namespace discovery

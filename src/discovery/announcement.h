#pragma once
// The announcement datagram a board sends to port 4242: its layout, its decoding into a
// DeviceRecord, and the text forms of a record's MAC and address. Pure computation on bytes;
// receiving the datagram is the listener's job.

#include "discovery/device_record.h"

#include <cstdint>
#include <string>

namespace discovery {

constexpr std::uint16_t kAnnouncementPort = 4242;
constexpr int kAnnouncementBufferSize = 2048;   // the most the listener takes in
constexpr int kAnnouncementTextLength = 216;    // exactly this long: the address travels as text

constexpr int kTextFieldSize = 64;
constexpr int kDeviceNameOffset = 0;
constexpr int kDeviceInfoOffset = 64;
constexpr int kIdentOffset = 128;
constexpr int kMacOffset = 192;
constexpr int kMacLength = 6;
constexpr int kAddressTextOffset = 200;
constexpr int kAddressTextSize = 16;

// The address the datagram stands for: the address text of a 216-byte datagram, otherwise the
// sender's address. A text that is not four numbers 0-255 joined by dots yields the sender's.
std::uint32_t DecodeAnnouncementAddress(const std::uint8_t* datagram, int length,
                                        std::uint32_t senderAddress);

// The record for the address with the datagram's fields. Bytes beyond the datagram's length
// read as zero bytes. A value, not an allocation: the listener decodes every datagram.
DeviceRecord DecodeAnnouncement(const std::uint8_t* datagram, int length, std::uint32_t address);

// "%02X:%02X:%02X:%02X:%02X:%02X", octets in datagram order.
std::string FormatMacText(const DeviceRecord& record);

// "%d.%d.%d.%d", most significant byte first.
std::string FormatDottedAddress(std::uint32_t address);

}  // namespace discovery

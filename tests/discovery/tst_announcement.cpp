/*
 * Checks how an announcement datagram becomes a device record, and how a record's MAC and an
 * address are written as text. A datagram is built from fields or laid out by hand, changed at
 * chosen offsets, and decoded with a length and a sender address. That length decides what counts:
 * bytes past it read as zero, and the address text is used at one exact length only, with the
 * sender's address as the fallback. Several tests put misleading bytes behind a field or behind
 * the given length, so that reading too far changes the result.
 */
#include "announcement_builder.h"
#include "discovery/announcement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Must differ from kTextAddress: the decoded value alone tells whether the sender or the text was
// used. The first number of the dotted form is the highest byte, so 0x32 at the end is 50.
constexpr std::uint32_t kSender = 0x0A010132;  // 10.1.1.50
constexpr std::uint32_t kTextAddress = 0xC0A80A07;  // 192.168.10.7

std::vector<std::uint8_t> Datagram(int length, const char* addressText = "192.168.10.7") {
    AnnouncementFields f;
    f.deviceName = "dev-name";
    f.deviceInfo = "ARM64";
    f.ident = "board7";
    f.mac = {0x02, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    f.addressText = addressText;
    f.length = length;
    return BuildAnnouncement(f);
}

// Overwrites the start of the address text with raw bytes and adds no terminator. The field is the
// last 16 bytes of the datagram, so bytes may hold 16 at most; the copy does not check this.
std::vector<std::uint8_t> WithAddressBytes(const std::string& bytes) {
    auto d = Datagram(discovery::kAnnouncementTextLength, "");
    std::memcpy(d.data() + discovery::kAddressTextOffset, bytes.data(), bytes.size());
    return d;
}

struct AddressCase {
    const char* name;
    std::vector<std::uint8_t> datagram;
    std::uint32_t expected;
};

TEST(DecodeAnnouncementAddress, TextOnlyAtExactly216Bytes) {
    const AddressCase cases[] = {
        {"text_form", Datagram(216), kTextAddress},
        {"one_byte_longer", Datagram(217), kSender},
        {"cut_to_200", Datagram(200), kSender},
        {"max_buffer", Datagram(2048), kSender},
        {"one_byte", Datagram(1), kSender},
        // All 16 bytes used: the text ends at byte 215, whatever follows is not scanned.
        {"text_fills_field", WithAddressBytes("010.001.002.0003"), 0x0A010203},
        {"leading_zeros", WithAddressBytes("001.002.003.004"), 0x01020304},
        {"extremes", WithAddressBytes("255.255.255.255"), 0xFFFFFFFF},
        {"zero_address", WithAddressBytes("0.0.0.0"), 0},
        // As the C library's scan: text after the fourth number is not looked at.
        {"trailing_text", WithAddressBytes("10.0.0.1xyz"), 0x0A000001},
        // Not four numbers 0-255 joined by dots: the sender's address, never an unset value.
        {"empty_text", WithAddressBytes(""), kSender},
        {"three_numbers", WithAddressBytes("10.0.0"), kSender},
        {"number_over_255", WithAddressBytes("10.0.256.1"), kSender},
        {"huge_number", WithAddressBytes("99999999999.1.1"), kSender},
        {"letters", WithAddressBytes("board.local"), kSender},
        {"missing_number", WithAddressBytes("10..0.1"), kSender},
        {"negative", WithAddressBytes("-1.0.0.1"), kSender},
        {"blank_before", WithAddressBytes(" 10.0.0.1"), kSender},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(discovery::DecodeAnnouncementAddress(c.datagram.data(), static_cast<int>(c.datagram.size()), kSender),
                  c.expected);
    }
}

TEST(DecodeAnnouncementAddress, SixteenNonZeroBytesStopAtTheField) {
    // Byte 216 lies outside a 216-byte datagram; a scan running on into it would read "47...".
    std::vector<std::uint8_t> buffer(300, '7');
    const std::string text = "0001.0002.0003.4";  // exactly 16 bytes, no terminator
    // The text fills bytes 200 to 215, so its last digit, 4, is directly followed by a '7' of the
    // buffer. Only the length 216 passed below tells the decoder to stop there.
    std::memcpy(buffer.data() + discovery::kAddressTextOffset, text.data(), text.size());
    EXPECT_EQ(discovery::DecodeAnnouncementAddress(buffer.data(), 216, kSender), 0x01020304u);
}

// Pads the text with zeros to the full field size, or cuts it when longer. The result has exactly
// size bytes, which the fixed-size copy out of it relies on.
std::string Field(const std::string& text, int size = discovery::kTextFieldSize) {
    std::string f(static_cast<std::size_t>(size), '\0');
    std::memcpy(f.data(), text.data(), std::min(text.size(), f.size()));
    return f;
}

struct TextCase {
    const char* name;
    std::string fieldBytes;  // the 64 bytes at the ident offset
    std::string expected;
};

// The text ends at the first zero byte or after 63 characters, whichever comes first, and its
// bytes are otherwise kept as sent. The case with "ab\0cd" gives its length, 5, because a plain
// literal would end at the zero and never bring "cd" into the field.
TEST(DecodeAnnouncement, TextFieldCopyRule) {
    const std::string full63(63, 'a');
    const TextCase cases[] = {
        {"plain", Field("board7"), "board7"},
        {"empty", Field(""), ""},
        {"sixty_four_nonzero_keeps_63", std::string(64, 'x'), std::string(63, 'x')},
        {"sixty_three_then_zero", Field(full63), full63},
        {"bytes_after_zero_ignored", Field(std::string("ab\0cd", 5)), "ab"},
        {"high_bytes_unchanged", Field("\xC3\xA9t\xE9\x01"), "\xC3\xA9t\xE9\x01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> d(216, 0);
        // Always copies 64 bytes, so each fieldBytes must be that long.
        std::memcpy(d.data() + discovery::kIdentOffset, c.fieldBytes.data(), discovery::kTextFieldSize);
        // The byte right after the field is not zero: the copy must not run into it.
        d[discovery::kMacOffset] = 'Z';
        const auto record = discovery::DecodeAnnouncement(d.data(), static_cast<int>(d.size()), 1);
        EXPECT_EQ(std::string(record.ident), c.expected);
        // Comparing as a string would not notice a missing terminator if a zero happened to follow
        // the array, so the last byte is checked by itself.
        EXPECT_EQ(record.ident[63], '\0');
    }
}

TEST(DecodeAnnouncement, ReadsEveryFieldAtItsOffset) {
    // At 2048 bytes the address text does not count, so ipAddress comes from the sender argument.
    auto d = Datagram(2048);
    // Bytes 198-199 and 216 on carry nothing.
    d[198] = 0xEE;
    d[199] = 0xEE;
    for (std::size_t i = 216; i < d.size(); ++i) d[i] = 0xAB;
    const auto record = discovery::DecodeAnnouncement(d.data(), static_cast<int>(d.size()), kTextAddress);
    EXPECT_EQ(record.ipAddress, kTextAddress);
    EXPECT_STREQ(record.deviceName, "dev-name");
    EXPECT_STREQ(record.deviceInfo, "ARM64");
    EXPECT_STREQ(record.ident, "board7");
    EXPECT_EQ(record.macAddress[0], 0x1A02);  // octet 0 low, octet 1 high
    EXPECT_EQ(record.macAddress[1], 0x3C2B);
    EXPECT_EQ(record.macAddress[2], 0x5E4D);
    EXPECT_EQ(discovery::FormatMacText(record), "02:1A:2B:3C:4D:5E");
}

TEST(DecodeAnnouncement, BytesPastAShortDatagramReadAsZero) {
    // An earlier, longer datagram leaves its bytes in the buffer; a short one that follows
    // must not pick any of them up.
    std::vector<std::uint8_t> buffer(2048, 0x41);
    const auto full = Datagram(216);
    // Copied once and never cut: only the length passed to the decoder changes. With length 3 the
    // bytes "-name" still follow "dev" in the buffer, and must not show up in the record.
    std::memcpy(buffer.data(), full.data(), full.size());
    struct Cut {
        int length;
        const char* name;
        const char* info;
        const char* ident;
        const char* mac;
    };
    // The lengths fall inside fields that start at 0, 64, 128 and 192. So 66 leaves two characters
    // of the info, 131 three of the ident, and 195 three octets of the MAC, the rest of which read
    // as 00.
    const Cut cuts[] = {
        {0, "", "", "", "00:00:00:00:00:00"},
        {3, "dev", "", "", "00:00:00:00:00:00"},
        {66, "dev-name", "AR", "", "00:00:00:00:00:00"},
        {131, "dev-name", "ARM64", "boa", "00:00:00:00:00:00"},
        {195, "dev-name", "ARM64", "board7", "02:1A:2B:00:00:00"},
        {198, "dev-name", "ARM64", "board7", "02:1A:2B:3C:4D:5E"},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.length);
        const auto record = discovery::DecodeAnnouncement(buffer.data(), c.length, 7);
        EXPECT_STREQ(record.deviceName, c.name);
        EXPECT_STREQ(record.deviceInfo, c.info);
        EXPECT_STREQ(record.ident, c.ident);
        EXPECT_EQ(discovery::FormatMacText(record), c.mac);
        // Nothing unset behind the terminators either.
        for (const char* field : {record.deviceName, record.deviceInfo, record.ident})
            for (std::size_t i = std::strlen(field); i < discovery::kTextFieldSize; ++i) ASSERT_EQ(field[i], '\0');
    }
}

TEST(FormatText, MacAndDottedAddress) {
    discovery::DeviceRecord r{};
    // Each 16-bit value holds two octets, the earlier one in the low byte: 0x0B0A is written
    // "0A:0B".
    r.macAddress[0] = 0x0B0A;
    r.macAddress[1] = 0x0D0C;
    r.macAddress[2] = 0x0F0E;
    EXPECT_EQ(discovery::FormatMacText(r), "0A:0B:0C:0D:0E:0F");
    r.macAddress[0] = r.macAddress[1] = r.macAddress[2] = 0xFFFF;
    EXPECT_EQ(discovery::FormatMacText(r), "FF:FF:FF:FF:FF:FF");

    // Unlike the MAC, an address is written from its highest byte down, without leading zeros:
    // 0x640A6509 is 100, 10, 101, 9.
    const std::pair<std::uint32_t, const char*> dotted[] = {
        {0, "0.0.0.0"},
        {0xFFFFFFFF, "255.255.255.255"},
        {0x0A000001, "10.0.0.1"},
        {kTextAddress, "192.168.10.7"},
        {0x640A6509, "100.10.101.9"},  // zeros inside an octet
        {0x6514C8FA, "101.20.200.250"},
    };
    for (const auto& [value, text] : dotted) EXPECT_EQ(discovery::FormatDottedAddress(value), text);
}

}  // namespace

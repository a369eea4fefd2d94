#include "discovery/board_filter.h"

#include "discovery/announcement.h"

#include <cstring>

namespace discovery {

namespace {

// A record's texts never hold it: they end at their first zero byte.
constexpr char kSeparator = '\0';

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void AppendLower(std::string& out, std::string_view text) {
    for (const char c : text) out.push_back(LowerAscii(c));
}

std::string_view Field(const char (&text)[kTextFieldSize]) { return {text, strnlen(text, sizeof text)}; }

// FormatDottedAddress and FormatMacText (lower-cased) by hand: the list builds a search text for
// every new board, and formatting through printf costs more than all the rest of listing it.
void AppendDotted(std::string& out, std::uint32_t address) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned octet = (address >> shift) & 0xFFu;
        if (octet >= 100) out.push_back(static_cast<char>('0' + octet / 100));
        if (octet >= 10) out.push_back(static_cast<char>('0' + octet / 10 % 10));
        out.push_back(static_cast<char>('0' + octet % 10));
        if (shift > 0) out.push_back('.');
    }
}

void AppendMacLower(std::string& out, const DeviceRecord& record) {
    constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < kMacLength; ++i) {
        const unsigned octet = (record.macAddress[i / 2] >> ((i % 2) * 8)) & 0xFFu;
        out.push_back(kHex[octet >> 4]);
        out.push_back(kHex[octet & 0xF]);
        if (i + 1 < kMacLength) out.push_back(':');
    }
}

}  // namespace

std::string SearchText(const DeviceRecord& record) {
    std::string text;
    text.reserve(3 * kTextFieldSize + 16 + 18);
    AppendLower(text, Field(record.ident));
    text.push_back(kSeparator);
    AppendDotted(text, record.ipAddress);
    text.push_back(kSeparator);
    AppendMacLower(text, record);
    text.push_back(kSeparator);
    AppendLower(text, Field(record.deviceInfo));
    text.push_back(kSeparator);
    AppendLower(text, Field(record.deviceName));
    // Held for every listed board: the room reserved for the longest texts is given back.
    text.shrink_to_fit();
    return text;
}

std::string SearchText(const DeviceRecord& record, std::string_view site) {
    std::string text = SearchText(record);
    text.push_back(kSeparator);
    AppendLower(text, site);
    return text;
}

BoardFilter::BoardFilter(std::string_view text, std::string_view utf8Text) {
    AppendLower(needle_, text);
    if (utf8Text != text) AppendLower(utf8Needle_, utf8Text);
}

bool BoardFilter::Matches(std::string_view searchText) const {
    return searchText.find(needle_) != std::string_view::npos ||
           (!utf8Needle_.empty() && searchText.find(utf8Needle_) != std::string_view::npos);
}

}  // namespace discovery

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

}  // namespace

std::string SearchText(const DeviceRecord& record) {
    std::string text;
    text.reserve(3 * kTextFieldSize + 16 + 18);
    AppendLower(text, Field(record.ident));
    text.push_back(kSeparator);
    text += FormatDottedAddress(record.ipAddress);
    text.push_back(kSeparator);
    AppendLower(text, FormatMacText(record));
    text.push_back(kSeparator);
    AppendLower(text, Field(record.deviceInfo));
    text.push_back(kSeparator);
    AppendLower(text, Field(record.deviceName));
    return text;
}

BoardFilter::BoardFilter(std::string_view text) { AppendLower(needle_, text); }

bool BoardFilter::Matches(std::string_view searchText) const {
    return searchText.find(needle_) != std::string_view::npos;
}

}  // namespace discovery

#include "discovery/board_filter.h"

#include "discovery/announcement.h"
#include "discovery/visible_text.h"

#include <cstring>

namespace discovery {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

std::string_view Field(const char (&text)[64]) { return {text, strnlen(text, sizeof text)}; }

}  // namespace

// The fields apart by a character none of them shows, so no match spans two of them.
std::string SearchText(const DeviceRecord& record) {
    return Lower(VisibleText(Field(record.ident)) + '\n' + FormatDottedAddress(record.ipAddress) +
                 '\n' + FormatMacText(record) + '\n' + VisibleText(Field(record.deviceInfo)) +
                 '\n' + VisibleText(Field(record.deviceName)));
}

BoardFilter::BoardFilter(std::string_view text) : needle_(Lower(text)) {}

bool BoardFilter::Matches(std::string_view searchText) const {
    return searchText.find(needle_) != std::string_view::npos;
}

}  // namespace discovery

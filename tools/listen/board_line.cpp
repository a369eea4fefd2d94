#include "board_line.h"

#include "discovery/announcement.h"
#include "discovery/board_export.h"
#include "discovery/utf8_text.h"

#include <algorithm>
#include <string_view>

namespace {

// Wide enough for the longest address and MAC texts; host names and info texts of the usual
// length line up, longer ones push the rest of their line along.
constexpr std::size_t kAddressWidth = 15;
constexpr std::size_t kMacWidth = 17;
constexpr std::size_t kHostNameWidth = 20;
constexpr std::size_t kInfoWidth = 12;

// A record's text field up to its terminator (it always has one within the field).
std::string_view Field(const char (&text)[64]) {
    return {text, static_cast<std::size_t>(std::find(text, text + 64, '\0') - text)};
}

// Counted in characters, not bytes: a UTF-8 text of n characters takes n cells here.
std::size_t Characters(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string Column(const std::string& text, std::size_t width) {
    const std::size_t used = Characters(text);
    return text + std::string(used < width ? width - used : 0, ' ') + "  ";
}

std::string Row(const std::string& address, const std::string& mac, const std::string& hostName,
                const std::string& info, const std::string& deviceName) {
    std::string line = Column(address, kAddressWidth) + Column(mac, kMacWidth) +
                       Column(hostName, kHostNameWidth) + Column(info, kInfoWidth) + deviceName;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

const char* EventName(WatchEvent event) {
    switch (event) {
    case WatchEvent::Heard: return "heard";
    case WatchEvent::Back: return "back";
    case WatchEvent::Silent: return "silent";
    }
    return "";
}

}  // namespace

std::string ColumnsHeading() {
    return Row("IP address", "MAC address", "Host name", "Info", "Device name");
}

std::string ColumnsLine(const discovery::DeviceRecord& record) {
    return Row(discovery::FormatDottedAddress(record.ipAddress), discovery::FormatMacText(record),
               discovery::VisibleUtf8(Field(record.ident)),
               discovery::VisibleUtf8(Field(record.deviceInfo)),
               discovery::VisibleUtf8(Field(record.deviceName)));
}

std::string JsonLine(const discovery::DeviceRecord& record) { return discovery::BoardJson(record) + "\n"; }

std::string WatchLine(const WatchReport& report) {
    const std::string board =
        discovery::BoardJson(report.record, discovery::BoardTimes{report.firstHeard, report.lastHeard});
    // The event's keys first: the board's object without its opening brace follows.
    return std::string("{\"event\":\"") + EventName(report.event) + "\",\"time\":\"" +
           discovery::UtcTimeText(report.time) + "\"," + board.substr(1) + "\n";
}

/*
 * Turns a board's record into a broker topic and JSON payload, and reads such a pair back.
 * BoardKey serves both directions: it ends the topic on the way out and is worked out again from
 * the decoded record on the way in, which ties payload and topic together. Decoding checks size,
 * topic, JSON shape and then each field, filling a local message; the first failure ends it with a
 * reason, so a caller never receives a half-filled record.
 */
#include "broker/board_message.h"

#include "discovery/announcement.h"
#include "discovery/board_export.h"
#include "discovery/utf8_text.h"
#include "sessions/host_name.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>

namespace broker {

namespace {

constexpr std::string_view kTopicPrefix = "tarnlight/";
constexpr std::size_t kMaxSiteName = 32;
// One byte of each field stays free for the terminating zero.
constexpr std::size_t kMaxFieldBytes = discovery::kTextFieldSize - 1;
// The decoder holds both its key counts against this list, so a key added to the encoded message
// must be added here too, or every message is refused.
constexpr std::array<std::string_view, 8> kKeys = {"address", "mac",        "hostName",  "info",
                                                   "deviceName", "firstHeard", "lastHeard", "site"};

bool IsMacZero(const discovery::DeviceRecord& record) {
    return record.macAddress[0] == 0 && record.macAddress[1] == 0 && record.macAddress[2] == 0;
}

// Boards with an all-zero MAC would all share one key, so the address tells them apart instead.
std::string BoardKey(const discovery::DeviceRecord& record) {
    if (IsMacZero(record)) return discovery::FormatDottedAddress(record.ipAddress);
    std::string mac = discovery::FormatMacText(record);
    std::replace(mac.begin(), mac.end(), ':', '-');
    return mac;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case is not what a relay writes
}

// "02:1A:2B:3C:4D:5E" as FormatMacText writes it.
bool ParseMac(const std::string& text, discovery::DeviceRecord& record) {
    // Six pairs of digits and five colons make 17; with the length settled first, the indexing
    // below stays inside the text.
    if (text.size() != 17) return false;
    std::uint8_t octets[6];
    for (int i = 0; i < 6; ++i) {
        const int high = HexDigit(text[static_cast<std::size_t>(i * 3)]);
        const int low = HexDigit(text[static_cast<std::size_t>(i * 3 + 1)]);
        if (high < 0 || low < 0) return false;
        if (i < 5 && text[static_cast<std::size_t>(i * 3 + 2)] != ':') return false;
        octets[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    // Each word takes two octets, the earlier one in its low byte: 02:1A becomes 0x1A02.
    for (int k = 0; k < 3; ++k)
        record.macAddress[k] = static_cast<std::uint16_t>(octets[2 * k] | (octets[2 * k + 1] << 8));
    return true;
}

// Four numbers 0-255 as FormatDottedAddress writes them (no leading zeros).
bool ParseAddress(const std::string& text, std::uint32_t& address) {
    std::uint32_t value = 0;
    std::size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= text.size() || text[i] != '.') return false;
            ++i;
        }
        unsigned number = 0;
        std::size_t digits = 0;
        // Stopping after four digits keeps number at 9999 or less, so it cannot overflow however
        // long the run of digits is.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            number = number * 10 + static_cast<unsigned>(text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || number > 255) return false;
        value = (value << 8) | number;
    }
    if (i != text.size()) return false;
    address = value;
    return discovery::FormatDottedAddress(value) == text;
}

bool IsUnicast(std::uint32_t address) {
    return address != 0 && address != 0xFFFFFFFFu && (address >> 28) != 0xE;
}

// "2026-12-17T04:29:30Z" as UtcTimeText writes it.
bool ParseTime(const std::string& text, discovery::HeardTime& time) {
    constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != kPattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the pattern takes any digit and every other character must match itself, so the
        // arithmetic below meets digits only.
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
    }
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // Years a clock stamps; also far inside what the time type holds (to 2262).
    if (year < 1970 || year > 2199) return false;
    // The calendar check refuses days such as 30 February, and a leap second written as 60 is
    // refused as well.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return false;
    time = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
    return true;
}

// A text that fits a record's field: at most 63 bytes and no zero byte, which would cut it.
bool CopyField(const std::string& text, char (&field)[discovery::kTextFieldSize]) {
    if (text.size() > kMaxFieldBytes || text.find('\0') != std::string::npos) return false;
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), text.size());
    return true;
}

std::optional<BoardMessage> Refuse(std::string& why, std::string reason) {
    why = std::move(reason);
    return std::nullopt;
}

}  // namespace

// Without '/', '+' and '#' a name can neither add a topic level nor act as an MQTT wildcard.
bool IsSiteName(std::string_view name) {
    if (name.empty() || name.size() > kMaxSiteName) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

std::string BoardTopic(std::string_view site, const discovery::DeviceRecord& record) {
    return std::string(kTopicPrefix) + std::string(site) + '/' + BoardKey(record);
}

std::string EncodeBoardMessage(const BoardMessage& message) {
    std::string json = discovery::BoardJson(message.record, discovery::BoardTimes{message.firstHeard, message.lastHeard});
    // This relies on the board's JSON ending in its closing brace with nothing after it, and on at
    // least one key before it, since a comma follows.
    json.pop_back();  // the closing brace
    return json + ",\"site\":" + discovery::JsonString(message.site) + "}";
}

std::optional<BoardMessage> DecodeBoardMessage(std::string_view topic, std::string_view payload,
                                               std::string& why) {
    if (payload.size() > kMaxBoardMessageBytes) return Refuse(why, "the message is too large");
    if (!topic.starts_with(kTopicPrefix)) return Refuse(why, "not a board's topic");
    const std::string_view levels = topic.substr(kTopicPrefix.size());
    const std::size_t slash = levels.find('/');
    if (slash == std::string_view::npos) return Refuse(why, "not a board's topic");
    const std::string_view topicSite = levels.substr(0, slash);
    const std::string_view topicKey = levels.substr(slash + 1);
    // The key must be the last level: "tarnlight/site/key/more" is refused.
    if (!IsSiteName(topicSite) || topicKey.empty() || topicKey.find('/') != std::string_view::npos)
        return Refuse(why, "not a board's topic");

    // Keys at the top level, counted as they are read: a repeated key would otherwise win silently.
    int topKeys = 0;
    bool repeated = false;
    std::vector<std::string> seen;
    const auto count = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        // Depth 1 is the outermost object, so keys of nested objects are not counted.
        if (depth == 1 && event == nlohmann::json::parse_event_t::key) {
            const std::string& key = parsed.get_ref<const std::string&>();
            repeated = repeated || std::find(seen.begin(), seen.end(), key) != seen.end();
            // The list stops at nine keys, which bounds the search for each further key. A repeat
            // missed after that does no harm, because the count of keys already refuses the
            // message.
            if (seen.size() < kKeys.size() + 1) seen.push_back(key);
            ++topKeys;
        }
        return true;
    };
    // The last argument turns exceptions off, so a malformed payload comes back as a discarded
    // value.
    const nlohmann::json json = nlohmann::json::parse(payload.begin(), payload.end(), count, false);
    if (json.is_discarded()) return Refuse(why, "the message is not valid JSON in UTF-8");
    if (!json.is_object()) return Refuse(why, "the message is not a JSON object");
    if (repeated) return Refuse(why, "the message repeats a key");
    if (topKeys != static_cast<int>(kKeys.size()) || json.size() != kKeys.size())
        return Refuse(why, "the message does not have exactly the keys of a board");
    for (const std::string_view key : kKeys) {
        const auto found = json.find(std::string(key));
        if (found == json.end()) return Refuse(why, "the message lacks \"" + std::string(key) + "\"");
        if (!found->is_string()) return Refuse(why, "\"" + std::string(key) + "\" is not a text");
    }
    // Usable only after the loop above: at and get_ref throw for a missing key or a value that is
    // not a string.
    const auto text = [&](const char* key) -> const std::string& { return json.at(key).get_ref<const std::string&>(); };

    BoardMessage message;
    message.site = text("site");
    if (message.site != topicSite) return Refuse(why, "the site does not match the topic");
    if (!ParseAddress(text("address"), message.record.ipAddress)) return Refuse(why, "the address is not an IPv4 address");
    if (!IsUnicast(message.record.ipAddress)) return Refuse(why, "the address is not a unicast address");
    if (!ParseMac(text("mac"), message.record)) return Refuse(why, "the MAC address is not valid");
    // The copy comes first because the rule is applied to the zero-terminated field, the very text
    // the record will carry.
    if (!CopyField(text("hostName"), message.record.ident) || !sessions::IsValidHostName(message.record.ident))
        return Refuse(why, "the host name is not a valid host name");
    if (!CopyField(text("info"), message.record.deviceInfo)) return Refuse(why, "the info text is too long");
    if (!CopyField(text("deviceName"), message.record.deviceName)) return Refuse(why, "the device name is too long");
    if (!ParseTime(text("firstHeard"), message.firstHeard) || !ParseTime(text("lastHeard"), message.lastHeard))
        return Refuse(why, "a time is not a UTC time such as 2026-12-17T04:29:30Z");
    if (message.lastHeard < message.firstHeard) return Refuse(why, "the board was last heard before it was first heard");
    // The key is compared exactly, so a topic with the MAC in lower case is refused even when the
    // payload is right.
    if (BoardKey(message.record) != topicKey) return Refuse(why, "the board's key does not match the topic");
    return message;
}

}  // namespace broker

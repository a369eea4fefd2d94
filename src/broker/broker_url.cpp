/*
 * Splits a broker address into scheme, host and port by plain text checks, without looking
 * anything up. The scheme sets the TLS flag and default port, characters that belong to a path or
 * user are ruled out, and the remainder is cut as a bracketed IPv6 address or as a name. Both
 * branches leave host, portText and hasPort for the shared port check at the end.
 */
#include "broker/broker_url.h"

#include <algorithm>

namespace broker {

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

bool IsIpv6Character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
           c == '.';
}

// The limit of five digits keeps value at 99999 or less, so it cannot overflow before the range
// check. Leading zeros pass ("01883" is 1883), and port is written only on success.
bool ParsePort(std::string_view text, std::uint16_t& port) {
    if (text.empty() || text.size() > 5) return false;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value < 1 || value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

std::optional<BrokerUrl> ParseBrokerUrl(std::string_view text, std::string& why) {
    BrokerUrl url;
    std::string_view rest;
    if (text.starts_with("mqtt://")) {
        rest = text.substr(7);
    } else if (text.starts_with("mqtts://")) {
        url.tls = true;
        url.port = 8883;
        rest = text.substr(8);
    } else {
        why = "the broker's address must start with mqtt:// or mqtts://";
        return std::nullopt;
    }
    if (rest.find_first_of("/?#") != std::string_view::npos) {
        why = "the broker's address must be mqtt://host:port or mqtts://host:port, without a path";
        return std::nullopt;
    }
    if (rest.find('@') != std::string_view::npos) {
        why = "the broker's address must not hold a user name: give it in the login file";
        return std::nullopt;
    }
    std::string_view host;
    std::string_view portText;
    bool hasPort = false;
    if (rest.starts_with("[")) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            why = "the broker's IPv6 address lacks its closing ']'";
            return std::nullopt;
        }
        // For "[::1]:8883" close is 4, so host is "::1" and after is ":8883".
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty() && !after.starts_with(":")) {
            why = "unexpected text after the broker's IPv6 address";
            return std::nullopt;
        }
        hasPort = !after.empty();
        if (hasPort) portText = after.substr(1);
        // Requiring a colon turns away an IPv4 address in brackets.
        if (host.empty() || !std::all_of(host.begin(), host.end(), IsIpv6Character) ||
            host.find(':') == std::string_view::npos) {
            why = "the broker's IPv6 address is not valid";
            return std::nullopt;
        }
    } else {
        // An IPv6 address without brackets fails here: "fe80::1" is cut into host "fe80" and port
        // text ":1".
        const std::size_t colon = rest.find(':');
        host = rest.substr(0, colon);
        hasPort = colon != std::string_view::npos;
        if (hasPort) portText = rest.substr(colon + 1);
        if (host.empty() || !std::all_of(host.begin(), host.end(), IsNameCharacter)) {
            why = "the broker's host must be a name or an IP address";
            return std::nullopt;
        }
    }
    // Without a colon the scheme's default port stands; a colon with nothing after it is an error,
    // not a request for the default.
    if (hasPort && !ParsePort(portText, url.port)) {
        why = "the broker's port must be a number from 1 to 65535";
        return std::nullopt;
    }
    url.host = std::string(host);
    return url;
}

}  // namespace broker

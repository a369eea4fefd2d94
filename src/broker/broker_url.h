#pragma once
// Where the broker is: "mqtt://host:port" in the clear, "mqtts://host:port" over TLS. The port
// may be left out (1883, 8883). Plain text: no platform needed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace broker {

struct BrokerUrl {
    bool tls = false;
    std::string host;  // a name, an IPv4 address, or an IPv6 address without its brackets
    std::uint16_t port = 1883;
};

// Nothing, with the reason in why, for anything else (another scheme, a path, a user in the
// URL, a port out of range).
std::optional<BrokerUrl> ParseBrokerUrl(std::string_view text, std::string& why);

}  // namespace broker

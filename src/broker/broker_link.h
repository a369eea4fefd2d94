#pragma once
// One connection to an MQTT broker (MQTT 5, through libmosquitto), with its network loop on a
// thread of its own: connecting never blocks the caller. It connects on Start, and after a
// loss connects again by itself with back-off (1 s doubling to 60 s). Subscriptions are made
// again on each connection. Callbacks run on the link's thread.

#include "broker/broker_login.h"
#include "broker/broker_url.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace broker {

struct LinkOptions {
    BrokerUrl url;
    std::optional<BrokerLogin> login;
    std::string caFile;    // mqtts: the CA to trust; empty: the system's CA store
    std::string clientId;  // empty: the library makes one
};

enum class LinkState { Connecting, Connected, Down };

struct LinkEvents {
    // Down comes with the reason ("connection refused: not authorised", a TLS error, ...);
    // Connecting with the seconds until the next try.
    std::function<void(LinkState, const std::string& why)> state;
    // A message on a subscribed topic, with its remaining expiry in seconds if it has one.
    std::function<void(std::string_view topic, std::string_view payload,
                       std::optional<std::uint32_t> expirySeconds)>
        message;
    // A publication the broker refused (MQTT 5 reason code), e.g. for lack of access.
    std::function<void(const std::string& topic, const std::string& why)> refused;
};

class BrokerLink {
public:
    BrokerLink(LinkOptions options, LinkEvents events);
    ~BrokerLink();  // disconnects and ends the thread
    BrokerLink(const BrokerLink&) = delete;
    BrokerLink& operator=(const BrokerLink&) = delete;

    // False with why when the library refuses the options (a CA file it cannot read, say).
    bool Start(std::string& why);
    void Subscribe(const std::string& pattern);
    // A retained or plain message at QoS 1 with a message expiry (0: none). False, sending
    // nothing, while disconnected: publish again on Connected. Safe from any thread.
    bool Publish(const std::string& topic, const std::string& payload, std::uint32_t expirySeconds,
                 bool retain);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace broker

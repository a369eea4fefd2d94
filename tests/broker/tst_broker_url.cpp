// The broker's address: the two schemes with their default ports, names and IP addresses, and
// everything else refused with a reason.

#include "broker/broker_url.h"

#include <gtest/gtest.h>

namespace {

struct GoodUrl {
    const char* text;
    bool tls;
    const char* host;
    std::uint16_t port;
};

TEST(BrokerUrl, ReadsSchemeHostAndPort) {
    const GoodUrl cases[] = {
        {"mqtt://broker.example", false, "broker.example", 1883},
        {"mqtts://broker.example", true, "broker.example", 8883},
        {"mqtt://127.0.0.1:18830", false, "127.0.0.1", 18830},
        {"mqtts://b-1.lab.example:443", true, "b-1.lab.example", 443},
        {"mqtt://[::1]:1884", false, "::1", 1884},
        {"mqtts://[fd00::5]", true, "fd00::5", 8883},
        {"mqtt://h:65535", false, "h", 65535},
    };
    for (const GoodUrl& c : cases) {
        std::string why;
        const std::optional<broker::BrokerUrl> url = broker::ParseBrokerUrl(c.text, why);
        ASSERT_TRUE(url) << c.text << ": " << why;
        EXPECT_EQ(url->tls, c.tls) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
    }
}

TEST(BrokerUrl, RefusesAnythingElseWithAReason) {
    const char* const cases[] = {
        "",
        "broker.example:1883",          // no scheme
        "http://broker.example",        // another scheme
        "MQTT://broker.example",        // schemes are lower case
        "mqtt://",                      // no host
        "mqtt://:1883",
        "mqtt://broker.example/",       // a path
        "mqtt://broker.example/topic",
        "mqtt://broker.example?x=1",
        "mqtt://alice:secret@broker.example",  // a user in the URL
        "mqtt://broker.example:0",      // ports out of range
        "mqtt://broker.example:65536",
        "mqtt://broker.example:99999999999",
        "mqtt://broker.example:",       // an empty port
        "mqtt://broker.example:18x3",
        "mqtt://broker.example:-1",
        "mqtt://bro ker.example",       // not a host name
        "mqtt://[::1",                  // IPv6 without its bracket
        "mqtt://[::1]x",
        "mqtt://[]:1883",
        "mqtt://[zz::1]",
        "mqtt://::1:1883",              // IPv6 without brackets
    };
    for (const char* text : cases) {
        std::string why;
        EXPECT_FALSE(broker::ParseBrokerUrl(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

}  // namespace

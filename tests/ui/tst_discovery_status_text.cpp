// The status line with a broker: its state after what the port says, the port held by a relay
// on this machine, and nothing at all without a broker.

#include "ui/discovery_status_text.h"

#include <gtest/gtest.h>

namespace {

using State = discovery::RemoteStatus::State;

// The baseline port state, from which Held starts too, so both kinds of case name port 4242.
// Fields not set here keep their defaults.
discovery::DiscoveryStatus Listening() {
    discovery::DiscoveryStatus status;
    status.state = discovery::DiscoveryState::Listening;
    status.port = 4242;
    return status;
}

// An empty holder means the port's owner has no name to show: the pid is then 0 as well, and the
// text says "another program". With a name the pid is 77, so Held("nc") reads "nc (pid 77)". The
// pointer must not be null, since its first character is read.
discovery::DiscoveryStatus Held(const char* holder) {
    discovery::DiscoveryStatus status = Listening();
    status.state = discovery::DiscoveryState::PortBusy;
    status.portHolder = holder;
    status.portHolderPid = holder[0] ? 77 : 0;
    return status;
}

TEST(DiscoveryStatusText, TellsTheBrokersStateAfterThePorts) {
    // One count serves every case, so the texts differ through port and broker alone.
    const ui::BoardCount three{3, 3, false, 0};
    const struct {
        const char* name;
        discovery::DiscoveryStatus port;
        // The inner braces give the broker's state, its message and the dropped count; the number
        // after them is the sites. {{State::Connected, "", 5}, 2} reads "2 sites, 5 messages
        // dropped", and a count of one takes the singular.
        ui::BrokerCount broker;
        const char* text;
    } cases[] = {
        {"no_broker", Listening(), {}, "Listening on UDP port 4242: 3 boards listed"},
        {"connecting", Listening(), {{State::Connecting, "", 0}, 0},
         "Listening on UDP port 4242: 3 boards listed; connecting to the broker"},
        {"connected_one_site", Listening(), {{State::Connected, "", 0}, 1},
         "Listening on UDP port 4242: 3 boards listed; broker connected: 1 site"},
        {"connected_with_drops", Listening(), {{State::Connected, "", 5}, 2},
         "Listening on UDP port 4242: 3 boards listed; broker connected: 2 sites, 5 messages dropped"},
        {"down", Listening(), {{State::Down, "connection refused", 1}, 2},
         "Listening on UDP port 4242: 3 boards listed; broker down: connection refused, 1 message dropped"},
        {"not_available", Listening(), {{State::Off, "The broker is not available in this build", 0}, 0},
         "Listening on UDP port 4242: 3 boards listed. The broker is not available in this build"},
        // A relay on this machine holds the port: its network's boards come through the broker.
        {"held_by_a_relay", Held("tarnlight-listen"), {{State::Connected, "", 0}, 2},
         "UDP port 4242 is in use by tarnlight-listen (pid 77): this network's boards come from the "
         "broker; broker connected: 2 sites"},
        {"held_by_someone", Held(""), {{State::Connecting, "", 0}, 0},
         "UDP port 4242 is in use by another program: this network's boards come from the broker; "
         "connecting to the broker"},
        {"held_without_a_broker", Held("nc"), {}, "UDP port 4242 is in use by nc (pid 77); trying again"},
        {"held_no_broker_in_this_build", Held(""), {{State::Off, "The broker is not available in this build", 0}, 0},
         "UDP port 4242 is in use by another program; trying again. The broker is not available in this build"},
        {"not_started", {}, {{State::Connected, "", 0}, 2}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole strings are compared, so the separators count: "; " comes before a live broker
        // state, ". " before the message of an Off one.
        EXPECT_EQ(ui::DiscoveryStatusText(c.port, three, false, c.broker), c.text);
    }
}

}  // namespace

#pragma once
// tarnlight-listen --publish: each board heard relayed to an MQTT broker (broker/board_relay.h),
// with what becomes of the connection said through report (standard error): connected, lost
// (why, when, and when the next try is), and a board the broker refused. A build without the
// broker makes none.

#include "listen_options.h"

#include "discovery/device_record.h"
#include "discovery/heard_time.h"

#include <functional>
#include <memory>
#include <string>

class BoardPublisher {
public:
    using Report = std::function<void(const std::string& line)>;  // a line without its newline; any thread

    virtual ~BoardPublisher() = default;

    // Connecting in the background to the broker of options.publishUrl; nothing, with a one-line
    // error, for a broker address, site, login or CA file that cannot be used (the password is
    // never in it), or in a build without the broker.
    static std::unique_ptr<BoardPublisher> Make(const ListenOptions& options, Report report,
                                                std::string& error);

    // An announcement decoded into this record, heard now.
    virtual void Heard(const discovery::DeviceRecord& record, discovery::HeardTime now) = 0;
};

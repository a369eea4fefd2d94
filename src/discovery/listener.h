#pragma once
// The discovery listener: a UDP socket on every local IPv4 address that reads the announcements
// waiting at each readiness notification and hands each to its device list, stamped with its
// clock's time: boards not listed yet are added, first heard first, and listed ones are
// heard again or claimed by another board; whoever shows them is told of each. It never
// sends. While another program holds the port it tries to bind it again every kRetryMs. A datagram over the buffer's size is dropped unseen; any other receive
// failure is reported once and stops it for good.

#include "discovery/announcement.h"
#include "discovery/device_list.h"
#include "discovery/discovery_status.h"
#include "discovery/heard_time.h"
#include "platform/async_socket.h"
#include "platform/timer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace discovery {

class Listener : public platform::AsyncSocket {
public:
    static constexpr int kRetryMs = 500;
    // Datagrams read in one turn of the event loop, so a flood cannot starve the window.
    static constexpr int kReadsPerTurn = 256;

    using BoardListed = std::function<void(BoardId, const DeviceRecord&)>;
    using BoardHeard = std::function<void(const Heard&)>;

    // The list is the owner's and must outlive the listener.
    explicit Listener(DeviceList& boards, std::uint16_t port = kAnnouncementPort,
                      Clock clock = SystemClock());

    // Opens the socket on the constructor's port; false when that fails. A port held by another
    // program is tried again until it is free; other failures stop discovery.
    bool Create();
    const DiscoveryStatus& Status() const { return status_; }
    // Called after the status changed or boards were listed, once per event-loop turn at most.
    void SetStatusCallback(std::function<void()> callback) { onStatus_ = std::move(callback); }
    // Called for each board as it is listed (a remembered board heard: under its handle, with
    // the record heard), before the status callback of its turn.
    void SetBoardListedCallback(BoardListed callback) { onListed_ = std::move(callback); }
    // Called for each announcement of a listed address (heard again, or claimed by another
    // board), before the status callback of its turn.
    void SetBoardHeardCallback(BoardHeard callback) { onHeard_ = std::move(callback); }
    // Called with the failure's text when a receive failure stops discovery, before the status
    // callback; nothing is read until it returns, so a failure that persists is told once.
    void SetFailureCallback(std::function<void(const std::string&)> callback) {
        onFailure_ = std::move(callback);
    }

protected:
    void OnReceive() override;

private:
    enum class Read { Taken, NothingWaiting, Failed };

    bool TryBind();
    Read ReadOne(bool& listed);
    void Stop(int error);
    void Notify();

    DeviceList& boards_;
    std::uint16_t port_;
    DiscoveryStatus status_;
    platform::Timer retry_;
    std::function<void()> onStatus_;
    std::function<void(const std::string&)> onFailure_;
    BoardListed onListed_;
    BoardHeard onHeard_;
    Clock clock_;
};

}  // namespace discovery

/*
 * Keeps one UDP socket bound and turns what arrives on it into changes of the device list. Create
 * and the retry timer both go through TryBind, which sets the status and starts no timer itself.
 * Once bound, OnReceive calls ReadOne until nothing waits, the turn's limit is reached or a
 * receive fails. Board callbacks run for each datagram, the status callback once after them.
 */
#include "discovery/listener.h"

#include "discovery/announcement.h"
#include "platform/error_codes.h"
#include "platform/port_holder.h"

namespace discovery {

namespace {

// Starts from a fresh status, so a port holder or failure of an earlier state does not linger.
DiscoveryStatus StatusOf(DiscoveryState state, std::uint16_t port, int error = 0) {
    DiscoveryStatus status;
    status.state = state;
    status.port = port;
    status.error = error;
    return status;
}

}  // namespace

Listener::Listener(DeviceList& boards, std::uint16_t port, Clock clock)
    : boards_(boards), port_(port), retry_([this] { TryBind(); }), clock_(std::move(clock)) {
    status_.port = port;
}

bool Listener::Create() {
    if (TryBind()) return true;
    // Other failures have already been set as Stopped by TryBind and are not retried.
    if (status_.state == DiscoveryState::PortBusy) retry_.Start(kRetryMs);
    return false;
}

bool Listener::TryBind() {
    const platform::Status created = AsyncSocket::Create(port_);
    if (created) {
        retry_.Stop();
        status_ = StatusOf(DiscoveryState::Listening, port_);
        Notify();
        return true;
    }
    if (created.error() != platform::errors::kAddressInUse) {
        retry_.Stop();
        status_ = StatusOf(DiscoveryState::Stopped, port_, created.error());
        Notify();
        return false;
    }
    const platform::PortHolder holder = platform::FindUdpPortHolder(port_);
    // Compared before status_ is overwritten. Without it the status callback would run at each
    // retry, every 500 ms, with nothing new to tell.
    const bool changed = status_.state != DiscoveryState::PortBusy || status_.portHolder != holder.name ||
                         status_.portHolderPid != holder.pid;
    status_ = StatusOf(DiscoveryState::PortBusy, port_);
    status_.portHolder = holder.name;
    status_.portHolderPid = holder.pid;
    if (changed) Notify();
    return false;
}

void Listener::OnReceive() {
    // What waits is read in arrival order, so the first announcement from an address still wins.
    bool listed = false;
    for (int i = 0; i < kReadsPerTurn; ++i) {
        const Read read = ReadOne(listed);
        // Stop has already called the status callback, which covers boards listed earlier in this
        // turn too.
        if (read == Read::Failed) return;
        if (read == Read::NothingWaiting) break;
    }
    if (listed) Notify();
}

Listener::Read Listener::ReadOne(bool& listed) {
    std::uint8_t buffer[kAnnouncementBufferSize];  // only the first n bytes are ever read
    const platform::Result<platform::ReceivedDatagram> received =
        ReceiveFrom(buffer, kAnnouncementBufferSize);
    if (!received) {
        const int error = received.error();
        if (error == platform::errors::kWouldBlock) return Read::NothingWaiting;
        // Too large to be an announcement: its excess is gone and the next one reads as usual.
        if (error == platform::errors::kMessageTooLong) return Read::Taken;
        Stop(error);
        return Read::Failed;
    }
    const int n = received->length;
    if (n == 0) return Read::Taken;
    const std::uint32_t address = DecodeAnnouncementAddress(buffer, n, received->sender);
    // With a full list, an unlisted address is dropped before its whole record is decoded; listed
    // boards are still heard.
    if (boards_.IsFull() && !boards_.FindDeviceByAddress(address)) return Read::Taken;
    const Heard heard = boards_.Hear(DecodeAnnouncement(buffer, n, address), clock_());
    switch (heard.kind) {
    case HeardKind::Listed:
        if (onListed_) onListed_(heard.board, *boards_.Find(heard.board));
        listed = true;
        break;
    case HeardKind::Again:
    case HeardKind::Claimed:
        if (onHeard_) onHeard_(heard);
        listed = true;
        break;
    case HeardKind::Ignored: break;
    }
    return Read::Taken;
}

void Listener::Stop(int error) {
    // Nothing is read while the failure is told, so a failure that persists is told once.
    SuspendNotifications(true);
    if (onFailure_) onFailure_("Error occurred");
    Close();
    status_ = StatusOf(DiscoveryState::Stopped, port_, error);
    // Set after StatusOf, which clears it, and before Notify, so the callback sees it.
    status_.receiveFailed = true;
    Notify();
}

void Listener::Notify() {
    if (onStatus_) onStatus_();
}

}  // namespace discovery

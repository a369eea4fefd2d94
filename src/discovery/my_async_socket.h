#pragma once
// The discovery listener: a UDP socket on every local IPv4 address that reads one announcement
// per readiness notification and adds boards not listed yet to activeDeviceList. It never
// sends; a receive failure other than would-block is reported once and closes it for good.

#include "discovery/announcement.h"
#include "platform/async_socket.h"

#include <cstdint>

class CMyAsyncSocket : public platform::AsyncSocket {
public:
    explicit CMyAsyncSocket(std::uint16_t port = kAnnouncementPort) : port_(port) {}

    // Creates the socket on the constructor's port; false when that fails (the caller may
    // ignore it: the window then runs without discovery).
    bool Create() { return AsyncSocket::Create(port_); }

protected:
    void OnReceive(int errorCode) override;

private:
    std::uint16_t port_;
};

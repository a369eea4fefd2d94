#pragma once
// A UDP socket bound to a port on every address: the port held by "another program".

#include <cstdint>

class UdpPortHolder {
public:
    // Port 0: one the kernel picks.
    explicit UdpPortHolder(std::uint16_t port = 0);
    ~UdpPortHolder() { release(); }
    UdpPortHolder(const UdpPortHolder&) = delete;
    UdpPortHolder& operator=(const UdpPortHolder&) = delete;

    bool holds() const { return fd_ >= 0; }
    std::uint16_t port() const { return port_; }
    void release();

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

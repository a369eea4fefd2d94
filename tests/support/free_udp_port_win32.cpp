#include "support/free_udp_port.h"

#include <winsock2.h>

std::uint16_t FreeUdpPort() {
    // Winsock counts its starts; this one is never ended, like the program's own.
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    // The system picks a free port for a socket bound to port 0; it stays free once closed.
    const SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    int length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    closesocket(s);
    return ntohs(address.sin_port);
}

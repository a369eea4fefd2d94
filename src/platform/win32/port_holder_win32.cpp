// The system's UDP tables (IPv4, then IPv6) name the process that owns each bound port; the
// process's image gives its name. A process this user may not query keeps its name hidden.

#include "platform/port_holder.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>

#include <vector>

namespace platform {

namespace {

// The owner of the port in the table of one address family; 0 when none.
template <class Table>
DWORD OwnerIn(ULONG family, std::uint16_t port) {
    std::vector<char> buffer;
    DWORD size = 0;
    DWORD result = ERROR_INSUFFICIENT_BUFFER;
    // The table may grow between the two calls: ask again with the new size.
    for (int attempt = 0; attempt < 3 && result == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        buffer.resize(size);
        result = GetExtendedUdpTable(buffer.empty() ? nullptr : buffer.data(), &size, FALSE, family,
                                     UDP_TABLE_OWNER_PID, 0);
    }
    if (result != NO_ERROR) return 0;
    const auto* table = reinterpret_cast<const Table*>(buffer.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i)
        if (ntohs(static_cast<u_short>(table->table[i].dwLocalPort)) == port)
            return table->table[i].dwOwningPid;
    return 0;
}

std::string ImageName(DWORD pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) return {};
    char path[MAX_PATH];
    DWORD length = MAX_PATH;
    const bool named = QueryFullProcessImageNameA(process, 0, path, &length) != 0;
    CloseHandle(process);
    if (!named) return {};
    const std::string image(path, length);
    return image.substr(image.find_last_of("\\/") + 1);
}

}  // namespace

PortHolder FindUdpPortHolder(std::uint16_t port) {
    DWORD pid = OwnerIn<MIB_UDPTABLE_OWNER_PID>(AF_INET, port);
    if (pid == 0) pid = OwnerIn<MIB_UDP6TABLE_OWNER_PID>(AF_INET6, port);
    if (pid == 0) return {};
    const std::string name = ImageName(pid);
    if (name.empty()) return {};
    return {name, static_cast<int>(pid)};
}

}  // namespace platform

// The port's sockets from /proc/net/udp{,6}, then the process whose descriptors include one
// of them. Other users' descriptors are not readable without privileges: then nobody is found.

#include "platform/port_holder.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace platform {

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed opendir needs no handling here.
struct DirectoryClose {
    void operator()(DIR* directory) const { ::closedir(directory); }
};
using Directory = std::unique_ptr<DIR, DirectoryClose>;

// Socket inodes bound to the port in one of the kernel's tables.
void CollectInodes(const char* table, std::uint16_t port, std::set<std::string>& inodes) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
              timeout >> inode))
            continue;
        // The local field is a hexadecimal address, a colon and a hexadecimal port:
        // "0100007F:0035" ends in "0035", which base 16 turns into 53.
        const std::size_t colon = local.rfind(':');
        if (colon == std::string::npos) continue;
        if (std::strtoul(local.c_str() + colon + 1, nullptr, 16) == port && inode != "0")
            inodes.insert("socket:[" + inode + "]");
    }
}

// Gives an empty string when the process has ended since it was listed.
std::string CommandName(const std::string& pid) {
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

bool HoldsOneOf(const std::string& pid, const std::set<std::string>& inodes) {
    const std::string folder = "/proc/" + pid + "/fd";
    const Directory fds(::opendir(folder.c_str()));
    if (!fds) return false;
    while (const dirent* entry = ::readdir(fds.get())) {
        // "socket:[", at most 20 digits and "]" make 29 characters, so every wanted target fits. A
        // longer target is cut at 63 and cannot equal an entry of the set.
        char target[64];
        const std::string link = folder + "/" + entry->d_name;
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        // "." and ".." are not links and fail here, as does a descriptor closed since it was
        // listed.
        if (n <= 0) continue;
        // readlink writes no terminator; the byte held back from its size leaves room for this
        // one.
        target[n] = '\0';
        if (inodes.count(target)) return true;
    }
    return false;
}

}  // namespace

PortHolder FindUdpPortHolder(std::uint16_t port) {
    std::set<std::string> inodes;
    CollectInodes("/proc/net/udp", port, inodes);
    CollectInodes("/proc/net/udp6", port, inodes);
    if (inodes.empty()) return {};
    const Directory proc(::opendir("/proc"));
    if (!proc) return {};
    PortHolder holder;
    while (const dirent* entry = ::readdir(proc.get())) {
        const std::string pid = entry->d_name;
        // Processes are the entries named by digits alone; "self" or "net" is passed over.
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (!HoldsOneOf(pid, inodes)) continue;
        holder.name = CommandName(pid);
        holder.pid = std::atoi(pid.c_str());
        // A process that ended before its name was read does not stop the search. A later match
        // overwrites both fields; without one, the pid is returned with an empty name.
        if (!holder.name.empty()) break;
    }
    return holder;
}

}  // namespace platform

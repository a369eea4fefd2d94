// Any user value for each kind of client: the mapping never crashes, no argument of a client
// it accepts carries a NUL (which would cut it short) or reads as an option, and the client is
// always aimed at the host it was given.
#include "sessions/client_table.h"

#include <cstdlib>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sessions::ClientKind;
    if (size == 0) return 0;
    // Every kind that runs a program (the SMB clean-up runs none), in the order the seeds'
    // first bytes pick them.
    constexpr ClientKind kinds[] = {ClientKind::Telnet,        ClientKind::Ssh,
                                    ClientKind::FtpLocation,   ClientKind::SftpLocation,
                                    ClientKind::RemoteDesktop, ClientKind::SmbLocation,
                                    ClientKind::SmbCredentials, ClientKind::SmbConnectionTest};
    const ClientKind kind = kinds[data[0] % std::size(kinds)];
    const std::string user(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool byName = kind == ClientKind::RemoteDesktop || kind == ClientKind::SmbLocation ||
                        kind == ClientKind::SmbCredentials || kind == ClientKind::SmbConnectionTest;
    const std::string host = byName ? "dev1" : "127.0.0.1";
    sessions::ClientProgram client;
    if (!sessions::LinuxClientProgram({kind, host, user, {}, false, {}}, &client).ok()) return 0;
    if (client.program.empty() || client.arguments.empty()) std::abort();
    for (const auto& arg : client.arguments) {
        if (arg.find('\0') != std::string::npos) std::abort();
        if (!arg.empty() && arg[0] == '-') std::abort();
    }
    // The login tool is given the host as it is.
    if (kind == ClientKind::SmbCredentials) {
        if (client.arguments[0] != host) std::abort();
        return 0;
    }
    // The argument that names the host: the first, or for gio the one after its command.
    const std::string& aimArg = client.program == "gio" ? client.arguments.back() : client.arguments[0];
    const auto endsWith = [&](const std::string& tail) {
        return aimArg.size() >= tail.size() &&
               aimArg.compare(aimArg.size() - tail.size(), tail.size(), tail) == 0;
    };
    bool aimed = false;
    if (kind == ClientKind::RemoteDesktop)
        aimed = aimArg == "/v:" + host;
    else if (byName)  // smb://HOST;USER@HOST/, the user encoded
        aimed = aimArg.rfind("smb://" + host + ";", 0) == 0 && endsWith("@" + host + "/") &&
                aimArg.find('@') == aimArg.size() - host.size() - 2;
    else
        aimed = endsWith(host);
    if (!aimed) std::abort();
    return 0;
}

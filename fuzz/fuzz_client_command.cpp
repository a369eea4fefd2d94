// Any user value for each kind of client: the mapping never crashes, no argument of a client
// it accepts carries a NUL (which would cut it short) or reads as an option, and the client is
// always aimed at the host it was given.
#include "platform/posix/client_command.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto kind = static_cast<platform::ClientKind>(data[0] % 5);
    const std::string user(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string host = kind == platform::ClientKind::RemoteDesktop ? "dev1" : "127.0.0.1";
    platform::ClientCommand client;
    if (platform::ClientCommandFor({kind, host, user}, &client) != 0) return 0;
    if (client.program.empty() || client.args.empty()) std::abort();
    for (const auto& arg : client.args) {
        if (arg.find('\0') != std::string::npos) std::abort();
        if (!arg.empty() && arg[0] == '-') std::abort();
    }
    const std::string& first = client.args[0];
    const std::string aim = kind == platform::ClientKind::RemoteDesktop ? "/v:" + host : host;
    const bool aimed = kind == platform::ClientKind::RemoteDesktop
                           ? first == aim
                           : first.size() >= aim.size() &&
                                 first.compare(first.size() - aim.size(), aim.size(), aim) == 0;
    if (!aimed) std::abort();
    return 0;
}

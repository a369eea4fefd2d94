// The datagram sockets' contract (contract/datagram_sockets_contract.h) against the Linux
// backend: POSIX sockets, notices through Qt's event loop.

#include "platform/contract/datagram_sockets_contract.h"

#include <filesystem>
#include <iterator>

namespace {

struct PosixSockets {
    static int OpenHandles() {
        const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
        return static_cast<int>(std::distance(std::filesystem::begin(entries), std::filesystem::end(entries)));
    }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Posix, ReceivingSocketContract, ReceivingSides);
INSTANTIATE_TYPED_TEST_SUITE_P(Posix, DatagramSocketsContract, PosixSockets);

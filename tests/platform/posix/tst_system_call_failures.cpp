// The POSIX backend where a system call fails: the failing call put in the real one's place
// through the backend's table (posix/system_calls.h), on real files and loopback sockets.
// An interrupted call is retried, a short write continued, a full disk and a held port are
// reported, and none of them leaves anything behind.

#include "platform/datagram_receiver.h"
#include "platform/datagram_sender.h"
#include "platform/error_codes.h"
#include "platform/posix/system_calls.h"
#include "platform/posix/whole_file_io.h"
#include "platform/settings_store.h"

#include "env_guard.h"
#include "support/free_udp_port.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// What the replaced calls do: after `after` calls that pass, the next `failures` calls fail
// with `code`; every write or send passes on at most `limit` bytes (0: all) less `shortBy`.
struct Plan {
    int code = 0;
    int failures = 0;
    int after = 0;
    std::size_t limit = 0;
    std::size_t shortBy = 0;
    int calls = 0;
};
Plan plan;

bool Fails() {
    if (plan.calls++ < plan.after || plan.failures == 0) return false;
    --plan.failures;
    errno = plan.code;
    return true;
}

std::size_t Allowed(std::size_t size) {
    if (plan.limit != 0 && size > plan.limit) size = plan.limit;
    return size - std::min(size, plan.shortBy);
}

ssize_t FaultyRead(int fd, void* buffer, size_t size) {
    return Fails() ? -1 : RealSystemCalls().read(fd, buffer, size);
}
ssize_t FaultyWrite(int fd, const void* data, size_t size) {
    return Fails() ? -1 : RealSystemCalls().write(fd, data, Allowed(size));
}
int FaultyFlock(int fd, int operation) { return Fails() ? -1 : RealSystemCalls().flock(fd, operation); }
int FaultyBind(int fd, const sockaddr* address, socklen_t length) {
    return Fails() ? -1 : RealSystemCalls().bind(fd, address, length);
}
ssize_t FaultyRecvfrom(int fd, void* buffer, size_t size, int flags, sockaddr* from, socklen_t* fromLength) {
    return Fails() ? -1 : RealSystemCalls().recvfrom(fd, buffer, size, flags, from, fromLength);
}
ssize_t FaultySendto(int fd, const void* data, size_t size, int flags, const sockaddr* to, socklen_t toLength) {
    if (Fails()) return -1;
    // A short send, where the system would give one, sends fewer bytes than asked.
    const ssize_t sent = RealSystemCalls().sendto(fd, data, size, flags, to, toLength);
    return sent < 0 ? sent : static_cast<ssize_t>(Allowed(static_cast<std::size_t>(sent)));
}

int OpenDescriptors() {
    const auto entries = fs::directory_iterator("/proc/self/fd");
    return static_cast<int>(std::distance(fs::begin(entries), fs::end(entries)));
}

std::string FileText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const Result<std::string> text = ReadWhole(fd);
    ::close(fd);
    return text.value();
}

class SystemCallFailures : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        plan = {};
        Sys() = RealSystemCalls();  // each test puts in the calls it fails
    }
    void TearDown() override { Sys() = RealSystemCalls(); }
    std::string path(const std::string& name) const { return temp_.path().toStdString() + "/" + name; }

    QTemporaryDir temp_;
};

TEST_F(SystemCallFailures, WholeWritesGoOnPastInterruptionsAndShortWritesOnly) {
    const std::string text = "[tarnlight]\nTargetUser=alice\n";
    const struct {
        const char* name;
        Plan plan;
        int error;
    } cases[] = {
        {"interrupted_twice", {EINTR, 2}, 0},
        {"three_bytes_at_a_time", {0, 0, 0, 3}, 0},
        {"disk_full", {ENOSPC, 1}, ENOSPC},
        {"disk_full_after_a_short_write", {ENOSPC, 1, 1, 10}, ENOSPC},
    };
    Sys().write = FaultyWrite;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        plan = c.plan;
        EXPECT_EQ(WriteWhole(fd, text).error(), c.error);
        ::close(fd);
        if (c.error == 0) {
            EXPECT_EQ(FileText(file), text);
        }
    }
}

TEST_F(SystemCallFailures, WholeReadsGoOnPastInterruptions) {
    const std::string file = path("text");
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_TRUE(WriteWhole(fd, "alice").ok());
    ::close(fd);
    Sys().read = FaultyRead;
    plan = {EINTR, 3};
    EXPECT_EQ(FileText(file), "alice");
    EXPECT_EQ(plan.failures, 0);
}

// The store's change on a full disk fails with ENOSPC, and the stored file stays as it was,
// without a temporary beside it. Interrupted reads, lock waits and writes are taken up again.
TEST_F(SystemCallFailures, StoreKeepsItsFileOnAFullDiskAndGoesOnPastInterruptions) {
    EnvGuard env;
    env.set("XDG_CONFIG_HOME", path("config"));
    env.set("XDG_RUNTIME_DIR", temp_.path().toStdString());
    const StoreSection section{StoreLife::Persistent, "remote-desktop-servers", "dev1"};
    ASSERT_TRUE(WriteStoreText(section, "UsernameHint", "old").ok());
    const std::string folder = path("config") + "/tarnlight";
    const std::string before = FileText(folder + "/remote-desktop-servers.ini");

    Sys().write = FaultyWrite;
    plan = {ENOSPC, 1};
    EXPECT_EQ(WriteStoreText(section, "UsernameHint", "new").error(), ENOSPC);
    EXPECT_EQ(FileText(folder + "/remote-desktop-servers.ini"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadStoreText(section, "UsernameHint").value(), "old");

    Sys().read = FaultyRead;
    Sys().flock = FaultyFlock;
    plan = {EINTR, 3};  // the first three calls of the change, whichever they are
    ASSERT_TRUE(WriteStoreText(section, "UsernameHint", "new").ok());
    EXPECT_EQ(plan.failures, 0);
    EXPECT_EQ(ReadStoreText(section, "UsernameHint").value(), "new");
}

TEST_F(SystemCallFailures, AHeldPortIsAddressInUseAndLeavesNothingOpen) {
    const int before = OpenDescriptors();
    Sys().bind = FaultyBind;
    plan = {EADDRINUSE, 1};
    DatagramReceiver receiver;
    EXPECT_EQ(receiver.Open(FreeUdpPort()).error(), errors::kAddressInUse);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(SystemCallFailures, DatagramsGoPastInterruptionsAndShortSendsAreErrors) {
    const std::uint16_t port = FreeUdpPort();
    DatagramReceiver receiver;
    ASSERT_TRUE(receiver.Open(port).ok());
    DatagramSender sender;
    ASSERT_TRUE(sender.Open(0x7F000001).ok());

    Sys().recvfrom = FaultyRecvfrom;
    Sys().sendto = FaultySendto;
    plan = {EINTR, 2};  // the send, twice
    ASSERT_TRUE(sender.SendTo("board", 5, 0x7F000001, port).ok());
    ASSERT_EQ(receiver.Wait(5000), WaitResult::Ready);
    plan = {EINTR, 2};  // the receive, twice
    char buffer[16];
    const Result<ReceivedDatagram> got = receiver.ReceiveFrom(buffer, sizeof buffer);
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got->length)), "board");

    plan = {0, 0, 0, 0, 1};  // one byte short
    EXPECT_EQ(sender.SendTo("board", 5, 0x7F000001, port).error(), errors::kMessageTooLong);
}

}  // namespace

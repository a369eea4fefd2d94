#include "sessions/remote_desktop.h"

#include "sessions/invalid_host_notice.h"
#include "sessions/session_settings.h"
#include "sessions/target_user.h"
#include "invalid_idents.h"
#include "session_test_env.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace std::string_literals;

const platform::StoreSection kDev1Key = RdpServerSection("dev1");
constexpr std::uint32_t kAddress = 0xC0A80114;

class RemoteDesktopTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        StoreTargetUser("service");
    }
    std::vector<Invocation> clients(std::size_t count) const {
        return only(stubs_.waitFor(count), "xfreerdp");
    }
    const DeviceRecord dev1_ = MakeRecord("dev1");
};

TEST_F(RemoteDesktopTest, WritesHintThenStartsClientByHostName) {
    MessageBoxCatcher catcher;
    RunRemoteDeskAction(&dev1_, kAddress);

    EXPECT_EQ(QueryValue(kDev1Key, kUsernameHintValue), "dev1\\service");
    // The hint is in place before the client starts, so the client proposes it.
    EXPECT_EQ(clients(1), (std::vector<Invocation>{
                              {"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}}}));
    EXPECT_EQ(rdpHintHosts, std::vector<std::string>{"dev1"});
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(RemoteDesktopTest, NothingWithoutSelectionOrAddress) {
    const DeviceRecord bad = RecordWithRawIdent("bad name");
    MessageBoxCatcher catcher;
    RunRemoteDeskAction(nullptr, kAddress);
    RunRemoteDeskAction(&dev1_, 0);
    RunRemoteDeskAction(&bad, 0);  // the address test comes before the name test
    EXPECT_FALSE(KeyExists(kDev1Key));
    EXPECT_TRUE(settledRecords().empty());
    EXPECT_TRUE(rdpHintHosts.empty());
    EXPECT_TRUE(catcher.messages().empty());
}

class InvalidIdentTest : public RemoteDesktopTest, public testing::WithParamInterface<InvalidIdent> {};

TEST_P(InvalidIdentTest, RejectedWithNoticeAndNothingElse) {
    const DeviceRecord record = RecordWithRawIdent(GetParam().ident);
    MessageBoxCatcher catcher;
    RunRemoteDeskAction(&record, kAddress);
    EXPECT_EQ(catcher.texts(), std::vector<QString>{kInvalidHostNotice});
    EXPECT_FALSE(std::filesystem::exists(persistentRoot()));
    EXPECT_TRUE(settledRecords().empty());
    EXPECT_TRUE(rdpHintHosts.empty());
}

INSTANTIATE_TEST_SUITE_P(Idents, InvalidIdentTest, testing::ValuesIn(kInvalidIdents),
                         InvalidIdentName);

TEST_F(RemoteDesktopTest, TwoClicksThenExitDeleteTheKeyOnceSilently) {
    MessageBoxCatcher catcher;
    RunRemoteDeskAction(&dev1_, kAddress);
    StoreTargetUser("admin");
    RunRemoteDeskAction(&dev1_, kAddress);
    EXPECT_EQ(clients(2).size(), 2u);
    EXPECT_EQ(QueryValue(kDev1Key, kUsernameHintValue), "dev1\\admin");
    EXPECT_EQ(rdpHintHosts, (std::vector<std::string>{"dev1", "dev1"}));

    DeleteRdpServerKeys();
    EXPECT_FALSE(KeyExists(kDev1Key));
    EXPECT_TRUE(catcher.messages().empty());
    EXPECT_EQ(rdpHintHosts.size(), 2u);  // the walk leaves the list alone
}

TEST_F(RemoteDesktopTest, KeyThatPredatesTheRunKeepsItsOtherValues) {
    WriteValue(kDev1Key, "ScreenSize", "2");
    const DeviceRecord upper = MakeRecord("DEV1");  // the same key, named otherwise
    MessageBoxCatcher catcher;
    RunRemoteDeskAction(&dev1_, kAddress);
    RunRemoteDeskAction(&upper, kAddress);
    ASSERT_EQ(clients(2).size(), 2u);
    DeleteRdpServerKeys();

    EXPECT_EQ(QueryValue(kDev1Key, "ScreenSize"), "2");
    EXPECT_FALSE(QueryValue(kDev1Key, kUsernameHintValue));
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(RemoteDesktopTest, FailedKeyCreationIsReportedAndTheClientStillGetsTheHint) {
    // A regular file where the non-volatile store's folder must go: creation fails (ENOTDIR).
    std::ofstream(persistentRoot()) << "not a folder";
    MessageBoxCatcher catcher;
    RunRemoteDeskAction(&dev1_, kAddress);
    // The space flag: two blanks before a non-negative code.
    EXPECT_EQ(catcher.texts(),
              std::vector<QString>{"UsernameHint could not be stored to registry! dev1 Error:  20"});
    // The client is told the hint by the action itself, not by reading the store back.
    EXPECT_EQ(clients(1), (std::vector<Invocation>{
                              {"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}}}));
    EXPECT_EQ(rdpHintHosts, std::vector<std::string>{"dev1"});

    DeleteRdpServerKeys();  // the key is absent: passed over without a message
    EXPECT_EQ(catcher.messages().size(), 1u);
}

TEST_F(RemoteDesktopTest, FailedClientStartIsReportedAndTheHostStillRecorded) {
    stubs_.remove("xfreerdp");
    MessageBoxCatcher catcher;
    RunRemoteDeskAction(&dev1_, kAddress);
    EXPECT_EQ(catcher.texts(),
              std::vector<QString>{"Opening Remote Desktop failed! xfreerdp /v:dev1 "
                                   "'/u:dev1\\service' /cert:tofu Error: 2 (no such program: "
                                   "install the freerdp2-x11 package)"});
    EXPECT_TRUE(QueryValue(kDev1Key, kUsernameHintValue).has_value());
    EXPECT_EQ(rdpHintHosts, std::vector<std::string>{"dev1"});
}

// Another server's section in the same file stays when one server's section goes.
TEST_F(RemoteDesktopTest, ExitRemovesOnlyTheRunsServers) {
    const platform::StoreSection other = RdpServerSection("other");
    WriteValue(other, kUsernameHintValue, "other\\x");
    RunRemoteDeskAction(&dev1_, kAddress);
    ASSERT_EQ(clients(1).size(), 1u);
    DeleteRdpServerKeys();
    EXPECT_FALSE(KeyExists(kDev1Key));
    EXPECT_EQ(QueryValue(other, kUsernameHintValue), "other\\x");
}

// A full disk: the hint write and each removal at exit are reported with the system's code,
// the walk goes on after each, and what was stored before stays whole.
TEST_F(RemoteDesktopTest, FullDiskIsReportedForEveryWriteAndTheWalkGoesOn) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a private tmpfs needs root";
    ::setenv("XDG_CONFIG_HOME", disk.path().c_str(), 1);  // every test session sets its own
    StoreUsernameHint("dev1", "dev1\\service");
    StoreUsernameHint("dev2", "dev2\\service");
    disk.fill();
    MessageBoxCatcher catcher;

    StoreUsernameHint("dev3", "dev3\\service");
    rdpHintHosts = {"dev1", "dev2", "dev3"};
    DeleteRdpServerKeys();

    const QString code = QString::number(ENOSPC);
    EXPECT_EQ(catcher.texts(), (std::vector<QString>{
        "UsernameHint could not be stored to registry! dev3 Error:  " + code,
        "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\"
        "dev1 Error: " + code,
        "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\"
        "dev2 Error: " + code}));
    EXPECT_EQ(QueryValue(kDev1Key, kUsernameHintValue), "dev1\\service");
    EXPECT_EQ(QueryValue(RdpServerSection("dev2"), kUsernameHintValue), "dev2\\service");
}

}  // namespace

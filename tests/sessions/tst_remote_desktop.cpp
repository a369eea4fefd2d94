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

const platform::StoreSection kDev1Key = sessions::RdpServerSection("dev1");
constexpr std::uint32_t kAddress = 0xC0A80114;

class RemoteDesktopTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        sessions::StoreTargetUser("service");
    }
    std::vector<Invocation> clients(std::size_t count) const {
        return only(stubs_.waitFor(count), "xfreerdp");
    }
    const discovery::DeviceRecord dev1_ = MakeRecord("dev1");
};

TEST_F(RemoteDesktopTest, WritesHintThenStartsClientByHostName) {
    MessageBoxCatcher catcher;
    sessions::RunRemoteDeskAction(&dev1_, kAddress);

    EXPECT_EQ(QueryValue(kDev1Key, sessions::kUsernameHintValue), "dev1\\service");
    // The hint is in place before the client starts, so the client proposes it.
    EXPECT_EQ(clients(1), (std::vector<Invocation>{
                              {"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}}}));
    EXPECT_EQ(sessions::rdpHintHosts, std::vector<std::string>{"dev1"});
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(RemoteDesktopTest, NothingWithoutSelectionOrAddress) {
    const discovery::DeviceRecord bad = RecordWithRawIdent("bad name");
    MessageBoxCatcher catcher;
    sessions::RunRemoteDeskAction(nullptr, kAddress);
    sessions::RunRemoteDeskAction(&dev1_, 0);
    sessions::RunRemoteDeskAction(&bad, 0);  // the address test comes before the name test
    EXPECT_FALSE(KeyExists(kDev1Key));
    EXPECT_TRUE(settledRecords().empty());
    EXPECT_TRUE(sessions::rdpHintHosts.empty());
    EXPECT_TRUE(catcher.messages().empty());
}

class InvalidIdentTest : public RemoteDesktopTest, public testing::WithParamInterface<InvalidIdent> {};

TEST_P(InvalidIdentTest, RejectedWithNoticeAndNothingElse) {
    const discovery::DeviceRecord record = RecordWithRawIdent(GetParam().ident);
    MessageBoxCatcher catcher;
    sessions::RunRemoteDeskAction(&record, kAddress);
    EXPECT_EQ(catcher.texts(), std::vector<std::string>{sessions::kInvalidHostNotice});
    EXPECT_FALSE(std::filesystem::exists(persistentRoot()));
    EXPECT_TRUE(settledRecords().empty());
    EXPECT_TRUE(sessions::rdpHintHosts.empty());
}

INSTANTIATE_TEST_SUITE_P(Idents, InvalidIdentTest, testing::ValuesIn(kInvalidIdents),
                         InvalidIdentName);

TEST_F(RemoteDesktopTest, TwoClicksThenExitDeleteTheKeyOnceSilently) {
    MessageBoxCatcher catcher;
    sessions::RunRemoteDeskAction(&dev1_, kAddress);
    sessions::StoreTargetUser("admin");
    sessions::RunRemoteDeskAction(&dev1_, kAddress);
    EXPECT_EQ(clients(2).size(), 2u);
    EXPECT_EQ(QueryValue(kDev1Key, sessions::kUsernameHintValue), "dev1\\admin");
    EXPECT_EQ(sessions::rdpHintHosts, (std::vector<std::string>{"dev1", "dev1"}));

    sessions::DeleteRdpServerKeys();
    EXPECT_FALSE(KeyExists(kDev1Key));
    EXPECT_TRUE(catcher.messages().empty());
    EXPECT_EQ(sessions::rdpHintHosts.size(), 2u);  // the walk leaves the list alone
}

TEST_F(RemoteDesktopTest, KeyThatPredatesTheRunKeepsItsOtherValues) {
    WriteValue(kDev1Key, "ScreenSize", "2");
    const discovery::DeviceRecord upper = MakeRecord("DEV1");  // the same key, named otherwise
    MessageBoxCatcher catcher;
    sessions::RunRemoteDeskAction(&dev1_, kAddress);
    sessions::RunRemoteDeskAction(&upper, kAddress);
    ASSERT_EQ(clients(2).size(), 2u);
    sessions::DeleteRdpServerKeys();

    EXPECT_EQ(QueryValue(kDev1Key, "ScreenSize"), "2");
    EXPECT_FALSE(QueryValue(kDev1Key, sessions::kUsernameHintValue));
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(RemoteDesktopTest, FailedKeyCreationIsReportedAndTheClientStillGetsTheHint) {
    // A regular file where the non-volatile store's folder must go: creation fails (ENOTDIR).
    std::ofstream(persistentRoot()) << "not a folder";
    MessageBoxCatcher catcher;
    sessions::RunRemoteDeskAction(&dev1_, kAddress);
    // The space flag: two blanks before a non-negative code.
    EXPECT_EQ(catcher.texts(),
              std::vector<std::string>{"UsernameHint could not be stored to registry! dev1 Error:  20"});
    // The client is told the hint by the action itself, not by reading the store back.
    EXPECT_EQ(clients(1), (std::vector<Invocation>{
                              {"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}}}));
    EXPECT_EQ(sessions::rdpHintHosts, std::vector<std::string>{"dev1"});

    sessions::DeleteRdpServerKeys();  // the key is absent: passed over without a message
    EXPECT_EQ(catcher.messages().size(), 1u);
}

TEST_F(RemoteDesktopTest, FailedClientStartIsReportedAndTheHostStillRecorded) {
    stubs_.remove("xfreerdp");
    MessageBoxCatcher catcher;
    sessions::RunRemoteDeskAction(&dev1_, kAddress);
    EXPECT_EQ(catcher.texts(),
              std::vector<std::string>{"Opening Remote Desktop failed! xfreerdp /v:dev1 "
                                   "'/u:dev1\\service' /cert:tofu Error: 2 (no such program: "
                                   "install the freerdp2-x11 package)"});
    EXPECT_TRUE(QueryValue(kDev1Key, sessions::kUsernameHintValue).has_value());
    EXPECT_EQ(sessions::rdpHintHosts, std::vector<std::string>{"dev1"});
}

// Another server's section in the same file stays when one server's section goes.
TEST_F(RemoteDesktopTest, ExitRemovesOnlyTheRunsServers) {
    const platform::StoreSection other = sessions::RdpServerSection("other");
    WriteValue(other, sessions::kUsernameHintValue, "other\\x");
    sessions::RunRemoteDeskAction(&dev1_, kAddress);
    ASSERT_EQ(clients(1).size(), 1u);
    sessions::DeleteRdpServerKeys();
    EXPECT_FALSE(KeyExists(kDev1Key));
    EXPECT_EQ(QueryValue(other, sessions::kUsernameHintValue), "other\\x");
}

// A full disk: the hint write and each removal at exit are reported with the system's code,
// the walk goes on after each, and what was stored before stays whole.
TEST_F(RemoteDesktopTest, FullDiskIsReportedForEveryWriteAndTheWalkGoesOn) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a private tmpfs needs root";
    ::setenv("XDG_CONFIG_HOME", disk.path().c_str(), 1);  // every test session sets its own
    sessions::StoreUsernameHint("dev1", "dev1\\service");
    sessions::StoreUsernameHint("dev2", "dev2\\service");
    disk.fill();
    MessageBoxCatcher catcher;

    sessions::StoreUsernameHint("dev3", "dev3\\service");
    sessions::rdpHintHosts = {"dev1", "dev2", "dev3"};
    sessions::DeleteRdpServerKeys();

    const std::string code = std::to_string(ENOSPC);
    EXPECT_EQ(catcher.texts(), (std::vector<std::string>{
        "UsernameHint could not be stored to registry! dev3 Error:  " + code,
        "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\"
        "dev1 Error: " + code,
        "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\"
        "dev2 Error: " + code}));
    EXPECT_EQ(QueryValue(kDev1Key, sessions::kUsernameHintValue), "dev1\\service");
    EXPECT_EQ(QueryValue(sessions::RdpServerSection("dev2"), sessions::kUsernameHintValue), "dev2\\service");
}

}  // namespace

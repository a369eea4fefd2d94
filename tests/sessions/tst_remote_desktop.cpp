#include "sessions/remote_desktop.h"

#include "sessions/invalid_host_notice.h"
#include "sessions/session_settings.h"
#include "sessions/target_user.h"
#include "invalid_idents.h"
#include "session_test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace std::string_literals;

const std::string kDev1Key = std::string(kRdpServersKeyPrefix) + "dev1";
const std::string kServersKey = "SOFTWARE\\Microsoft\\Terminal Server Client\\Servers";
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

    EXPECT_EQ(QueryValue(kDev1Key, kUsernameHintValue),
              (StoredValue{platform::REG_SZ, "dev1\\service\0"s}));  // 13 bytes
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
    EXPECT_EQ(QueryValue(kDev1Key, kUsernameHintValue)->bytes, "dev1\\admin\0"s);
    EXPECT_EQ(rdpHintHosts, (std::vector<std::string>{"dev1", "dev1"}));

    DeleteRdpServerKeys();
    EXPECT_FALSE(KeyExists(kDev1Key));
    EXPECT_TRUE(KeyExists(kServersKey));  // only the server's own key goes
    EXPECT_TRUE(catcher.messages().empty());
    EXPECT_EQ(rdpHintHosts.size(), 2u);  // the walk leaves the list alone
}

TEST_F(RemoteDesktopTest, KeyThatPredatesTheRunKeepsItsOtherValues) {
    WriteValue(kDev1Key, "ScreenSize", platform::REG_DWORD, "\x02\0\0\0"s,
               platform::REG_OPTION_NON_VOLATILE);
    const DeviceRecord upper = MakeRecord("DEV1");  // the same key, named otherwise
    MessageBoxCatcher catcher;
    RunRemoteDeskAction(&dev1_, kAddress);
    RunRemoteDeskAction(&upper, kAddress);
    ASSERT_EQ(clients(2).size(), 2u);
    DeleteRdpServerKeys();

    EXPECT_EQ(QueryValue(kDev1Key, "ScreenSize"), (StoredValue{platform::REG_DWORD, "\x02\0\0\0"s}));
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

TEST_F(RemoteDesktopTest, UndeletableKeyIsReportedAndTheWalkGoesOn) {
    const DeviceRecord dev2 = MakeRecord("dev2");
    RunRemoteDeskAction(&dev1_, kAddress);
    RunRemoteDeskAction(&dev2, kAddress);
    ASSERT_EQ(clients(2).size(), 2u);
    platform::HKEY sub = nullptr;
    ASSERT_EQ(platform::RegCreateKeyEx(kDev1Key + "\\Sub", platform::REG_OPTION_NON_VOLATILE,
                                       platform::KEY_SET_VALUE, &sub), 0);
    platform::RegCloseKey(sub);
    MessageBoxCatcher catcher;

    DeleteRdpServerKeys();

    EXPECT_EQ(catcher.texts(), std::vector<QString>{
        "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\"
        "dev1 Error: 39"});  // ENOTEMPTY, with a single blank
    EXPECT_TRUE(KeyExists(kDev1Key));
    EXPECT_FALSE(KeyExists(std::string(kRdpServersKeyPrefix) + "dev2"));
}

}  // namespace

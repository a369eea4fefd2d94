#include "sessions/smb_share.h"

#include "sessions/invalid_host_notice.h"
#include "sessions/target_user.h"
#include "invalid_idents.h"
#include "session_test_env.h"
#include "support/fake_gvfs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The clean-up reaches GVfs over the session bus: never the user's own.
const auto* const kBus = testing::AddGlobalTestEnvironment(new PrivateSessionBus);

const std::string kLocation = "smb://dev1;service@dev1/";
const Invocation kConnectionTest{"gio", {"info", kLocation}};
const Invocation kPasswordConsole{"gio", {"mount", kLocation}};
const Invocation kFileManager{"xdg-open", {kLocation}};

class SmbShareTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        sessions::StoreTargetUser("service");
        stubs_.setExitCode("gio", "info", 2);  // not connected: every gio failure exits 2
    }
    // Every record but the terminal's, which only carries the client.
    std::vector<Invocation> clientRecords(std::size_t count) const {
        std::vector<Invocation> out;
        for (auto& r : stubs_.waitFor(count))
            if (r.program != "x-terminal-emulator") out.push_back(r);
        return out;
    }
    const discovery::DeviceRecord dev1_ = MakeRecord("dev1");
};

TEST_F(SmbShareTest, AsksForThePasswordAndWaitsBeforeTheFileManagerStarts) {
    stubs_.link("x-terminal-emulator", stubs_.pathOf("xterm"));  // takes a size
    stubs_.setDelay("gio", std::chrono::milliseconds(300));
    MessageBoxCatcher catcher;
    sessions::RunSmbAction(&dev1_);

    // Waited for: the console's record exists as soon as the action returns.
    const auto soon = stubs_.read();
    EXPECT_NE(std::find(soon.begin(), soon.end(), kPasswordConsole), soon.end());
    EXPECT_EQ(clientRecords(4),
              (std::vector<Invocation>{kConnectionTest, kPasswordConsole, kFileManager}));
    const auto terminals = only(stubs_.read(), "x-terminal-emulator");
    ASSERT_EQ(terminals.size(), 1u);
    // 50 columns by 15 rows at the profile's position, titled with host and user; gio and the
    // login's location come last.
    const auto& args = terminals[0].args;
    ASSERT_GE(args.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 5),
              (std::vector<std::string>{"-T", "Enter password for dev1\\service", "-geometry",
                                        "50x15+500+100", "-e"}));
    EXPECT_EQ(std::vector<std::string>(args.end() - 3, args.end()),
              (std::vector<std::string>{stubs_.pathOf("gio"), "mount", kLocation}));
    EXPECT_EQ(sessions::smbShareLogins.size(), 1u);
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(SmbShareTest, ExistingConnectionNeedsNoConsoleAndIsNotRecorded) {
    stubs_.setExitCode("gio", "info", 0);
    sessions::RunSmbAction(&dev1_);
    EXPECT_EQ(clientRecords(2), (std::vector<Invocation>{kConnectionTest, kFileManager}));
    EXPECT_TRUE(sessions::smbShareLogins.empty());
}

TEST_F(SmbShareTest, ConnectionLookedForIsTheTargetUsersOwn) {
    sessions::StoreTargetUser("a b;$(x)@evil/");  // every part of the location is encoded
    sessions::RunSmbAction(&dev1_);
    const std::string location = "smb://dev1;a%20b%3B%24%28x%29%40evil%2F@dev1/";
    EXPECT_EQ(clientRecords(4),
              (std::vector<Invocation>{{"gio", {"info", location}},
                                       {"gio", {"mount", location}},
                                       {"xdg-open", {location}}}));
}

TEST_F(SmbShareTest, AbandonedPromptTwiceMeansTwoConsolesAndTwoRecords) {
    stubs_.setExitCode("gio", 2);
    MessageBoxCatcher catcher;
    sessions::RunSmbAction(&dev1_);
    sessions::RunSmbAction(&dev1_);
    EXPECT_EQ(only(stubs_.waitFor(8), "x-terminal-emulator").size(), 2u);
    ASSERT_EQ(sessions::smbShareLogins.size(), 2u);
    EXPECT_EQ(sessions::smbShareLogins[1].host, "dev1");
    EXPECT_EQ(sessions::smbShareLogins[1].user, "service");

    // Nothing was mounted: a clean-up that finds nothing is no failure.
    sessions::DeleteSmbCredentials();
    EXPECT_TRUE(catcher.messages().empty());
}

// Every recorded login's connection is removed at exit; one that stays is reported, and the
// walk goes on with the next.
TEST_F(SmbShareTest, CleanUpReportsAConnectionThatStaysAndGoesOn) {
    FakeGvfs gvfs({"dev1,dev1,service,fail", "dev2,dev2,service,ok", "dev3,dev3,service,ok"});
    ASSERT_TRUE(gvfs.registered());
    sessions::StoreSmbCredentials({"dev1", "service"});
    sessions::StoreSmbCredentials({"dev2", "service"});
    MessageBoxCatcher catcher;
    sessions::DeleteSmbCredentials();
    EXPECT_EQ(catcher.texts(), std::vector<std::string>{"Deleting of SMB credentials failed!"});
    // dev3 was never recorded: its connection was not this run's.
    EXPECT_EQ(gvfs.unmounted(), (QStringList{"/org/gtk/vfs/mount/1", "/org/gtk/vfs/mount/2"}));
}

TEST_F(SmbShareTest, CredentialStartFailureStillRecordsAndOpensTheFileManager) {
    stubs_.remove("x-terminal-emulator");
    stubs_.remove("xterm");
    MessageBoxCatcher catcher;
    sessions::RunSmbAction(&dev1_);
    EXPECT_EQ(catcher.texts(), std::vector<std::string>{"Storing of SMB credentials failed!"});
    EXPECT_EQ(clientRecords(2), (std::vector<Invocation>{kConnectionTest, kFileManager}));
    EXPECT_EQ(sessions::smbShareLogins.size(), 1u);
}

TEST_F(SmbShareTest, FileManagerStartFailureIsReported) {
    stubs_.remove("xdg-open");
    MessageBoxCatcher catcher;
    sessions::RunSmbAction(&dev1_);
    EXPECT_EQ(catcher.texts(), std::vector<std::string>{"SMB-Connection failed!"});
}

TEST_F(SmbShareTest, MissingGioMeansNoConnectionAndAFailedConsole) {
    stubs_.remove("gio");
    MessageBoxCatcher catcher;
    sessions::RunSmbAction(&dev1_);
    EXPECT_EQ(catcher.texts(), std::vector<std::string>{"Storing of SMB credentials failed!"});
    EXPECT_EQ(clientRecords(1), (std::vector<Invocation>{kFileManager}));
}

class SmbInvalidIdentTest : public SmbShareTest, public testing::WithParamInterface<InvalidIdent> {};

TEST_P(SmbInvalidIdentTest, RejectedWithNoticeAndNothingElse) {
    const discovery::DeviceRecord record = RecordWithRawIdent(GetParam().ident);
    MessageBoxCatcher catcher;
    sessions::RunSmbAction(&record);
    EXPECT_EQ(catcher.texts(), std::vector<std::string>{sessions::kInvalidHostNotice});
    EXPECT_TRUE(settledRecords().empty());  // not even the connection test
    EXPECT_TRUE(sessions::smbShareLogins.empty());
}

INSTANTIATE_TEST_SUITE_P(Idents, SmbInvalidIdentTest, testing::ValuesIn(kInvalidIdents),
                         InvalidIdentName);

TEST_F(SmbShareTest, NoSelectionDoesNothing) {
    MessageBoxCatcher catcher;
    sessions::RunSmbAction(nullptr);
    EXPECT_TRUE(settledRecords().empty());
    EXPECT_TRUE(catcher.messages().empty());
}

}  // namespace

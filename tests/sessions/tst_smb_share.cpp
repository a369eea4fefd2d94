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
const Invocation kPasswordConsole{"tarnlight-smb-login", {"dev1", "service"}};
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
    sessions::SmbSessions smb_;
};

TEST_F(SmbShareTest, AsksForThePasswordAndWaitsBeforeTheFileManagerStarts) {
    stubs_.link("x-terminal-emulator", stubs_.pathOf("xterm"));  // takes a size
    stubs_.setDelay("tarnlight-smb-login", std::chrono::milliseconds(300));
    const sessions::Outcome outcome = smb_.Run(dev1_);

    // Waited for: the console's record exists as soon as the action returns.
    const auto soon = stubs_.read();
    EXPECT_NE(std::find(soon.begin(), soon.end(), kPasswordConsole), soon.end());
    EXPECT_EQ(clientRecords(4),
              (std::vector<Invocation>{kConnectionTest, kPasswordConsole, kFileManager}));
    const auto terminals = only(stubs_.read(), "x-terminal-emulator");
    ASSERT_EQ(terminals.size(), 1u);
    // 50 columns by 15 rows at the profile's position, titled with host and user; the login
    // tool with host and user come last.
    const auto& args = terminals[0].args;
    ASSERT_GE(args.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 5),
              (std::vector<std::string>{"-T", "Enter password for dev1\\service", "-geometry",
                                        "50x15+500+100", "-e"}));
    EXPECT_EQ(std::vector<std::string>(args.end() - 3, args.end()),
              (std::vector<std::string>{stubs_.pathOf("tarnlight-smb-login"), "dev1", "service"}));
    EXPECT_EQ(smb_.Logins().size(), 1u);
    EXPECT_TRUE(outcome.Quiet());
}

TEST_F(SmbShareTest, ExistingConnectionNeedsNoConsoleAndIsNotRecorded) {
    stubs_.setExitCode("gio", "info", 0);
    smb_.Run(dev1_);
    EXPECT_EQ(clientRecords(2), (std::vector<Invocation>{kConnectionTest, kFileManager}));
    EXPECT_TRUE(smb_.Logins().empty());
}

TEST_F(SmbShareTest, ConnectionLookedForIsTheTargetUsersOwn) {
    sessions::StoreTargetUser("a b;$(x)@evil/");  // every part of the location is encoded
    smb_.Run(dev1_);
    const std::string location = "smb://dev1;a%20b%3B%24%28x%29%40evil%2F@dev1/";
    EXPECT_EQ(clientRecords(4),
              (std::vector<Invocation>{{"gio", {"info", location}},
                                       {"tarnlight-smb-login", {"dev1", "a b;$(x)@evil/"}},
                                       {"xdg-open", {location}}}));
}

TEST_F(SmbShareTest, AbandonedPromptTwiceMeansTwoConsolesButOneRecord) {
    stubs_.setExitCode("tarnlight-smb-login", 2);
    EXPECT_TRUE(smb_.Run(dev1_).Quiet());
    EXPECT_TRUE(smb_.Run(dev1_).Quiet());
    EXPECT_EQ(only(stubs_.waitFor(8), "x-terminal-emulator").size(), 2u);
    ASSERT_EQ(smb_.Logins().size(), 1u);
    EXPECT_EQ(smb_.Logins()[0].host, "dev1");
    EXPECT_EQ(smb_.Logins()[0].user, "service");

    // Nothing was mounted: a clean-up that finds nothing is no failure.
    testing::internal::CaptureStderr();
    smb_.DeleteCredentials();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The login's own mount and the share mounts its steps made go at exit; a share mount that was
// there before its first step, and other hosts' mounts, stay.
TEST_F(SmbShareTest, CleanUpRemovesWhatTheStepMadeAndNothingElse) {
    FakeGvfs gvfs({"dev4,,,ok,old", "dev5,,,ok,pub"});
    ASSERT_TRUE(gvfs.registered());
    sessions::Outcome outcome;
    ASSERT_TRUE(smb_.StoreCredentials({"dev4", "maker"}, outcome));
    EXPECT_TRUE(outcome.Quiet());
    // What the login tool makes in its console.
    gvfs.add("dev4,dev4,maker,ok");
    gvfs.add("dev4,,,ok,pub");
    // A second step of the login (the connection test still fails) keeps the first note.
    ASSERT_TRUE(smb_.StoreCredentials({"dev4", "maker"}, outcome));
    testing::internal::CaptureStderr();
    smb_.DeleteCredentials();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The share first, then the login's own mount.
    EXPECT_EQ(gvfs.unmounted(), (QStringList{"/org/gtk/vfs/mount/4", "/org/gtk/vfs/mount/3"}));
}

// What stays is written to standard error with the reason, one line per login; the
// walk goes on with the next login. A GVfs that does not answer holds the whole clean-up only
// up to one shared deadline, so later logins are reported as not answered too.
TEST_F(SmbShareTest, CleanUpWritesWhatStayedToStandardError) {
    const struct {
        const char* name;
        QStringList mounts;
        std::string expected;
    } cases[] = {
        {"unmount_refused",
         {"dev1,dev1,service,fail", "dev2,dev2,service,ok", "dev3,dev3,service,ok"},
         "Deleting of SMB credentials failed! dev1\\service Error: 16 (GVfs did not unmount it)\n"},
        {"gvfs_does_not_answer",
         {"dev1,dev1,service,hang", "dev2,dev2,service,hang"},
         "Deleting of SMB credentials failed! dev1\\service Error: 110 (GVfs did not answer in time)\n"
         "Deleting of SMB credentials failed! dev2\\service Error: 110 (GVfs did not answer in time)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sessions::SmbSessions smb;
        FakeGvfs gvfs(c.mounts);
        ASSERT_TRUE(gvfs.registered());
        sessions::Outcome outcome;
        ASSERT_TRUE(smb.StoreCredentials({"dev1", "service"}, outcome));
        ASSERT_TRUE(smb.StoreCredentials({"dev2", "service"}, outcome));
        testing::internal::CaptureStderr();
        smb.DeleteCredentials();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
        // dev3 was never recorded: its connection was not this run's.
        EXPECT_FALSE(gvfs.unmounted().contains("/org/gtk/vfs/mount/3"));
    }
}

// A start that fails names the command tried and the reason; the login is still recorded and
// the file manager still opens after a failed console.
TEST_F(SmbShareTest, FailedStartsNameTheCommandAndTheReason) {
    const struct {
        const char* name;
        std::vector<std::string> missing;
        std::string expected;
        std::vector<Invocation> clients;
    } cases[] = {
        {"no_terminal",
         {"x-terminal-emulator", "xterm"},
         "Storing of SMB credentials failed! tarnlight-smb-login dev1 service Error: 2 "
         "(no such program: install the xterm package)",
         {kConnectionTest, kFileManager}},
        {"no_login_tool",
         {"tarnlight-smb-login"},
         "Storing of SMB credentials failed! tarnlight-smb-login dev1 service Error: 2 "
         "(no such program: install the tarnlight package)",
         {kConnectionTest, kFileManager}},
        {"no_file_manager",
         {"xdg-open"},
         "SMB-Connection failed! xdg-open 'smb://dev1;service@dev1/' Error: 2 "
         "(no such program: install the xdg-utils package)",
         {kConnectionTest, kPasswordConsole}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StubPrograms stubs;
        PathGuard path(stubs.binDir());
        stubs.setExitCode("gio", "info", 2);
        for (const auto& name : c.missing) stubs.remove(name);
        sessions::SmbSessions smb;
        EXPECT_EQ(smb.Run(dev1_).failures, std::vector<std::string>{c.expected});
        std::vector<Invocation> clients;
        for (auto& r : stubs.waitFor(c.clients.size()))
            if (r.program != "x-terminal-emulator") clients.push_back(r);
        EXPECT_EQ(clients, c.clients);
        EXPECT_EQ(smb.Logins().size(), 1u);
    }
}

TEST_F(SmbShareTest, MissingGioMeansNoConnection) {
    stubs_.remove("gio");
    EXPECT_TRUE(smb_.Run(dev1_).Quiet());
    EXPECT_EQ(clientRecords(3), (std::vector<Invocation>{kPasswordConsole, kFileManager}));
}

class SmbInvalidIdentTest : public SmbShareTest, public testing::WithParamInterface<InvalidIdent> {};

TEST_P(SmbInvalidIdentTest, RejectedWithNoticeAndNothingElse) {
    const discovery::DeviceRecord record = RecordWithRawIdent(GetParam().ident);
    EXPECT_EQ(smb_.Run(record).failures, std::vector<std::string>{sessions::kInvalidHostNotice});
    EXPECT_TRUE(settledRecords().empty());  // not even the connection test
    EXPECT_TRUE(smb_.Logins().empty());
}

INSTANTIATE_TEST_SUITE_P(Idents, SmbInvalidIdentTest, testing::ValuesIn(kInvalidIdents),
                         InvalidIdentName);

}  // namespace

// The Remote Desk action where this system shows through: the client it starts and how, a
// certificate that changed since it was trusted, and the store's files failing.

#include "sessions/remote_desktop.h"

#include "platform/application.h"
#include "platform/program_end.h"
#include "sessions/invalid_host_notice.h"
#include "sessions/settings_table.h"
#include "sessions/target_user.h"
#include "remote_desktop_fixture.h"
#include "session_test_env.h"
#include "support/event_wait.h"
#include "support/freerdp_report_sample.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class RemoteDesktopClientTest : public RemoteDesktopTest {
protected:
    std::vector<Invocation> clients(std::size_t count) const {
        return only(stubs_.waitFor(count), "xfreerdp");
    }
    // Hints of dev1 and dev2 stored on the small disk, which is then full.
    // Their actions are recorded, so the exit walk visits both.
    void StoreTwoHintsAndFill(SmallDisk& disk) {
        ::setenv("XDG_CONFIG_HOME", disk.path().c_str(), 1);  // every test session sets its own
        rdp_.Run(MakeRecord("dev1"));
        rdp_.Run(MakeRecord("dev2"));
        ASSERT_EQ(clients(2).size(), 2u);
        disk.fill();
    }
};

TEST_F(RemoteDesktopClientTest, ClientGetsTheHostNameAndTheHint) {
    rdp_.Run(dev1_);
    EXPECT_EQ(clients(1), (std::vector<Invocation>{
                              {"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}}}));
}

TEST_F(RemoteDesktopClientTest, FailedKeyCreationIsReportedAndTheClientStillGetsTheHint) {
    // A regular file where the non-volatile store's folder must go: creation fails (ENOTDIR).
    std::ofstream(persistentRoot()) << "not a folder";
    MessageBoxCatcher catcher;
    rdp_.Run(dev1_);
    // The space flag: two blanks before a non-negative code.
    EXPECT_EQ(catcher.texts(),
              std::vector<std::string>{"UsernameHint could not be stored to registry! dev1 Error:  20"});
    // The client is told the hint by the action itself, not by reading the store back.
    EXPECT_EQ(clients(1), (std::vector<Invocation>{
                              {"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}}}));
    EXPECT_EQ(rdp_.HintHosts(), std::vector<std::string>{"dev1"});

    rdp_.DeleteServerKeys();  // the key is absent: passed over without a message
    EXPECT_EQ(catcher.messages().size(), 1u);
}

TEST_F(RemoteDesktopClientTest, FailedClientStartIsReportedAndTheHostStillRecorded) {
    stubs_.remove("xfreerdp");
    MessageBoxCatcher catcher;
    rdp_.Run(dev1_);
    EXPECT_EQ(catcher.texts(),
              std::vector<std::string>{"Opening Remote Desktop failed! xfreerdp /v:dev1 "
                                   "'/u:dev1\\service' /cert:tofu Error: 2 (no such program: "
                                   "install the freerdp2-x11 package)"});
    EXPECT_TRUE(QueryValue(sessions::settings::kUsernameHint, "dev1").has_value());
    EXPECT_EQ(rdp_.HintHosts(), std::vector<std::string>{"dev1"});
}

// The client's file of trusted certificates in the test session's configuration folder.
std::string KnownHostsFile() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/freerdp/known_hosts2"; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kTrustedEntry = "dev1 3389 " + kTrustedFingerprint + " Q04gPSBkZXYx Q04gPSBkZXYx\n";
const std::string kPresentedEntry =
    "dev1 3389 " + kPresentedFingerprint + " Q04gPSBkZXYx Q04gPSBkZXYx\n";

// The client reports, as xfreerdp does, that dev1's certificate is not the one trusted before,
// and ends; started again it connects.
class ChangedCertificateTest : public RemoteDesktopClientTest,
                               public testing::WithParamInterface<platform::Answer> {
protected:
    void SetUp() override {
        RemoteDesktopClientTest::SetUp();
        std::filesystem::create_directories(std::filesystem::path(KnownHostsFile()).parent_path());
        std::ofstream(KnownHostsFile()) << "dev10 3389 aa:bb S I\n" << kTrustedEntry;
        stubs_.setOutput("xfreerdp", ChangedCertificateReport());
        catcher_.setOnOpen([this](const CaughtMessage&) { stubs_.clearOutput("xfreerdp"); });
    }
    // Runs the action and waits, the events flowing, for the client's end to be asked about.
    void pressRemoteDesk() {
        rdp_.Run(dev1_);
        ASSERT_TRUE(HandleEventsUntil([this] { return !catcher_.messages().empty(); }, 20000));
    }
    MessageBoxCatcher catcher_;
};

TEST_P(ChangedCertificateTest, QuestionNamesHostAndBothFingerprintsAndYesTrustsAndConnects) {
    const bool yes = GetParam() == platform::Answer::Yes;
    catcher_.setAnswer(GetParam());
    pressRemoteDesk();

    ASSERT_EQ(catcher_.messages().size(), 1u);
    const CaughtMessage& question = catcher_.messages()[0];
    EXPECT_TRUE(question.question);
    for (const std::string& part : {std::string("dev1 "), kTrustedFingerprint, kPresentedFingerprint})
        EXPECT_NE(question.text.find(part), std::string::npos) << part << " in " << question.text;
    const Invocation client{"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}};
    if (yes) {
        EXPECT_EQ(clients(2), (std::vector<Invocation>{client, client}));
    } else {
        HandleEventsFor(300);  // a start that should not come gets its moment
        EXPECT_EQ(clients(1), (std::vector<Invocation>{client}));
    }
    // Only dev1's line changes, and only on Yes.
    EXPECT_EQ(ReadFile(KnownHostsFile()), "dev10 3389 aa:bb S I\n" + (yes ? kPresentedEntry : kTrustedEntry));
    EXPECT_EQ(catcher_.messages().size(), 1u);
    EXPECT_EQ(rdp_.HintHosts(), std::vector<std::string>{"dev1"});
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedCertificateTest,
                         testing::Values(platform::Answer::Yes, platform::Answer::No),
                         [](const auto& row) {
                             return std::string(row.param == platform::Answer::Yes ? "yes" : "no");
                         });

TEST_F(ChangedCertificateTest, NewCertificateThatCannotBeStoredIsReportedAndNothingStarts) {
    std::filesystem::remove_all(std::filesystem::path(KnownHostsFile()).parent_path());
    std::ofstream(std::filesystem::path(KnownHostsFile()).parent_path()) << "not a folder";
    catcher_.setAnswer(platform::Answer::Yes);
    pressRemoteDesk();
    ASSERT_TRUE(HandleEventsUntil([this] { return catcher_.messages().size() == 2; }, 5000));
    EXPECT_EQ(catcher_.texts()[1], "The new certificate of dev1 could not be stored! Error: " +
                                       std::to_string(ENOTDIR) + " (" + std::strerror(ENOTDIR) + ")");
    HandleEventsFor(300);
    EXPECT_EQ(clients(1).size(), 1u);
}

// A full disk: the hint write and each removal at exit are reported with the system's code,
// the walk goes on after each, and what was stored before stays whole.
TEST_F(RemoteDesktopClientTest, FullDiskIsReportedForEveryWriteAndTheWalkGoesOn) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a private tmpfs needs root";
    StoreTwoHintsAndFill(disk);
    MessageBoxCatcher catcher;

    rdp_.Run(MakeRecord("dev3"));
    rdp_.DeleteServerKeys();

    const std::string code = std::to_string(ENOSPC);
    EXPECT_EQ(catcher.texts(), (std::vector<std::string>{
        "UsernameHint could not be stored to registry! dev3 Error:  " + code,
        "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\"
        "dev1 Error: " + code,
        "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\"
        "dev2 Error: " + code}));
    EXPECT_EQ(QueryValue(sessions::settings::kUsernameHint, "dev1"), "dev1\\service");
    EXPECT_EQ(QueryValue(sessions::settings::kUsernameHint, "dev2"), "dev2\\service");
}

// Once the window is gone (the program ending), a removal that fails is written to standard
// error, a line per key with the box's text, and no box opens.
TEST_F(RemoteDesktopClientTest, FailedRemovalsAfterTheWindowIsGoneGoToStandardError) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a private tmpfs needs root";
    StoreTwoHintsAndFill(disk);
    MessageBoxCatcher catcher;
    platform::EndEverythingOpen();
    testing::internal::CaptureStderr();
    rdp_.DeleteServerKeys();
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(catcher.messages().empty());
    for (const char* host : {"dev1", "dev2"}) {
        SCOPED_TRACE(host);
        EXPECT_NE(written.find(platform::ApplicationTitle() +
                               ": RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server "
                               "Client\\Servers\\" + host + " Error: " + std::to_string(ENOSPC) + "\n"),
                  std::string::npos)
            << written;
    }
}

}  // namespace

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
#include <functional>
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
    // The space flag: two blanks before a non-negative code.
    EXPECT_EQ(rdp_.Run(dev1_).failures,
              std::vector<std::string>{"UsernameHint could not be stored to registry! dev1 Error:  20"});
    // The client is told the hint by the action itself, not by reading the store back.
    EXPECT_EQ(clients(1), (std::vector<Invocation>{
                              {"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}}}));
    EXPECT_EQ(rdp_.HintHosts(), std::vector<std::string>{"dev1"});

    EXPECT_TRUE(rdp_.DeleteServerKeys().Quiet());  // the key is absent: passed over without a message
}

TEST_F(RemoteDesktopClientTest, FailedClientStartIsReportedAndTheHostStillRecorded) {
    stubs_.remove("xfreerdp");
    EXPECT_EQ(rdp_.Run(dev1_).failures,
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

// Answers the certificate question as the test set, and records what it was asked and told.
struct ScriptedPrompt final : sessions::SessionPrompt {
    bool yes = false;
    std::function<void()> onAsked;
    std::vector<std::string> questions;
    std::vector<std::string> told;
    bool AskYesNo(const std::string& question) override {
        questions.push_back(question);
        if (onAsked) onAsked();
        return yes;
    }
    void Tell(const sessions::Outcome& outcome) override {
        told.insert(told.end(), outcome.failures.begin(), outcome.failures.end());
    }
};

// The client reports, as xfreerdp does, that dev1's certificate is not the one trusted before,
// and ends; started again it connects.
class ChangedCertificateTest : public RemoteDesktopClientTest,
                               public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RemoteDesktopClientTest::SetUp();
        std::filesystem::create_directories(std::filesystem::path(KnownHostsFile()).parent_path());
        std::ofstream(KnownHostsFile()) << "dev10 3389 aa:bb S I\n" << kTrustedEntry;
        stubs_.setOutput("xfreerdp", ChangedCertificateReport());
        prompt_.onAsked = [this] { stubs_.clearOutput("xfreerdp"); };
        rdp_.SetPrompt(&prompt_);
    }
    // Runs the action and waits, the events flowing, for the client's end to be asked about.
    void pressRemoteDesk() {
        ASSERT_TRUE(rdp_.Run(dev1_).Quiet());
        ASSERT_TRUE(HandleEventsUntil([this] { return !prompt_.questions.empty(); }, 20000));
    }
    ScriptedPrompt prompt_;
};

TEST_P(ChangedCertificateTest, QuestionNamesHostAndBothFingerprintsAndYesTrustsAndConnects) {
    const bool yes = GetParam();
    prompt_.yes = yes;
    pressRemoteDesk();

    ASSERT_EQ(prompt_.questions.size(), 1u);
    const std::string& question = prompt_.questions[0];
    for (const std::string& part : {std::string("dev1 "), kTrustedFingerprint, kPresentedFingerprint})
        EXPECT_NE(question.find(part), std::string::npos) << part << " in " << question;
    const Invocation client{"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}};
    if (yes) {
        EXPECT_EQ(clients(2), (std::vector<Invocation>{client, client}));
    } else {
        HandleEventsFor(300);  // a start that should not come gets its moment
        EXPECT_EQ(clients(1), (std::vector<Invocation>{client}));
    }
    // Only dev1's line changes, and only on Yes.
    EXPECT_EQ(ReadFile(KnownHostsFile()), "dev10 3389 aa:bb S I\n" + (yes ? kPresentedEntry : kTrustedEntry));
    EXPECT_EQ(prompt_.questions.size(), 1u);
    EXPECT_TRUE(prompt_.told.empty());
    EXPECT_EQ(rdp_.HintHosts(), std::vector<std::string>{"dev1"});
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedCertificateTest, testing::Bool(),
                         [](const auto& row) { return std::string(row.param ? "yes" : "no"); });

// With no one to ask, as with a question closed, the answer is No: nothing is trusted.
TEST_F(ChangedCertificateTest, NoOneToAskIsNo) {
    rdp_.SetPrompt(nullptr);
    ASSERT_TRUE(rdp_.Run(dev1_).Quiet());
    ASSERT_EQ(clients(1).size(), 1u);
    HandleEventsFor(500);
    EXPECT_EQ(clients(1).size(), 1u);
    EXPECT_EQ(ReadFile(KnownHostsFile()), "dev10 3389 aa:bb S I\n" + kTrustedEntry);
}

TEST_F(ChangedCertificateTest, NewCertificateThatCannotBeStoredIsReportedAndNothingStarts) {
    std::filesystem::remove_all(std::filesystem::path(KnownHostsFile()).parent_path());
    std::ofstream(std::filesystem::path(KnownHostsFile()).parent_path()) << "not a folder";
    prompt_.yes = true;
    pressRemoteDesk();
    ASSERT_TRUE(HandleEventsUntil([this] { return !prompt_.told.empty(); }, 5000));
    EXPECT_EQ(prompt_.told, std::vector<std::string>{"The new certificate of dev1 could not be stored! Error: " +
                                                      std::to_string(ENOTDIR) + " (" + std::strerror(ENOTDIR) + ")"});
    HandleEventsFor(300);
    EXPECT_EQ(clients(1).size(), 1u);
}

// A full disk: the hint write and each removal at exit are reported with the system's code,
// the walk goes on after each, and what was stored before stays whole.
TEST_F(RemoteDesktopClientTest, FullDiskIsReportedForEveryWriteAndTheWalkGoesOn) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a private tmpfs needs root";
    StoreTwoHintsAndFill(disk);

    sessions::Outcome outcome = rdp_.Run(MakeRecord("dev3"));
    outcome.Add(rdp_.DeleteServerKeys());

    const std::string code = std::to_string(ENOSPC);
    EXPECT_EQ(outcome.failures, (std::vector<std::string>{
        "UsernameHint could not be stored to registry! dev3 Error:  " + code,
        "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\"
        "dev1 Error: " + code,
        "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\"
        "dev2 Error: " + code}));
    EXPECT_EQ(QueryValue(sessions::settings::kUsernameHint, "dev1"), "dev1\\service");
    EXPECT_EQ(QueryValue(sessions::settings::kUsernameHint, "dev2"), "dev2\\service");
}

// The program ending does not stop the walk: each removal that fails is given all the same
// (and its box, the window gone, goes to standard error: see tst_message_box).
TEST_F(RemoteDesktopClientTest, FailedRemovalsAtTheEndAreEachGiven) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a private tmpfs needs root";
    StoreTwoHintsAndFill(disk);
    platform::EndEverythingOpen();
    const sessions::Outcome outcome = rdp_.DeleteServerKeys();
    ASSERT_EQ(outcome.failures.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(outcome.failures[i], "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server "
                                       "Client\\Servers\\dev" + std::to_string(i + 1) + " Error: " +
                                           std::to_string(ENOSPC));
}

}  // namespace

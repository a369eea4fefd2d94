// What the presenter tells the user and asks, over the recording view: messages and their
// kinds, the Yes/No question of a changed certificate, and what the copy items copy. No box
// opens and the desktop's clipboard is not touched.

#include "presenter_fixture.h"

#include "support/freerdp_report_sample.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const Board kDev1{"dev1", 0x0A000401, {0x02, 0, 0, 0, 0xD1, 0x01}, "ARM64", "Lab"};

TEST_F(BoardsTest, TheVersionIsANoticeAndAFailedSaveAWarning) {
    presenter().VersionAsked();
    const std::string path = session_.persistentRoot() + "/no such folder/boards.csv";
    view().exportChoice = ui::ExportChoice{path, ui::ExportFormat::Csv};
    presenter().SaveListAsked();

    ASSERT_EQ(view().messages.size(), 2u);
    EXPECT_EQ(view().messages[0], (RecordedMessage{"Tarnlight 1.4", ui::MessageKind::Notice}));
    EXPECT_EQ(view().messages[1].kind, ui::MessageKind::Warning);
    EXPECT_EQ(view().messages[1].text.rfind("The list could not be saved to " + path + ": ", 0), 0u)
        << view().messages[1].text;
    EXPECT_TRUE(view().questions.empty());
    EXPECT_FALSE(view().closed);
}

TEST_F(BoardsTest, EachCopyItemCopiesItsTextOfTheChosenBoard) {
    presenter().CopyAsked(ui::CopyItem::Address);  // nothing chosen: nothing to copy
    EXPECT_TRUE(view().copied.empty());

    announce(kRackA1);
    announce(kRackA2);
    const struct {
        const char* host;
        ui::CopyItem item;
        std::string copied;
    } cases[] = {
        {"rack-a-01", ui::CopyItem::Address, "10.0.1.1"},
        {"rack-a-01", ui::CopyItem::Mac, "02:00:00:00:A1:01"},
        {"rack-a-01", ui::CopyItem::HostName, "rack-a-01"},
        // The SSH action's command for an ARM64 board, with the target user; else Telnet's.
        {"rack-a-01", ui::CopyItem::Command, "ssh Qel@10.0.1.1"},
        {"rack-a-02", ui::CopyItem::Command, "telnet 10.0.1.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copied);
        choose(c.host);
        view().copied.clear();
        presenter().CopyAsked(c.item);
        EXPECT_EQ(view().copied, std::vector<std::string>{c.copied});
    }
    EXPECT_TRUE(view().messages.empty());
}

// The store that cannot be read is told, and the command still copied with the default user.
TEST_F(BoardsTest, CopyingTheCommandTellsAStoreThatCannotBeRead) {
    announce(kRackA1);
    choose("rack-a-01");
    std::filesystem::create_directories(session_.volatileRoot());
    std::ofstream(session_.volatileRoot() + "/session.ini") << "\x01\x02 not settings";
    presenter().CopyAsked(ui::CopyItem::Command);
    ASSERT_EQ(view().messages.size(), 1u);
    EXPECT_EQ(view().messages[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(view().messages[0].text.rfind("Settings could not be read from ", 0), 0u)
        << view().messages[0].text;
    EXPECT_EQ(view().copied, std::vector<std::string>{"ssh Qel@10.0.1.1"});
}

TEST_F(BoardsTest, AFailedStartIsAWarningWithTheCommandTried) {
    session_.stubs().remove("telnet");
    announce(kRackA2);
    choose("rack-a-02");
    presenter().ActionAsked(ui::Action::Telnet);
    EXPECT_EQ(view().messages,
              (std::vector<RecordedMessage>{
                  {"Opening telnet session failed! telnet 10.0.1.2 Error: 2 (no such program: install "
                   "the telnet package)",
                   ui::MessageKind::Warning}}));
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The client ends on a certificate that is not the one trusted before: the question comes
// through the view, No (what closing it answers) leaves everything, Yes trusts and connects.
class ChangedCertificateTest : public BoardsTest, public testing::WithParamInterface<bool> {};

TEST_P(ChangedCertificateTest, IsAskedThroughTheViewAndAnsweredThere) {
    const bool yes = GetParam();
    const std::string knownHosts = std::string(std::getenv("XDG_CONFIG_HOME")) + "/freerdp/known_hosts2";
    std::filesystem::create_directories(std::filesystem::path(knownHosts).parent_path());
    const std::string trusted = "dev1 3389 " + kTrustedFingerprint + " Q04gPSBkZXYx Q04gPSBkZXYx\n";
    std::ofstream(knownHosts) << trusted;
    session_.stubs().setOutput("xfreerdp", ChangedCertificateReport());
    view().onQuestion = [this](const std::string&) { session_.stubs().clearOutput("xfreerdp"); };
    if (yes) view().answers = {ui::Answer::Yes};

    announce(kDev1);
    choose("dev1");
    presenter().ActionAsked(ui::Action::RemoteDesk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view().questions.empty(); }, 20000));

    ASSERT_EQ(view().questions.size(), 1u);
    for (const std::string& part : {std::string("dev1 "), kTrustedFingerprint, kPresentedFingerprint})
        EXPECT_NE(view().questions[0].find(part), std::string::npos) << part;
    const auto clients = [&](std::size_t count) {
        std::vector<Invocation> started;
        for (const Invocation& run : session_.stubs().waitFor(count))
            if (run.program == "xfreerdp") started.push_back(run);
        return started;
    };
    if (yes) {
        EXPECT_EQ(clients(2).size(), 2u);
        EXPECT_NE(FileText(knownHosts).find(kPresentedFingerprint), std::string::npos);
    } else {
        QTest::qWait(300);  // a start that should not come gets its moment
        EXPECT_EQ(clients(1).size(), 1u);
        EXPECT_EQ(FileText(knownHosts), trusted);
    }
    EXPECT_TRUE(view().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedCertificateTest, testing::Bool(),
                         [](const auto& row) { return std::string(row.param ? "yes" : "no"); });

}  // namespace

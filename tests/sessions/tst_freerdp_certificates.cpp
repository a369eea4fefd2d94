// xfreerdp's report of a changed server certificate, read from its output, and the new
// certificate written into its file of trusted ones, a real file in a temporary folder.

#include "sessions/freerdp_certificate_report.h"
#include "sessions/freerdp_known_hosts.h"

#include "platform/posix/env_guard.h"
#include "support/freerdp_report_sample.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace sessions;
namespace fs = std::filesystem;

namespace {

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct ReportCase {
    const char* name;
    std::string output;
    bool reported;
    std::string host = "dev1";
    int port = 3389;
};

const std::string kNewThumbprint = "\tThumbprint:  " + kPresentedFingerprint;

const ReportCase kReports[] = {
    {"measured_report", ChangedCertificateReport(), true},
    // The client's log shares the pipe: a log line may fall inside the report.
    {"log_line_inside_report",
     Replace(ChangedCertificateReport(), "\tSubject:     CN = dev1\n",
             "[23:47:19:567] [72:75] [ERROR][com.freerdp.crypto] - Thumbprint: 00\n"
             "\tSubject:     CN = dev1\n"),
     true},
    {"other_port_and_dotted_host",
     Replace(ChangedCertificateReport(), "for dev1:3389 (", "for dev1.lab:3390 ("), true,
     "dev1.lab", 3390},
    // A session that connected: its log only.
    {"connected", "[23:47:16:513] [26:34] [WARN][com.freerdp.crypto] - CN = dev1\n", false},
    {"cut_before_the_old_certificate",
     ChangedCertificateReport().substr(0, ChangedCertificateReport().find("Old Certificate")),
     false},
    // Nothing but a fingerprint may go into the client's file.
    {"new_fingerprint_with_more",
     Replace(ChangedCertificateReport(), kNewThumbprint, kNewThumbprint + " evil 1 x"), false},
    {"port_not_a_number",
     Replace(ChangedCertificateReport(), "for dev1:3389 (", "for dev1:33x9 ("), false},
};

class ReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, ChangeIsReadFromTheClientsOutput) {
    const ReportCase& c = GetParam();
    const std::optional<CertificateChange> change = CertificateChangeIn(c.output);
    ASSERT_EQ(change.has_value(), c.reported);
    if (!change) return;
    EXPECT_EQ(change->host, c.host);
    EXPECT_EQ(change->port, c.port);
    EXPECT_EQ(change->trustedFingerprint, kTrustedFingerprint);
    EXPECT_EQ(change->presentedFingerprint, kPresentedFingerprint);
    EXPECT_EQ(change->subject, "CN = dev1");
    EXPECT_EQ(change->issuer, "CN = dev1");
}

INSTANTIATE_TEST_SUITE_P(Outputs, ReportTest, testing::ValuesIn(kReports),
                         [](const auto& row) { return std::string(row.param.name); });

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const CertificateChange kChange{"dev1", 3389, kTrustedFingerprint, kPresentedFingerprint,
                                "CN = dev1", "CN = dev1"};
// What the client itself writes for that certificate: base64 of "CN = dev1" twice.
const std::string kNewEntry = "dev1 3389 " + kPresentedFingerprint + " Q04gPSBkZXYx Q04gPSBkZXYx\n";

struct FileCase {
    const char* name;
    std::optional<std::string> before;  // none: no file yet
    std::string after;
};

const FileCase kFiles[] = {
    // dev10 and the other port are other servers; their lines stay byte for byte.
    {"only_that_servers_line",
     "dev10 3389 aa:bb Q04gPSBkZXYxMA== Q04gPSBkZXYxMA==\ndev1 3389 zz:9e S I\n"
     "dev1 3390 cc:dd  S2   I2\n",
     "dev10 3389 aa:bb Q04gPSBkZXYxMA== Q04gPSBkZXYxMA==\n" + kNewEntry + "dev1 3390 cc:dd  S2   I2\n"},
    {"last_line_without_newline", "dev2 3389 aa:bb S I\ndev1 3389 zz:9e S I",
     "dev2 3389 aa:bb S I\n" + kNewEntry},
    {"server_not_listed", "dev2 3389 aa:bb S I", "dev2 3389 aa:bb S I\n" + kNewEntry},
    {"no_file_yet", std::nullopt, kNewEntry},
};

TEST(KnownHosts, ServerNamedInAnotherCaseTakesItsLowerCaseLine) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/known_hosts2";
    std::ofstream(path) << "dev1 3389 zz:9e S I\n";
    CertificateChange change = kChange;
    change.host = "DEV1";  // as the client reports a server it was given as /v:DEV1
    ASSERT_TRUE(TrustInKnownHosts(path, change).ok());
    EXPECT_EQ(ReadFile(path), kNewEntry);
}

class KnownHostsTest : public testing::TestWithParam<FileCase> {
protected:
    QTemporaryDir dir_;
    std::string path_ = dir_.path().toStdString() + "/known_hosts2";
};

TEST_P(KnownHostsTest, PresentedCertificateTakesTheServersLine) {
    if (GetParam().before) std::ofstream(path_, std::ios::binary) << *GetParam().before;
    ASSERT_TRUE(TrustInKnownHosts(path_, kChange).ok());
    EXPECT_EQ(ReadFile(path_), GetParam().after);
    // Replaced by one rename: nothing of the new file's making is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path().toStdString()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, KnownHostsTest, testing::ValuesIn(kFiles),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(KnownHostsTest, FileKeepsItsPermissions) {
    std::ofstream(path_) << "dev1 3389 zz:9e S I\n";
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    ASSERT_TRUE(TrustInKnownHosts(path_, kChange).ok());
    struct stat info{};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(KnownHostsTest, ValuesThatWouldMakeAnotherLineAreRefused) {
    const std::string before = "dev1 3389 zz:9e S I\n";
    std::ofstream(path_) << before;
    CertificateChange change = kChange;
    change.host = "dev1 3389 00:00\ndev2";
    EXPECT_EQ(TrustInKnownHosts(path_, change).error(), EINVAL);
    EXPECT_EQ(ReadFile(path_), before);
}

TEST_F(KnownHostsTest, MissingFolderIsReportedWithItsCode) {
    EXPECT_EQ(TrustInKnownHosts(path_ + ".d/known_hosts2", kChange).error(), ENOENT);
}

TEST(KnownHostsPath, FollowsTheUsersConfigurationFolder) {
    EnvGuard env;
    env.set("XDG_CONFIG_HOME", "/cfg");
    env.set("HOME", "/home/q");
    EXPECT_EQ(KnownHostsPath(), "/cfg/freerdp/known_hosts2");
    env.set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(KnownHostsPath(), "/home/q/.config/freerdp/known_hosts2");
    env.unset("XDG_CONFIG_HOME");
    EXPECT_EQ(KnownHostsPath(), "/home/q/.config/freerdp/known_hosts2");
}

}  // namespace

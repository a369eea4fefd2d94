// The SMB login tool as a process, against a stand-in gio on PATH that asks its questions as
// the real one does (the real one with Samba and GVfs is the real-server suite's): the board's
// login wants the password "sekret", the share asks user, domain and password, and every
// answer it got is logged. The password is typed once; a refused one is asked again.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A question ends in ": " with no line end, as gio's do; an answer that ends the input makes
// gio give up, as it does.
constexpr const char* kFakeGio = R"(#!/bin/sh
log="$(dirname "$0")/../answers.log"
ask() { printf '%s: ' "$1"; IFS= read -r answer || { echo "gio: $2: Password dialog cancelled" >&2; exit 2; }; }
case "$1 $2" in
"mount smb://dev1;Qel@dev1/")
  printf 'Authentication Required\nEnter password for \342\200\234dev1\342\200\235:\n'
  while :; do ask Password "$2"; echo "board password=$answer" >> "$log"
    [ "$answer" = sekret ] && exit 0; done ;;
"mount smb://dev1/pub")
  printf 'Authentication Required\nEnter user and password for share pub on dev1:\n'
  ask 'User [guest]' "$2"; user=$answer; ask 'Domain [WORKGROUP]' "$2"; domain=$answer
  ask Password "$2"; echo "share user=$user domain=$domain password=$answer" >> "$log"; exit 0 ;;
"mount smb://dev1/old")
  echo "gio: smb://dev1/old/: Location is already mounted" >&2; exit 2 ;;
"list -a")
  printf 'pub\t0\t(mountable)\tstandard::target-uri=smb://dev1/pub\n'
  printf 'old\t0\t(mountable)\tstandard::target-uri=smb://dev1/old\n'
  printf 'notes.txt\t5\t(regular)\n' ;;
*) exit 2 ;;
esac
)";

struct LoginRun {
    int exitCode = -1;
    std::string output;
    std::string answers;
};

LoginRun RunLogin(const QByteArray& typed) {
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid() && QDir(dir.path()).mkdir("bin"));
    const QString gio = dir.filePath("bin/gio");
    std::ofstream(gio.toStdString()) << kFakeGio;
    QFile::setPermissions(gio, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess login;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", dir.filePath("bin") + ":/usr/bin:/bin");
    login.setProcessEnvironment(env);
    login.start(TARNLIGHT_BINARY_DIR "/tarnlight-smb-login", {"dev1", "Qel"});
    EXPECT_TRUE(login.waitForStarted());
    login.write(typed);
    login.closeWriteChannel();
    EXPECT_TRUE(login.waitForFinished(20000));
    LoginRun run{login.exitStatus() == QProcess::NormalExit ? login.exitCode() : -1,
            login.readAllStandardOutput().toStdString(), {}};
    std::ifstream answers(dir.filePath("answers.log").toStdString());
    run.answers.assign(std::istreambuf_iterator<char>(answers), {});
    return run;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(SmbLogin, OnePasswordLogsInTheBoardAndItsShares) {
    const struct {
        const char* name;
        QByteArray typed;
        int exitCode;
        std::size_t questions;  // how often the user was asked
        std::string answers;
    } cases[] = {
        {"right_at_once", "sekret\n", 0, 1,
         "board password=sekret\nshare user=Qel domain=dev1 password=sekret\n"},
        // The board asked again: the password was refused, and the user is asked again.
        {"wrong_then_right", "wrong\nsekret\n", 0, 2,
         "board password=wrong\nboard password=sekret\nshare user=Qel domain=dev1 password=sekret\n"},
        {"wrong_three_times", "a\nb\nc\nsekret\n", 2, 3,
         "board password=a\nboard password=b\nboard password=c\n"},
        {"input_ends", "", 2, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoginRun run = RunLogin(c.typed);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_EQ(Count(run.output, "Password for Qel on dev1: "), c.questions) << run.output;
        EXPECT_EQ(run.answers, c.answers);
        if (c.exitCode == 0) {
            EXPECT_NE(run.output.find("Share pub: logged in."), std::string::npos) << run.output;
            // A share mounted before is not the tool's, and no failure.
            EXPECT_NE(run.output.find("Share old: already open."), std::string::npos) << run.output;
        }
    }
}

}  // namespace

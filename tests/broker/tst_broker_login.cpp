// The login file, as real files in a temporary folder: read only when it is the user's own
// regular file that nobody else may read or write, and holds both lines. No reason given ever
// holds the password.

#include "broker/broker_login.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

class LoginFile : public testing::Test {
protected:
    std::string Write(const std::string& text, mode_t mode, const std::string& name = "login") {
        const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
        return path;
    }
    QTemporaryDir folder_;
};

TEST_F(LoginFile, ReadsUserAndPasswordFromAPrivateFile) {
    const std::string path =
        Write("# the relay's login\n\n  user = alice  \npassword=s3cret with spaces = and more\n", 0600);
    std::string why;
    const std::optional<broker::BrokerLogin> login = broker::ReadBrokerLogin(path, why);
    ASSERT_TRUE(login) << why;
    EXPECT_EQ(login->user, "alice");
    EXPECT_EQ(login->password, "s3cret with spaces = and more");

    const std::string crlf = Write("user = bob\r\npassword = pw\r\n", 0400, "crlf");
    const std::optional<broker::BrokerLogin> windows = broker::ReadBrokerLogin(crlf, why);
    ASSERT_TRUE(windows) << why;
    EXPECT_EQ(windows->password, "pw");
}

TEST_F(LoginFile, RefusesFilesOthersMayReadOrThatAreNotTheFileItself) {
    const std::string good = "user = alice\npassword = hunter2\n";
    struct Case {
        const char* what;
        std::string path;
    };
    const std::string target = Write(good, 0600, "target");
    const std::string link = folder_.filePath("link").toStdString();
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    // Another user's file, private to that user (the tests run as root, who may still open it).
    const std::string others = Write(good, 0600, "others");
    ASSERT_EQ(::chown(others.c_str(), ::geteuid() == 65534 ? 65533 : 65534, static_cast<gid_t>(-1)), 0);
    const std::string folder = folder_.filePath("folder").toStdString();
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const Case cases[] = {
        {"group may read", Write(good, 0640, "g")},
        {"others may read", Write(good, 0604, "o")},
        {"group may write", Write(good, 0620, "w")},
        {"a symbolic link to a private file", link},
        {"another user's", others},
        {"a folder", folder},
        {"missing", folder_.filePath("missing").toStdString()},
        {"too large", Write(good + std::string(8000, '#') + "\n", 0600, "large")},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(broker::ReadBrokerLogin(c.path, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(why.find("hunter2"), std::string::npos) << c.what;
    }
}

TEST_F(LoginFile, RefusesContentsWithoutBothLines) {
    const char* const cases[] = {
        "user = alice\n",                                 // no password
        "password = hunter2\n",                           // no user
        "user =\npassword = hunter2\n",                   // empty user
        "user = alice\npassword = hunter2\nuser = bob\n",  // twice
        "user = alice\nhunter2\n",                        // a line of neither kind
        "user = alice\npasswd = hunter2\n",
        "",
    };
    for (const char* text : cases) {
        std::string why;
        EXPECT_FALSE(broker::ReadBrokerLogin(Write(text, 0600), why)) << text;
        EXPECT_FALSE(why.empty()) << text;
        EXPECT_EQ(why.find("hunter2"), std::string::npos) << text;
    }
}

}  // namespace

// The command lines of the built programs: --help and --version answer and end at once, with no
// display and without a window or a socket; anything else is a usage error with status 2.
// tarnlight would open its window on the offscreen platform and keep running if it went past
// its command line, which the time limit below catches.

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandLineCase {
    const char* name;
    const char* program;
    std::vector<const char*> args;
    int status;
    const char* out;  // expected on standard output (a part of it), "" for nothing at all
    const char* err;  // expected on standard error (a part of it), "" for nothing at all
};

const CommandLineCase kCases[] = {
    {"tarnlight_help", "tarnlight", {"--help"}, 0, "Usage: tarnlight [--broker URL] | --help | --version", ""},
    {"tarnlight_help_short", "tarnlight", {"-h"}, 0, "Usage: tarnlight", ""},
    {"tarnlight_version", "tarnlight", {"--version"}, 0, "tarnlight " TARNLIGHT_PROGRAM_VERSION "\n", ""},
    {"tarnlight_unknown_option", "tarnlight", {"--bogus"}, 2, "", "Usage: tarnlight"},
    {"tarnlight_argument", "tarnlight", {"board1"}, 2, "", "Usage: tarnlight"},
    // Qt's own options are not taken: the program has none.
    {"tarnlight_qt_option", "tarnlight", {"-platform", "offscreen"}, 2, "", "Usage: tarnlight"},
    {"tarnlight_help_with_more", "tarnlight", {"--help", "--bogus"}, 2, "", "Usage: tarnlight"},
    {"tarnlight_broker_missing", "tarnlight", {"--broker"}, 2, "", "--broker needs a value"},
    {"tarnlight_broker_empty", "tarnlight", {"--broker="}, 2, "", "--broker needs a value"},
    {"tarnlight_broker_then_more", "tarnlight", {"--broker", "mqtt://127.0.0.1:1883", "extra"}, 2, "",
     "unexpected argument 'extra'"},
    {"announce_version", "tarnlight-announce", {"--version"}, 0, "tarnlight-announce " TARNLIGHT_PROGRAM_VERSION "\n", ""},
    {"announce_help", "tarnlight-announce", {"--help"}, 0, "Usage: tarnlight-announce", ""},
    {"announce_unknown_option", "tarnlight-announce", {"--bogus"}, 2, "", "Usage: tarnlight-announce"},
    {"announce_bad_value", "tarnlight-announce", {"--mac", "nonsense"}, 2, "", "Usage: tarnlight-announce"},
    {"listen_version", "tarnlight-listen", {"--version"}, 0, "tarnlight-listen " TARNLIGHT_PROGRAM_VERSION "\n", ""},
    {"listen_help", "tarnlight-listen", {"--help"}, 0, "Usage: tarnlight-listen", ""},
    {"listen_unknown_option", "tarnlight-listen", {"--bogus"}, 2, "", "unknown option '--bogus'"},
    {"listen_argument", "tarnlight-listen", {"4242"}, 2, "", "unexpected argument '4242'"},
    {"listen_port_missing", "tarnlight-listen", {"--port"}, 2, "", "--port needs a value"},
    {"listen_port_zero", "tarnlight-listen", {"--port", "0"}, 2, "", "--port must be"},
    {"listen_port_too_big", "tarnlight-listen", {"--port=65536"}, 2, "", "--port must be"},
    {"listen_timeout_zero", "tarnlight-listen", {"--timeout", "0"}, 2, "", "--timeout must be"},
    {"listen_timeout_negative", "tarnlight-listen", {"--timeout", "-1"}, 2, "", "--timeout must be"},
    {"listen_timeout_not_a_number", "tarnlight-listen", {"--timeout", "5s"}, 2, "", "--timeout must be"},
    {"listen_timeout_nan", "tarnlight-listen", {"--timeout=nan"}, 2, "", "--timeout must be"},
    {"listen_filter_missing", "tarnlight-listen", {"--filter"}, 2, "", "--filter needs a value"},
    {"listen_silent_after_alone", "tarnlight-listen", {"--silent-after", "5"}, 2, "", "--silent-after is for --watch only"},
    {"listen_silent_after_zero", "tarnlight-listen", {"--watch", "--silent-after", "0"}, 2, "", "--silent-after must be"},
    {"listen_silent_after_word", "tarnlight-listen", {"--watch", "--silent-after=soon"}, 2, "", "--silent-after must be"},
};

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersAndEnds) {
    const CommandLineCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    QProcess program;
    program.setProcessEnvironment(environment);
    QStringList args;
    for (const char* a : c.args) args << a;
    program.start(QStringLiteral(TARNLIGHT_BINARY_DIR "/") + c.program, args);
    ASSERT_TRUE(program.waitForStarted(5000));
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
        FAIL() << c.program << " was still running after 10 s";
    }
    const std::string out = program.readAllStandardOutput().toStdString();
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.status) << err;
    if (*c.out) {
        EXPECT_NE(out.find(c.out), std::string::npos) << out;
    } else {
        EXPECT_EQ(out, "");
    }
    if (*c.err) {
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
    } else {
        EXPECT_EQ(err, "");
    }
    // A usage error shows the usage too, not only the complaint.
    if (c.status == 2) {
        EXPECT_NE(err.find("Usage: "), std::string::npos) << err;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

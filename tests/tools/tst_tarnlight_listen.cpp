// tarnlight-listen as a process: boards announced on loopback to a free port, from several
// 127.0.0.x senders, come out one line per address, first heard wins, in columns or as JSON.
// Each scenario ends with a last board that the test waits for: the socket hands datagrams
// over in order, so every earlier one has been dealt with by then.

#include "announcement_builder.h"
#include "platform/datagram_sender.h"
#include "platform/posix/udp_socket.h"
#include "support/free_udp_port.h"
#include "support/listen_program.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t Loopback(int last) { return 0x7F000000u + static_cast<std::uint32_t>(last); }

AnnouncementFields Board(const std::string& ident, const std::string& info, const std::string& name) {
    AnnouncementFields fields;
    fields.ident = ident;
    fields.deviceInfo = info;
    fields.deviceName = name;
    fields.mac = {0x02, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    return fields;
}

AnnouncementFields WithAddressText(AnnouncementFields fields, const std::string& text) {
    fields.addressText = text;
    fields.length = 216;
    return fields;
}

// Sends a datagram to the program's port from 127.0.0.<fromLast>.
void Send(const ListenProgram& listen, int fromLast, const std::vector<std::uint8_t>& datagram) {
    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(Loopback(fromLast)));
    ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), listen.port()));
}

void Send(const ListenProgram& listen, int fromLast, const AnnouncementFields& fields) {
    Send(listen, fromLast, BuildAnnouncement(fields));
}

TEST(TarnlightListen, ListsEachAddressOnceInColumnsUntilInterrupted) {
    ListenProgram listen({});
    ASSERT_TRUE(listen.WaitUntilListening());
    Send(listen, 2, Board("alpha", "ARM64", "Board one"));
    Send(listen, 2, Board("alpha-again", "X86", "Renamed"));  // same sender: dropped
    // The 216-byte form stands for the address in its text, not for its sender...
    Send(listen, 3, WithAddressText(Board("texty", "ARM64", "By text"), "192.168.10.7"));
    // ...so a plain datagram from that sender is another board...
    Send(listen, 3, Board("sender3", "MIPS", "By sender"));
    // ...and the same text from elsewhere is the board heard already.
    Send(listen, 4, WithAddressText(Board("texty-twin", "ARM64", "Twin"), "192.168.10.7"));
    Send(listen, 5, std::vector<std::uint8_t>{});                   // empty: announces nothing
    Send(listen, 5, std::vector<std::uint8_t>(2049, 'x'));          // too long: skipped, not fatal
    // Control and direction characters, escaped as the window shows them.
    Send(listen, 6, Board("tab\there", "\u202E46MRA", "bell\a"));
    ASSERT_TRUE(listen.WaitForOutput("bell")) << listen.out();
    EXPECT_EQ(listen.Stop(SIGINT), 0);

    EXPECT_EQ(listen.out(),
              "IP address       MAC address        Host name             Info          Device name\n"
              "127.0.0.2        02:1A:2B:3C:4D:5E  alpha                 ARM64         Board one\n"
              "192.168.10.7     02:1A:2B:3C:4D:5E  texty                 ARM64         By text\n"
              "127.0.0.3        02:1A:2B:3C:4D:5E  sender3               MIPS          By sender\n"
              "127.0.0.6        02:1A:2B:3C:4D:5E  tab\\u0009here         \\u202E46MRA   bell\\u0007\n");
    EXPECT_EQ(listen.err(), "tarnlight-listen: ignored a datagram longer than 2048 bytes\n");
}

#define U_FFFD "\xEF\xBF\xBD"

struct JsonCase {
    const char* name;
    std::string ident, info, deviceName;           // sent
    std::string expectedIdent, expectedInfo, expectedName;  // read back, as UTF-8
};

const JsonCase kJsonCases[] = {
    {"plain", "dev1", "ARM64", "Board one", "dev1", "ARM64", "Board one"},
    {"empty_texts", "", "", "", "", "", ""},
    {"quote_and_backslash", "q\"uote", "back\\slash", "\"\\\"", "q\"uote", "back\\slash", "\"\\\""},
    {"control_characters", "a\tb", "line\nbreak", "\x01\x1f\x7f", "a\tb", "line\nbreak", "\x01\x1f\x7f"},
    {"utf8_kept", "b\xC3\xBCro", "\xCE\xA9", "\xE2\x80\x93 \xF0\x9F\x94\x8C",
     "b\xC3\xBCro", "\xCE\xA9", "\xE2\x80\x93 \xF0\x9F\x94\x8C"},
    // Each byte outside a well-formed sequence stands as U+FFFD: a stray byte, an overlong
    // form, a surrogate, a sequence cut short by the field's end.
    {"invalid_utf8_replaced", "\xFFok", "\xC0\xAF", "\xED\xA0\x80x\xE2\x82",
     U_FFFD "ok", U_FFFD U_FFFD, U_FFFD U_FFFD U_FFFD "x" U_FFFD U_FFFD},
    {"longest_texts", std::string(63, 'i'), std::string(63, 'n'), std::string(63, 'd'),
     std::string(63, 'i'), std::string(63, 'n'), std::string(63, 'd')},
};

TEST(TarnlightListen, PrintsOneJsonObjectALineUntilTerminated) {
    ListenProgram listen({"--json"});
    ASSERT_TRUE(listen.WaitUntilListening());
    int sender = 10;
    for (const JsonCase& c : kJsonCases) Send(listen, sender++, Board(c.ident, c.info, c.deviceName));
    Send(listen, sender, Board("last", "", ""));
    ASSERT_TRUE(listen.WaitForOutput("\"last\"")) << listen.out();
    EXPECT_EQ(listen.Stop(SIGTERM), 0);

    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = listen.out().find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(listen.out().substr(start, end - start));
    ASSERT_EQ(lines.size(), std::size(kJsonCases) + 1) << listen.out();
    for (std::size_t k = 0; k < std::size(kJsonCases); ++k) {
        const JsonCase& c = kJsonCases[k];
        SCOPED_TRACE(c.name);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(lines[k]), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[k];
        const QJsonObject board = document.object();
        EXPECT_EQ(board.keys().join(' ').toStdString(), "address deviceName hostName info mac");
        EXPECT_EQ(board["address"].toString().toStdString(), "127.0.0." + std::to_string(10 + k));
        EXPECT_EQ(board["mac"].toString().toStdString(), "02:1A:2B:3C:4D:5E");
        EXPECT_EQ(board["hostName"].toString().toStdString(), c.expectedIdent);
        EXPECT_EQ(board["info"].toString().toStdString(), c.expectedInfo);
        EXPECT_EQ(board["deviceName"].toString().toStdString(), c.expectedName);
    }
}

// Boards announce by broadcast, so the simulator must be able to: 127.255.255.255 is the
// loopback network's broadcast address, refused to a socket that did not ask for broadcast.
TEST(TarnlightListen, ListsABoardTheSimulatorBroadcasts) {
    ListenProgram listen({});
    ASSERT_TRUE(listen.WaitUntilListening());
    QProcess announce;
    announce.start(TARNLIGHT_BINARY_DIR "/tarnlight-announce",
                   {"--host", "127.255.255.255", "--port", QString::number(listen.port()),
                    "--ident", "broadcaster"});
    ASSERT_TRUE(announce.waitForFinished(10000));
    EXPECT_EQ(announce.readAllStandardError().toStdString(), "");
    EXPECT_EQ(announce.exitCode(), 0);
    EXPECT_TRUE(listen.WaitForOutput("broadcaster")) << listen.out();
}

TEST(TarnlightListen, EndsWhenItsTimeRunsOut) {
    ListenProgram listen({"--timeout", "0.5"});
    ASSERT_TRUE(listen.WaitUntilListening());
    EXPECT_EQ(listen.Finish(), 0);
    EXPECT_EQ(listen.out().find('\n') + 1, listen.out().size()) << "only the heading: " << listen.out();
}

// The filter field's rule: host name, address, MAC, info or device name, letter case not
// significant. The first announcement of an address decides, here too.
TEST(TarnlightListen, FilterKeepsTheBoardsThatContainItsText) {
    ListenProgram listen({"--filter", "ARM"});
    ASSERT_TRUE(listen.WaitUntilListening());
    Send(listen, 20, Board("farm-7", "X86", "By host name"));
    Send(listen, 21, Board("rack1", "arm64", "By info"));
    Send(listen, 22, Board("rack2", "X86", "Warmer, by name"));
    Send(listen, 23, Board("rack3", "X86", "Not at all"));
    Send(listen, 23, Board("rack3", "ARM64", "Too late: the first one decides"));
    Send(listen, 24, Board("last", "", "arm"));
    ASSERT_TRUE(listen.WaitForOutput("last")) << listen.out();
    EXPECT_EQ(listen.Stop(SIGINT), 0);
    EXPECT_EQ(listen.out(),
              "IP address       MAC address        Host name             Info          Device name\n"
              "127.0.0.20       02:1A:2B:3C:4D:5E  farm-7                X86           By host name\n"
              "127.0.0.21       02:1A:2B:3C:4D:5E  rack1                 arm64         By info\n"
              "127.0.0.22       02:1A:2B:3C:4D:5E  rack2                 X86           Warmer, by name\n"
              "127.0.0.24       02:1A:2B:3C:4D:5E  last                                arm\n");
}

// The lines of the output, each read as a JSON object.
std::vector<QJsonObject> JsonLines(const std::string& out) {
    std::vector<QJsonObject> lines;
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        QJsonParseError error;
        const QJsonDocument line = QJsonDocument::fromJson(QByteArray::fromStdString(out.substr(start, end - start)), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << out.substr(start, end - start);
        lines.push_back(line.object());
    }
    return lines;
}

bool IsUtcText(const QString& text) {
    return QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$").match(text).hasMatch();
}

// Boards announced by the simulator: each heard once, silent once it has not been heard for
// longer than --silent-after, back when heard again; boards the filter drops say nothing.
TEST(TarnlightListen, WatchReportsBoardsHeardGoneSilentAndBack) {
    ListenProgram listen({"--watch", "--silent-after", "0.3", "--filter", "Rack-A"});
    ASSERT_TRUE(listen.WaitUntilListening());
    const auto announce = [&](const char* ident, const char* from) {
        QProcess program;
        program.start(TARNLIGHT_BINARY_DIR "/tarnlight-announce",
                      {"--host", "127.0.0.1", "--port", QString::number(listen.port()), "--from", from,
                       "--ident", ident, "--info", "ARM64"});
        ASSERT_TRUE(program.waitForFinished(10000));
        ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    };
    announce("rack-b-01", "127.0.0.30");
    announce("rack-a-01", "127.0.0.31");
    ASSERT_TRUE(listen.WaitForOutput("\"silent\"")) << listen.out();
    announce("rack-a-01", "127.0.0.31");
    ASSERT_TRUE(listen.WaitForOutput("\"back\"")) << listen.out();
    EXPECT_EQ(listen.Stop(SIGTERM), 0);

    const std::vector<QJsonObject> lines = JsonLines(listen.out());
    ASSERT_GE(lines.size(), 3u) << listen.out();
    QStringList events;
    for (const QJsonObject& line : lines) {
        events << line["event"].toString();
        EXPECT_EQ(line.keys().join(' '), "address deviceName event firstHeard hostName info lastHeard mac time");
        EXPECT_EQ(line["hostName"].toString(), "rack-a-01");
        EXPECT_EQ(line["address"].toString(), "127.0.0.31");
        EXPECT_EQ(line["info"].toString(), "ARM64");
        for (const char* key : {"time", "firstHeard", "lastHeard"}) EXPECT_TRUE(IsUtcText(line[key].toString())) << key;
    }
    // The back board may have gone silent again by the time the program was stopped.
    EXPECT_EQ(events.mid(0, 3).join(' '), "heard silent back");
    EXPECT_LE(events.size(), 4);
    EXPECT_EQ(lines[0]["time"], lines[0]["firstHeard"]);
    EXPECT_EQ(lines[2]["firstHeard"], lines[0]["firstHeard"]);
    EXPECT_EQ(lines[2]["time"], lines[2]["lastHeard"]);
}

TEST(TarnlightListen, BusyPortIsAClearFailure) {
    const std::uint16_t port = FreeUdpPort();
    platform::Result<platform::UniqueFd> holder = platform::OpenBoundUdpSocket(0, port, 0);
    ASSERT_TRUE(holder.ok());
    QProcess program;
    program.start(TARNLIGHT_BINARY_DIR "/tarnlight-listen", {"--port", QString::number(port), "--json"});
    ASSERT_TRUE(program.waitForFinished(10000));
    holder.value().reset();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAllStandardOutput(), "");
    EXPECT_EQ(program.readAllStandardError().toStdString(),
              "tarnlight-listen: UDP port " + std::to_string(port) +
                  " is in use by another program (is Tarnlight running?); only one program at a "
                  "time can listen for the boards\n");
}

}  // namespace

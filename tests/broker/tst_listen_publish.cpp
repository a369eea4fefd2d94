// tarnlight-listen --publish as a process with a real Mosquitto on 127.0.0.1: boards announced
// by tarnlight-announce to its port are read back from the broker as retained messages; a lost
// broker is reported and, once back, given the boards again; a topic the broker's ACL forbids is
// reported and holds nothing; bad relay options are usage errors that never show the password.

#include "broker/board_message.h"
#include "mosquitto_broker.h"
#include "support/listen_program.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

constexpr int kWaitMs = 15000;

// Announces a board to the relay, from a loopback address of its own.
void Announce(const ListenProgram& relay, const QString& from, const QString& ident, const QString& mac) {
    EXPECT_EQ(QProcess::execute(TARNLIGHT_BINARY_DIR "/tarnlight-announce",
                                {"--port", QString::number(relay.port()), "--from", from, "--ident", ident, "--mac", mac}),
              0);
}

QStringList PublishTo(const MosquittoBroker& broker, const char* site) {
    return {"--publish", QString::fromStdString(broker.Url()), "--site", site, "--expiry", "60"};
}

struct Retained {
    std::string topic;
    long expiry;
    std::string payload;
};

// The retained messages under tarnlight/#, read by mosquitto_sub; it stops at count messages,
// or after a few seconds without any.
std::vector<Retained> ReadRetained(const MosquittoBroker& broker, int count) {
    QProcess sub;
    sub.start("mosquitto_sub", {"-V", "mqttv5", "-h", "127.0.0.1", "-p", QString::number(broker.Port()), "-t",
                                "tarnlight/#", "-F", "%t|%E|%p", "-C", QString::number(count), "-W", "3"});
    sub.waitForFinished(kWaitMs);
    std::vector<Retained> messages;
    for (const QString& line : QString::fromUtf8(sub.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split('|');
        if (parts.size() < 3) continue;
        messages.push_back({parts[0].toStdString(), parts[1].toLong(), line.section('|', 2).toStdString()});
    }
    std::sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) { return a.topic < b.topic; });
    return messages;
}

TEST(ListenPublish, PublishesTheBoardsHeardAndGivesThemAgainToABrokerThatCameBack) {
    MosquittoBroker broker;
    ASSERT_TRUE(broker.Start()) << broker.Log();
    ListenProgram relay(PublishTo(broker, "lab1"));
    ASSERT_TRUE(relay.WaitForError("connected to the broker at " + broker.Url())) << relay.err();
    Announce(relay, "127.0.0.2", "alpha", "02:00:00:00:00:0A");
    Announce(relay, "127.0.0.3", "beta", "02:00:00:00:00:0B");
    Announce(relay, "127.0.0.4", "not;valid", "02:00:00:00:00:0C");  // listed, not published
    ASSERT_TRUE(relay.WaitForOutput("not;valid"));

    std::vector<Retained> retained = ReadRetained(broker, 2);
    ASSERT_EQ(retained.size(), 2u);
    EXPECT_EQ(retained[0].topic, "tarnlight/lab1/02-00-00-00-00-0A");
    EXPECT_EQ(retained[1].topic, "tarnlight/lab1/02-00-00-00-00-0B");
    for (const Retained& message : retained) {
        std::string why;
        const std::optional<broker::BoardMessage> board = broker::DecodeBoardMessage(message.topic, message.payload, why);
        ASSERT_TRUE(board) << why << ": " << message.payload;
        EXPECT_EQ(board->site, "lab1");
        EXPECT_GT(message.expiry, 0);
        EXPECT_LE(message.expiry, 60);
    }
    EXPECT_NE(retained[0].payload.find(R"("address":"127.0.0.2")"), std::string::npos) << retained[0].payload;

    // The broker keeps nothing across a restart: what it holds after it is the relay's doing.
    broker.Stop();
    ASSERT_TRUE(relay.WaitForError("lost the broker at " + broker.Url())) << relay.err();
    EXPECT_TRUE(relay.WaitForError("trying again in 1 s")) << relay.err();
    ASSERT_TRUE(broker.Start()) << broker.Log();
    const std::string connected = "connected to the broker at " + broker.Url();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        relay.WaitForError(connected);
        const std::string& err = relay.err();
        return err.find(connected) != err.rfind(connected);
    }, kWaitMs)) << relay.err();
    retained = ReadRetained(broker, 2);
    ASSERT_EQ(retained.size(), 2u);
    EXPECT_EQ(retained[1].topic, "tarnlight/lab1/02-00-00-00-00-0B");

    EXPECT_EQ(relay.Stop(SIGTERM), 0);
}

TEST(ListenPublish, ATopicTheBrokerForbidsIsReportedAndHoldsNothing) {
    MosquittoBroker broker("allow_anonymous true\nacl_file {dir}/acl\n");
    ASSERT_TRUE(WriteTextFile(broker.FilePath("acl"), "topic read tarnlight/#\ntopic write tarnlight/lab1/#\n"));
    ASSERT_TRUE(broker.Start()) << broker.Log();
    ListenProgram relay(PublishTo(broker, "lab2"));
    ASSERT_TRUE(relay.WaitForError("connected to the broker")) << relay.err();
    Announce(relay, "127.0.0.2", "alpha", "02:00:00:00:00:0A");
    EXPECT_TRUE(relay.WaitForError("not authorised to publish on tarnlight/lab2/02-00-00-00-00-0A")) << relay.err();
    EXPECT_TRUE(ReadRetained(broker, 1).empty());
    EXPECT_EQ(relay.Stop(SIGTERM), 0);
}

TEST(ListenPublish, BadRelayOptionsAreUsageErrorsThatNeverShowThePassword) {
    QTemporaryDir folder;
    const std::string open = folder.filePath("open").toStdString();
    ASSERT_TRUE(WriteTextFile(open, "user = relay\npassword = hunter2\n"));
    ::chmod(open.c_str(), 0644);
    const std::string half = folder.filePath("half").toStdString();
    ASSERT_TRUE(WriteTextFile(half, "user = relay\nhunter2\n"));
    ::chmod(half.c_str(), 0600);
    struct Case {
        QStringList args;
        const char* error;
    };
    const Case cases[] = {
        {{"--publish", "mqtt://127.0.0.1:1"}, "--publish needs --site NAME"},
        {{"--site", "lab1"}, "--site is for --publish only"},
        {{"--publish", "http://127.0.0.1", "--site", "lab1"}, "mqtt:// or mqtts://"},
        {{"--publish", "mqtt://127.0.0.1:1/x", "--site", "lab1"}, "without a path"},
        {{"--publish", "mqtt://127.0.0.1:1", "--site", "lab/1"}, "--site must be"},
        {{"--publish", "mqtt://127.0.0.1:1", "--site", "lab1", "--expiry", "2"}, "--expiry must be"},
        {{"--publish", "mqtt://127.0.0.1:1", "--site", "lab1", "--ca", "/etc/hostname"}, "--ca is for an mqtts://"},
        {{"--publish", "mqtt://127.0.0.1:1", "--site", "lab1", "--login", QString::fromStdString(open)}, "chmod 600"},
        {{"--publish", "mqtt://127.0.0.1:1", "--site", "lab1", "--login", QString::fromStdString(half)}, "line 2"},
        {{"--publish", "mqtt://127.0.0.1:1", "--site", "lab1", "--login", "/nonexistent"}, "cannot open"},
    };
    for (const Case& c : cases) {
        ListenProgram relay(c.args);
        EXPECT_EQ(relay.Finish(), 2) << c.error;
        EXPECT_NE(relay.err().find(c.error), std::string::npos) << relay.err();
        EXPECT_EQ(relay.err().find("hunter2"), std::string::npos) << relay.err();
    }
}

}  // namespace

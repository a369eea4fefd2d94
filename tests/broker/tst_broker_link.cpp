// The link and the window's remote boards against a real Mosquitto on 127.0.0.1: messages go
// and come back with their remaining expiry, a late subscriber gets more retained boards than
// the broker queues for a client, a publication the broker's ACL forbids is reported,
// the link comes back by itself after the broker restarts, and the remote boards hand over the
// well-formed boards and count the others.

#include "broker/board_message.h"
#include "broker/broker_boards.h"
#include "broker/broker_link.h"
#include "mosquitto_broker.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono;

// Upper bound in milliseconds for a wait. A wait ends as soon as its condition holds, so the full
// 15 s pass only when something has failed.
constexpr int kWaitMs = 15000;

// What a link reported, from its thread, for the test's thread to look at.
struct Recorder {
    struct Message {
        std::string topic;
        std::string payload;
        // Empty when the message came without an expiry, which differs from any number; the tests
        // assert that it is set before they read it.
        std::optional<std::uint32_t> expiry;
    };
    // Guards the fields below: the link's callbacks write them under this lock, and WaitFor holds
    // it while its check reads them.
    std::mutex mutex;
    std::vector<Message> messages;
    std::vector<std::string> refused;
    // A count and not a flag, so that a test can tell a second connection from the first, as the
    // restart test does.
    int connections = 0;
    std::vector<std::string> downs;

    // The callbacks keep a pointer to this recorder, so it must outlive the link they are given
    // to. The tests declare the recorder before its link, which destroys the link first.
    broker::LinkEvents Events() {
        broker::LinkEvents events;
        // Only Connected and Down are recorded; any other state passes without a trace.
        events.state = [this](broker::LinkState state, const std::string& why) {
            std::lock_guard lock(mutex);
            if (state == broker::LinkState::Connected) ++connections;
            if (state == broker::LinkState::Down) downs.push_back(why);
        };
        events.message = [this](std::string_view topic, std::string_view payload, std::optional<std::uint32_t> expiry) {
            std::lock_guard lock(mutex);
            // The views are copied into strings, so what is stored does not depend on how long the
            // link keeps its buffers.
            messages.push_back({std::string(topic), std::string(payload), expiry});
        };
        events.refused = [this](const std::string& topic, const std::string& why) {
            std::lock_guard lock(mutex);
            // Topic and reason become one string, so a test can compare both at once, as in
            // "tarnlight/lab2/x: not authorised".
            refused.push_back(topic + ": " + why);
        };
        return events;
    }
    // Runs the check repeatedly, with Qt's events handled in between, and returns false after
    // kWaitMs. The lock is held only during the check, so the link's thread can record between two
    // checks. The check must not lock the mutex itself: it is not recursive and would deadlock.
    template <typename Check>
    bool WaitFor(Check check) {
        return QTest::qWaitFor([&] {
            std::lock_guard lock(mutex);
            return check();
        }, kWaitMs);
    }
};

// Options for a plain connection to the test's broker. Login and CA file keep their defaults; the
// login test sets its own on the returned value.
broker::LinkOptions Options(const MosquittoBroker& server) {
    std::string why;
    broker::LinkOptions options;
    options.url = *broker::ParseBrokerUrl(server.Url(), why);
    return options;
}

TEST(BrokerLink, DeliversRetainedMessagesWithTheirRemainingExpiry) {
    MosquittoBroker server;
    ASSERT_TRUE(server.Start()) << server.Log();
    Recorder publisher;
    broker::BrokerLink sender(Options(server), publisher.Events());
    std::string why;
    ASSERT_TRUE(sender.Start(why)) << why;
    ASSERT_TRUE(publisher.WaitFor([&] { return publisher.connections == 1; }));
    // The two expiries lie far apart so that the checks below can tell them from each other: what
    // is left of 120 is at most 120, what is left of 3600 must still be above it.
    ASSERT_TRUE(sender.Publish("tarnlight/lab1/a", "first", 120, true));
    ASSERT_TRUE(sender.Publish("tarnlight/lab1/b", "second", 3600, true));

    // A subscriber that comes later still gets both: retained, with what is left of each expiry.
    Recorder subscriber;
    broker::BrokerLink receiver(Options(server), subscriber.Events());
    // Each + matches exactly one topic level, so tarnlight/lab1/a and tarnlight/lab2/c both match.
    receiver.Subscribe("tarnlight/+/+");
    ASSERT_TRUE(receiver.Start(why)) << why;
    ASSERT_TRUE(subscriber.WaitFor([&] { return subscriber.messages.size() == 2; })) << server.Log();
    // Sorted by topic because the test does not rely on the order in which retained messages
    // arrive.
    std::sort(subscriber.messages.begin(), subscriber.messages.end(),
              [](const auto& a, const auto& b) { return a.topic < b.topic; });
    EXPECT_EQ(subscriber.messages[0].payload, "first");
    ASSERT_TRUE(subscriber.messages[0].expiry);
    // A range and not a value: the broker takes off the whole seconds a message has waited, so 120
    // may arrive as 119.
    EXPECT_GT(*subscriber.messages[0].expiry, 0u);
    EXPECT_LE(*subscriber.messages[0].expiry, 120u);
    EXPECT_EQ(subscriber.messages[1].payload, "second");
    ASSERT_TRUE(subscriber.messages[1].expiry);
    EXPECT_GT(*subscriber.messages[1].expiry, 120u);

    // And one published while it listens arrives too.
    ASSERT_TRUE(sender.Publish("tarnlight/lab2/c", "third", 60, false));
    ASSERT_TRUE(subscriber.WaitFor([&] { return subscriber.messages.size() == 3; }));
    // The new message was appended after the two sorted ones, so it is at index 2.
    EXPECT_EQ(subscriber.messages[2].topic, "tarnlight/lab2/c");
}

// Mosquitto queues at most 1,000 messages for a client beyond those in flight (20 unless the
// client allows more) and drops the rest for it: a window that subscribes to a broker holding
// more boards than that must still get every one.
TEST(BrokerLink, ASubscriberGetsEveryRetainedBoardPastTheBrokersQueue) {
    // Well above the 1,000 queued plus 20 in flight, so a client that left the limits alone would
    // miss boards.
    constexpr int kBoards = 3000;
    // With sys_interval 1 the broker renews its $SYS figures every second, so the wait for its
    // count below ends soon.
    MosquittoBroker server("allow_anonymous true\nsys_interval 1\n");
    ASSERT_TRUE(server.Start()) << server.Log();
    Recorder publisher;
    broker::BrokerLink sender(Options(server), publisher.Events());
    // The sender subscribes to nothing else, so each message in its recorder is a count of
    // retained messages, written as decimal text.
    sender.Subscribe("$SYS/broker/retained messages/count");
    std::string why;
    ASSERT_TRUE(sender.Start(why)) << why;
    ASSERT_TRUE(publisher.WaitFor([&] { return publisher.connections == 1; }));
    for (int i = 0; i < kBoards; ++i)
        ASSERT_TRUE(sender.Publish("tarnlight/lab1/" + std::to_string(i), "board", 600, true));
    // The subscriber may start only once the broker holds all the boards; otherwise some would
    // reach it live and not from the retained store. The newest count is the last one. At least,
    // not exactly, because the count covers any retained message, not just the boards.
    ASSERT_TRUE(publisher.WaitFor([&] {
        return !publisher.messages.empty() && std::stoi(publisher.messages.back().payload) >= kBoards;
    })) << "the broker does not hold the boards";

    Recorder subscriber;
    broker::BrokerLink receiver(Options(server), subscriber.Events());
    receiver.Subscribe("tarnlight/+/+");
    ASSERT_TRUE(receiver.Start(why)) << why;
    // The result is not asserted: after a timeout the comparison below still runs and shows how
    // many boards did arrive.
    subscriber.WaitFor([&] { return subscriber.messages.size() >= kBoards; });
    std::lock_guard lock(subscriber.mutex);
    EXPECT_EQ(subscriber.messages.size(), static_cast<std::size_t>(kBoards));
}

TEST(BrokerLink, ReportsAPublicationTheBrokerForbids) {
    MosquittoBroker allowed("allow_anonymous true\nacl_file {dir}/acl\n");
    // The broker reads the ACL file when it starts, so the file has to be there before Start. It
    // allows lab1 alone.
    ASSERT_TRUE(WriteTextFile(allowed.FilePath("acl"), "topic readwrite tarnlight/lab1/#\n"));
    ASSERT_TRUE(allowed.Start()) << allowed.Log();
    Recorder events;
    broker::BrokerLink link(Options(allowed), events.Events());
    link.Subscribe("tarnlight/#");
    std::string why;
    ASSERT_TRUE(link.Start(why)) << why;
    ASSERT_TRUE(events.WaitFor([&] { return events.connections == 1; }));
    // Publish returns true even for the forbidden topic; the refusal comes later through the
    // refused event. The forbidden message goes first and the permitted one second, and the test
    // waits for both outcomes before it counts.
    ASSERT_TRUE(link.Publish("tarnlight/lab2/x", "elsewhere", 60, true));
    ASSERT_TRUE(link.Publish("tarnlight/lab1/x", "here", 60, true));
    ASSERT_TRUE(events.WaitFor([&] { return !events.refused.empty() && !events.messages.empty(); }));
    EXPECT_EQ(events.refused, std::vector<std::string>{"tarnlight/lab2/x: not authorised"});
    ASSERT_EQ(events.messages.size(), 1u);
    EXPECT_EQ(events.messages[0].topic, "tarnlight/lab1/x");
}

TEST(BrokerLink, ComesBackByItselfAfterTheBrokerRestarts) {
    MosquittoBroker server;
    ASSERT_TRUE(server.Start()) << server.Log();
    Recorder events;
    broker::BrokerLink link(Options(server), events.Events());
    link.Subscribe("tarnlight/#");
    std::string why;
    ASSERT_TRUE(link.Start(why)) << why;
    ASSERT_TRUE(events.WaitFor([&] { return events.connections == 1; }));

    server.Stop();
    // The loss must be seen before the broker returns, so that the second connection is known to
    // follow it.
    ASSERT_TRUE(events.WaitFor([&] { return !events.downs.empty(); }));
    ASSERT_TRUE(server.Start()) << server.Log();
    ASSERT_TRUE(events.WaitFor([&] { return events.connections == 2; })) << server.Log();

    // Subscribed again: a message from another client arrives.
    Recorder other;
    // A separate client, so the message can reach the first link only through the subscription it
    // made once, before its first connection.
    broker::BrokerLink sender(Options(server), other.Events());
    ASSERT_TRUE(sender.Start(why)) << why;
    ASSERT_TRUE(other.WaitFor([&] { return other.connections == 1; }));
    ASSERT_TRUE(sender.Publish("tarnlight/lab1/back", "again", 60, false));
    ASSERT_TRUE(events.WaitFor([&] { return !events.messages.empty(); }));
    EXPECT_EQ(events.messages[0].topic, "tarnlight/lab1/back");
}

TEST(BrokerLink, ABrokerThatIsNotThereIsReportedDownWithAReason) {
    broker::LinkOptions options;
    options.url.host = "127.0.0.1";
    options.url.port = FreeTcpPort();
    Recorder events;
    broker::BrokerLink link(options, events.Events());
    std::string why;
    // Start succeeds with no broker there: a failed connection is reported later as Down, unlike a
    // missing CA file, which makes Start itself fail.
    ASSERT_TRUE(link.Start(why)) << why;
    ASSERT_TRUE(events.WaitFor([&] { return !events.downs.empty(); }));
    EXPECT_EQ(events.downs[0], "Connection refused");
}

TEST(BrokerLink, LogsInWithTheLoginAndReportsARefusedOne) {
    MosquittoBroker server("allow_anonymous false\npassword_file {dir}/passwords\n");
    // Creates the password file with the user relay before the broker starts and reads it.
    ASSERT_EQ(QProcess::execute("mosquitto_passwd",
                                {"-b", "-c", QString::fromStdString(server.FilePath("passwords")), "relay", "right"}),
              0);
    ASSERT_TRUE(server.Start()) << server.Log();
    struct Case {
        const char* password;
        bool connects;
    };
    for (const Case& c : {Case{"right", true}, Case{"wrong", false}}) {
        broker::LinkOptions options = Options(server);
        options.login = broker::BrokerLogin{"relay", c.password};
        Recorder events;
        broker::BrokerLink link(options, events.Events());
        std::string why;
        ASSERT_TRUE(link.Start(why)) << why;
        // Waits for either outcome, so a login that is wrongly accepted or refused fails at the
        // next check and not by a timeout.
        ASSERT_TRUE(events.WaitFor([&] { return events.connections > 0 || !events.downs.empty(); })) << c.password;
        EXPECT_EQ(events.connections > 0, c.connects) << c.password;
        if (!c.connects) {
            EXPECT_EQ(events.downs[0], "connection refused: not authorised");  // Mosquitto's reason
        }
    }
}

TEST(BrokerLink, AMissingCaFileIsRefusedAtStart) {
    broker::LinkOptions options;
    options.url = {true, "127.0.0.1", 8883};
    options.caFile = "/nonexistent/ca.pem";
    Recorder events;
    broker::BrokerLink link(options, events.Events());
    std::string why;
    // No broker runs here: the refusal has to come from Start, before any connection.
    EXPECT_FALSE(link.Start(why));
    EXPECT_NE(why.find("/nonexistent/ca.pem"), std::string::npos) << why;
}

TEST(BrokerBoards, HandsOverWellFormedBoardsAndCountsTheOthers) {
    MosquittoBroker server;
    ASSERT_TRUE(server.Start()) << server.Log();
    const discovery::HeardTime now = sys_days{2026y / December / 17} + hours{9};
    // The clock is fixed at now, so times computed from it can be compared exactly.
    broker::BrokerBoards boards(Options(server), [now] { return now; });
    std::vector<discovery::RemoteBoard> arrived;
    int wakeUps = 0;
    boards.Start([&] {
        ++wakeUps;
        for (discovery::RemoteBoard& board : boards.TakeArrived()) arrived.push_back(std::move(board));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return boards.Status().state == discovery::RemoteStatus::State::Connected; }, kWaitMs));

    discovery::DeviceRecord record{};
    record.ipAddress = 0x0A010203;
    // The low byte of each word comes first in the text: 0x1A02 gives 02-1A, the start of the key
    // and of the topic below.
    record.macAddress[0] = 0x1A02;
    std::strcpy(record.ident, "far-board");
    const broker::BoardMessage message{"lab9", record, now - minutes{10}, now - minutes{1}};
    Recorder publisher;
    broker::BrokerLink sender(Options(server), publisher.Events());
    std::string why;
    ASSERT_TRUE(sender.Start(why)) << why;
    ASSERT_TRUE(publisher.WaitFor([&] { return publisher.connections == 1; }));
    // The address is an object where text belongs, so this message is dropped; the empty object
    // further down is the second of the two drops.
    ASSERT_TRUE(sender.Publish("tarnlight/lab9/1.2.3.4", R"({"address":{"$gt":""}})", 60, true));
    ASSERT_TRUE(sender.Publish("tarnlight/lab9/02-1A-00-00-00-00", broker::EncodeBoardMessage(message), 90, true));
    ASSERT_TRUE(sender.Publish("tarnlight/lab9/none", "{}", 60, true));
    record.ipAddress = 0x0A010204;
    record.macAddress[0] = 0x2A02;
    const broker::BoardMessage lasting{"lab9", record, now - minutes{10}, now - minutes{1}};
    // Published with expiry 0, this one arrives without an expiry, and the remote boards then give
    // it 300 s from now.
    ASSERT_TRUE(sender.Publish("tarnlight/lab9/02-2A-00-00-00-00", broker::EncodeBoardMessage(lasting), 0, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.size() == 2 && boards.Status().dropped == 2; }, kWaitMs))
        << arrived.size() << " arrived, " << boards.Status().dropped << " dropped";

    ASSERT_EQ(arrived.size(), 2u);
    // Ordered by key, 02-1A comes before 02-2A: index 0 is the board sent with 90 s, index 1 the
    // one without expiry.
    std::sort(arrived.begin(), arrived.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    EXPECT_EQ(arrived[1].key, "02-2A-00-00-00-00");
    EXPECT_EQ(arrived[1].expiresAt, now + seconds{300});  // a message without expiry
    EXPECT_EQ(arrived[0].site, "lab9");
    EXPECT_EQ(arrived[0].key, "02-1A-00-00-00-00");
    EXPECT_STREQ(arrived[0].record.ident, "far-board");
    EXPECT_EQ(arrived[0].record.ipAddress, 0x0A010203u);
    EXPECT_EQ(arrived[0].lastHeard, now - minutes{1});
    EXPECT_GT(arrived[0].expiresAt, now);
    // The broker counts real seconds down while the test's clock stands still, so the end lies at
    // now + 90 s or a little earlier.
    EXPECT_LE(arrived[0].expiresAt, now + seconds{90});
    // One wake-up may hand over several boards, so their number is not fixed.
    EXPECT_GE(wakeUps, 1);
    // The dropped messages have not cost the connection.
    EXPECT_EQ(boards.Status().state, discovery::RemoteStatus::State::Connected);
}

}  // namespace

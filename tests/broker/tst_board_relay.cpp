// When the relay publishes, against times the test sets and a recording publish: a new board at
// once, a board heard again only once its message is a third of the expiry old, every board
// still within its expiry after a reconnection, and nothing for boards it does not list.

#include "broker/board_relay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cstring>

namespace {

using namespace std::chrono;

struct Published {
    std::string topic;
    std::string payload;
    std::uint32_t expiry;
};

discovery::DeviceRecord Board(std::uint32_t address, std::uint16_t mac, const char* ident = "board") {
    discovery::DeviceRecord record{};
    record.ipAddress = address;
    record.macAddress[0] = 0x0002;
    record.macAddress[2] = mac;
    std::strncpy(record.ident, ident, sizeof record.ident - 1);
    return record;
}

class Relay : public testing::Test {
protected:
    const discovery::HeardTime start_ = sys_days{2026y / December / 17} + hours{8};
    std::vector<Published> published_;
    broker::BoardRelay relay_{"lab1", seconds{300}, [this](const std::string& t, const std::string& p, std::uint32_t e) {
                                  published_.push_back({t, p, e});
                              }};

    broker::BoardMessage Read(const Published& message) {
        std::string why;
        const std::optional<broker::BoardMessage> read = broker::DecodeBoardMessage(message.topic, message.payload, why);
        EXPECT_TRUE(read) << why;
        return read.value_or(broker::BoardMessage{});
    }
};

TEST_F(Relay, PublishesANewBoardAtOnceAndAgainAfterAThirdOfTheExpiry) {
    const discovery::DeviceRecord board = Board(0x0A000005, 0x0100);
    relay_.Heard(board, start_);
    ASSERT_EQ(published_.size(), 1u);
    EXPECT_EQ(published_[0].topic, "tarnlight/lab1/02-00-00-00-00-01");
    EXPECT_EQ(published_[0].expiry, 300u);
    EXPECT_EQ(Read(published_[0]).firstHeard, start_);

    relay_.Heard(board, start_ + seconds{30});
    relay_.Heard(board, start_ + seconds{99});
    EXPECT_EQ(published_.size(), 1u);  // still fresh on the broker

    relay_.Heard(board, start_ + seconds{100});
    ASSERT_EQ(published_.size(), 2u);
    const broker::BoardMessage again = Read(published_[1]);
    EXPECT_EQ(again.firstHeard, start_);
    EXPECT_EQ(again.lastHeard, start_ + seconds{100});
    EXPECT_EQ(published_[1].expiry, 300u);

    relay_.Heard(board, start_ + seconds{150});  // a third counts from the last publication
    EXPECT_EQ(published_.size(), 2u);
}

TEST_F(Relay, PublishesNothingForBoardsItDoesNotList) {
    relay_.Heard(Board(0x0A000005, 0x0100), start_);
    published_.clear();
    // Another board (another MAC) announcing the listed address.
    relay_.Heard(Board(0x0A000005, 0x0200), start_ + seconds{200});
    // A host name a subscriber would refuse.
    relay_.Heard(Board(0x0A000006, 0x0300, "bad name;"), start_);
    relay_.Heard(Board(0x0A000006, 0x0300, "bad name;"), start_ + seconds{200});
    EXPECT_TRUE(published_.empty());

    // Beyond the most boards it lists.
    for (std::uint32_t i = 1; i < broker::BoardRelay::kMaxBoards; ++i) relay_.Heard(Board(0x0B000000 + i, 0), start_);
    EXPECT_EQ(published_.size(), broker::BoardRelay::kMaxBoards - 2);
    published_.clear();
    relay_.Heard(Board(0x0C000001, 0x0400), start_);
    EXPECT_TRUE(published_.empty());
}

// Its MAC says it is the same board: the other sites hear the new name at once, and a name
// a subscriber would refuse stops the publishing until a good one comes.
TEST_F(Relay, PublishesARenamedBoardAtOnceUnderItsNewName) {
    relay_.Heard(Board(0x0A000005, 0x0100, "rack-c-05"), start_);
    relay_.Heard(Board(0x0A000005, 0x0100, "rack-c-05-spare"), start_ + seconds{30});
    ASSERT_EQ(published_.size(), 2u);
    EXPECT_EQ(published_[1].topic, published_[0].topic);
    const broker::BoardMessage renamed = Read(published_[1]);
    EXPECT_STREQ(renamed.record.ident, "rack-c-05-spare");
    EXPECT_EQ(renamed.firstHeard, start_);

    relay_.Heard(Board(0x0A000005, 0x0100, "bad name;"), start_ + seconds{60});
    relay_.Heard(Board(0x0A000005, 0x0100, "bad name;"), start_ + seconds{200});
    EXPECT_EQ(published_.size(), 2u);
    relay_.Heard(Board(0x0A000005, 0x0100, "rack-c-06"), start_ + seconds{210});
    ASSERT_EQ(published_.size(), 3u);
    EXPECT_STREQ(Read(published_[2]).record.ident, "rack-c-06");
}

TEST_F(Relay, ConnectedRepublishesTheBoardsWithinTheirExpiryWithWhatIsLeftOfIt) {
    relay_.Heard(Board(0x0A000001, 0x0100), start_);
    relay_.Heard(Board(0x0A000002, 0x0200), start_ + seconds{60});
    relay_.Heard(Board(0x0A000003, 0x0300, "bad name;"), start_ + seconds{60});
    published_.clear();

    relay_.Connected(start_ + seconds{280});
    ASSERT_EQ(published_.size(), 2u);
    std::sort(published_.begin(), published_.end(), [](const auto& a, const auto& b) { return a.topic < b.topic; });
    EXPECT_EQ(published_[0].topic, "tarnlight/lab1/02-00-00-00-00-01");
    EXPECT_EQ(published_[0].expiry, 20u);
    EXPECT_EQ(published_[1].expiry, 80u);

    published_.clear();
    relay_.Connected(start_ + seconds{300});  // the first has expired by now
    ASSERT_EQ(published_.size(), 1u);
    EXPECT_EQ(published_[0].topic, "tarnlight/lab1/02-00-00-00-00-02");
}

}  // namespace

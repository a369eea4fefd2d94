// A board's message: what a relay writes reads back as the same board, and each hostile payload
// or topic is refused with a reason, never repaired.

#include "broker/board_message.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace {

using namespace std::chrono;

// The address is a number with its first part in the high byte: 0xC0A80A07 is 192.168.10.7. Each
// MAC word holds two bytes, the earlier one in its low half, so 0x1A02, 0x3C2B, 0x5E4D reads
// 02-1A-2B-3C-4D-5E.
discovery::DeviceRecord Record(std::uint32_t address, std::uint16_t mac0, const char* ident) {
    discovery::DeviceRecord record{};
    record.ipAddress = address;
    record.macAddress[0] = mac0;
    record.macAddress[1] = 0x3C2B;
    record.macAddress[2] = 0x5E4D;
    // The record starts zeroed and each copy stops one byte short of its field, so the text stays
    // terminated even when it is cut.
    std::strncpy(record.ident, ident, sizeof record.ident - 1);
    // Quotes and a backslash must be escaped in JSON, and the device name below holds two-byte
    // UTF-8 letters, so the round trip covers both.
    std::strncpy(record.deviceInfo, "ARM64 \"rev\" \\ 2", sizeof record.deviceInfo - 1);
    std::strncpy(record.deviceName, "Board \xC3\xA9t\xC3\xA9", sizeof record.deviceName - 1);
    return record;
}

broker::BoardMessage Message() {
    // 04:29:30 UTC on 17 December 2026; the board is last heard five minutes later, at 04:34:30.
    // These are the times in kGood too.
    const discovery::HeardTime first = sys_days{2026y / December / 17} + hours{4} + minutes{29} + seconds{30};
    return {"lab1", Record(0xC0A80A07, 0x1A02, "board-7.lab"), first, first + minutes{5}};
}

// A well-formed payload for tarnlight/lab1/02-1A-2B-3C-4D-5E, which the cases change.
const std::string kTopic = "tarnlight/lab1/02-1A-2B-3C-4D-5E";
// The cases below cut and swap exact pieces of this text, so a change here, even in spacing or key
// order, must be followed in their search strings. The MAC has colons here but dashes in the
// topic.
const std::string kGood =
    R"({"address":"192.168.10.7","mac":"02:1A:2B:3C:4D:5E","hostName":"board-7","info":"ARM64",)"
    R"("deviceName":"Board","firstHeard":"2026-12-17T04:29:30Z","lastHeard":"2026-12-17T04:34:30Z","site":"lab1"})";

// Changes the first occurrence only. A piece that is not found fails the test by name, so a case
// cannot quietly run on the unchanged payload.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(BoardMessage, WhatARelayWritesReadsBackAsTheSameBoard) {
    const broker::BoardMessage sent = Message();
    const std::string topic = broker::BoardTopic(sent.site, sent.record);
    EXPECT_EQ(topic, "tarnlight/lab1/02-1A-2B-3C-4D-5E");
    std::string why;
    const std::optional<broker::BoardMessage> read =
        broker::DecodeBoardMessage(topic, broker::EncodeBoardMessage(sent), why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->site, "lab1");
    EXPECT_EQ(read->record.ipAddress, sent.record.ipAddress);
    EXPECT_EQ(std::memcmp(read->record.macAddress, sent.record.macAddress, sizeof sent.record.macAddress), 0);
    EXPECT_STREQ(read->record.ident, sent.record.ident);
    EXPECT_STREQ(read->record.deviceInfo, sent.record.deviceInfo);
    EXPECT_STREQ(read->record.deviceName, sent.record.deviceName);
    EXPECT_EQ(read->firstHeard, sent.firstHeard);
    EXPECT_EQ(read->lastHeard, sent.lastHeard);

    // The unchanged payload has to be accepted; otherwise the refusals in the hostile cases would
    // prove nothing about the one thing each of them alters.
    std::string goodWhy;
    EXPECT_TRUE(broker::DecodeBoardMessage(kTopic, kGood, goodWhy)) << goodWhy;
}

TEST(BoardMessage, ABoardWithoutMacIsKnownByItsAddress) {
    broker::BoardMessage sent = Message();
    // With an all-zero MAC the topic's last level becomes the IP address. The same payload under a
    // topic that spells out the zero MAC must be refused, so such a board has one topic only.
    std::memset(sent.record.macAddress, 0, sizeof sent.record.macAddress);
    const std::string topic = broker::BoardTopic(sent.site, sent.record);
    EXPECT_EQ(topic, "tarnlight/lab1/192.168.10.7");
    std::string why;
    EXPECT_TRUE(broker::DecodeBoardMessage(topic, broker::EncodeBoardMessage(sent), why)) << why;
    EXPECT_FALSE(broker::DecodeBoardMessage("tarnlight/lab1/00-00-00-00-00-00", broker::EncodeBoardMessage(sent), why));
}

TEST(BoardMessage, SiteNames) {
    // The last name has 32 characters, the longest length accepted here; the list below refuses
    // the same pattern with 33.
    for (const char* name : {"lab1", "Floor-2.east_wing", "a", "abcdefghijklmnopqrstuvwxyz012345"})
        EXPECT_TRUE(broker::IsSiteName(name)) << name;
    // The literal with the two-byte letter is split because a "b" directly after \xA4 would be
    // read as another hex digit of the escape.
    for (const char* name : {"", "lab 1", "lab/1", "lab+", "lab#", "l\xC3\xA4"
                             "b", "abcdefghijklmnopqrstuvwxyz0123456"})
        EXPECT_FALSE(broker::IsSiteName(name)) << name;
}

// One refused input; what names the case in the failure output.
struct Hostile {
    const char* what;
    std::string topic;
    std::string payload;
};

TEST(BoardMessage, RefusesHostilePayloadsAndTopicsWithAReason) {
    // 2000 opening and 2000 closing brackets balance, so the value is well-formed JSON and its
    // depth, not its syntax, is what stands out.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    const Hostile cases[] = {
        {"not JSON", kTopic, "board"},
        {"empty", kTopic, ""},
        {"an array", kTopic, "[" + kGood + "]"},
        {"a text", kTopic, R"("board")"},
        {"trailing data", kTopic, kGood + "{}"},
        {"missing key", kTopic, Replace(kGood, R"(,"info":"ARM64")", "")},
        {"extra key", kTopic, Replace(kGood, R"("site":"lab1")", R"("site":"lab1","admin":"yes")")},
        {"repeated key", kTopic, Replace(kGood, R"("site":"lab1")", R"("site":"lab1","site":"lab1")")},
        {"key renamed", kTopic, Replace(kGood, R"("hostName")", R"("hostname")")},
        {"number for a text", kTopic, Replace(kGood, R"("info":"ARM64")", R"("info":64)")},
        {"number for the address", kTopic, Replace(kGood, R"("192.168.10.7")", "3232238087")},
        {"null", kTopic, Replace(kGood, R"("info":"ARM64")", R"("info":null)")},
        {"nested object", kTopic, Replace(kGood, R"("info":"ARM64")", R"("info":{"a":"b"})")},
        {"deep nesting", kTopic, Replace(kGood, R"("ARM64")", deep)},
        {"oversized", kTopic, Replace(kGood, R"("ARM64")", "\"" + std::string(5000, 'x') + "\"")},
        {"field too long", kTopic, Replace(kGood, R"("ARM64")", "\"" + std::string(64, 'x') + "\"")},
        {"zero byte in a field", kTopic, Replace(kGood, R"("ARM64")", R"("ARM\u000064")")},
        {"invalid UTF-8", kTopic, Replace(kGood, "ARM64", "ARM\xC3\x28")},
        {"overlong UTF-8", kTopic, Replace(kGood, "ARM64", "ARM\xC0\xAF")},
        {"host name with a space", kTopic, Replace(kGood, "board-7", "board 7")},
        {"host name with a semicolon", kTopic, Replace(kGood, "board-7", "b;rm -rf")},
        {"empty host name", kTopic, Replace(kGood, "board-7", "")},
        {"host name ending in a hyphen", kTopic, Replace(kGood, "board-7", "board-")},
        {"address 0.0.0.0", "tarnlight/lab1/02-1A-2B-3C-4D-5E", Replace(kGood, "192.168.10.7", "0.0.0.0")},
        {"broadcast address", kTopic, Replace(kGood, "192.168.10.7", "255.255.255.255")},
        {"multicast address", kTopic, Replace(kGood, "192.168.10.7", "224.0.0.251")},
        {"multicast address, top", kTopic, Replace(kGood, "192.168.10.7", "239.255.255.250")},
        {"address out of range", kTopic, Replace(kGood, "192.168.10.7", "192.168.10.256")},
        {"address with leading zero", kTopic, Replace(kGood, "192.168.10.7", "192.168.10.07")},
        {"address with three parts", kTopic, Replace(kGood, "192.168.10.7", "192.168.10")},
        {"MAC in lower case", kTopic, Replace(kGood, "02:1A:2B", "02:1a:2b")},
        {"MAC with dashes", kTopic, Replace(kGood, "02:1A:2B:3C:4D:5E", "02-1A-2B-3C-4D-5E")},
        {"MAC not matching the topic", kTopic, Replace(kGood, "02:1A:2B:3C:4D:5E", "02:1A:2B:3C:4D:5F")},
        {"site not matching the topic", "tarnlight/lab2/02-1A-2B-3C-4D-5E", kGood},
        {"site not a site name", "tarnlight/lab 1/02-1A-2B-3C-4D-5E", Replace(kGood, R"("lab1")", R"("lab 1")")},
        {"time not UTC", kTopic, Replace(kGood, "04:29:30Z", "04:29:30+01:00")},
        {"time not a date", kTopic, Replace(kGood, "2026-12-17T04:29", "2026-02-30T04:29")},
        {"time beyond what the clock holds", kTopic, Replace(kGood, "2026-12-17T04:34", "6125-12-17T04:34")},
        {"time as a number", kTopic, Replace(kGood, R"("2026-12-17T04:29:30Z")", "1797395370")},
        {"last heard before first", kTopic, Replace(kGood, "04:34:30Z", "04:29:29Z")},
        {"another prefix", "other/lab1/02-1A-2B-3C-4D-5E", kGood},
        {"topic too short", "tarnlight/lab1", kGood},
        {"topic too deep", "tarnlight/lab1/02-1A-2B-3C-4D-5E/x", kGood},
        {"empty key", "tarnlight/lab1/", kGood},
    };
    for (const Hostile& c : cases) {
        // Fresh for each case, so a reason left by the previous one cannot pass for this one's.
        // The checks do not stop the loop, and one run reports every case that fails.
        std::string why;
        EXPECT_FALSE(broker::DecodeBoardMessage(c.topic, c.payload, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

}  // namespace

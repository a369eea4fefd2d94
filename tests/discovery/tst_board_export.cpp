// A board as text for other programs: its JSON object (shared with tarnlight-listen --json),
// the list saved as CSV (RFC 4180) or as a JSON array, and times in UTC.

#include "discovery/board_export.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstring>
#include <string>

namespace {

using namespace std::chrono;

// Only the first two MAC octets are set, so every board here shows the MAC 02:1A:00:00:00:00.
discovery::DeviceRecord Record(std::uint32_t address, const char* ident, const char* info, const char* name) {
    discovery::DeviceRecord r;
    // strncpy below copies at most one byte less than the field and adds no terminator when the
    // text is cut; the zeros set here supply it.
    std::memset(&r, 0, sizeof r);
    r.ipAddress = address;
    r.macAddress[0] = 0x1A02;
    std::strncpy(r.ident, ident, sizeof r.ident - 1);
    std::strncpy(r.deviceInfo, info, sizeof r.deviceInfo - 1);
    std::strncpy(r.deviceName, name, sizeof r.deviceName - 1);
    return r;
}

// sys_days counts from 1970 in UTC, so no time zone of the machine running the test enters the
// expected texts.
discovery::HeardTime Utc(year_month_day day, seconds time) { return sys_days{day} + time; }

// The time is rounded down to the second. One millisecond before 1970 is therefore 23:59:59 of the
// day before; cutting toward zero would give 1970-01-01T00:00:00Z.
TEST(BoardExport, TimesAreUtcToTheSecond) {
    struct TimeCase {
        const char* name;
        discovery::HeardTime time;
        const char* text;
    };
    const TimeCase cases[] = {
        {"epoch", discovery::HeardTime{}, "1970-01-01T00:00:00Z"},
        {"fraction_dropped", Utc(2026y / 12 / 17, 4h + 29min + 30s) + 999ms, "2026-12-17T04:29:30Z"},
        {"leap_day_last_second", Utc(2024y / 2 / 29, 23h + 59min + 59s), "2024-02-29T23:59:59Z"},
        // Before 1970 the fraction still counts down, not toward zero.
        {"before_epoch", discovery::HeardTime{} - 1ms, "1969-12-31T23:59:59Z"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(discovery::UtcTimeText(c.time), c.text);
    }
}

// The whole text is compared, so the order of the keys and the absence of blanks are fixed as
// well. Without times the two time keys are left out, not written empty. The quote and the line
// break inside the values must come out escaped.
TEST(BoardExport, BoardJsonHasTheListingKeysAndTimesWhenGiven) {
    const auto board = Record(0xC0A80A07, "q\"uote", "ARM64", "Board\none");
    EXPECT_EQ(discovery::BoardJson(board),
              "{\"address\":\"192.168.10.7\",\"mac\":\"02:1A:00:00:00:00\",\"hostName\":\"q\\\"uote\","
              "\"info\":\"ARM64\",\"deviceName\":\"Board\\none\"}");
    const discovery::BoardTimes times{Utc(2026y / 12 / 17, 4h), Utc(2026y / 12 / 17, 5h)};
    EXPECT_EQ(discovery::BoardJson(board, times),
              "{\"address\":\"192.168.10.7\",\"mac\":\"02:1A:00:00:00:00\",\"hostName\":\"q\\\"uote\","
              "\"info\":\"ARM64\",\"deviceName\":\"Board\\none\","
              "\"firstHeard\":\"2026-12-17T04:00:00Z\",\"lastHeard\":\"2026-12-17T05:00:00Z\"}");
}

TEST(BoardExport, CsvQuotesOnlyTheFieldsThatNeedIt) {
    const auto plain = Record(0x0A000001, "dev1", "ARM64", "Board one");
    const auto awkward = Record(0x0A000002, "a,b", "say \"hi\"", "line\r\nbreak");
    const auto bytes = Record(0x0A000003, "tab\there", "b\xC3\xBCro", "\xFF");  // not UTF-8: U+FFFD
    const discovery::BoardTimes times{Utc(2026y / 12 / 17, 4h), Utc(2026y / 12 / 17, 4h + 1s)};
    // Controls are written as the window shows them, so no cell breaks a line.
    EXPECT_EQ(discovery::BoardsCsv({{&plain, times}, {&awkward, times}, {&bytes, times}}),
              "address,mac,hostName,info,deviceName,firstHeard,lastHeard\r\n"
              "10.0.0.1,02:1A:00:00:00:00,dev1,ARM64,Board one,2026-12-17T04:00:00Z,2026-12-17T04:00:01Z\r\n"
              "10.0.0.2,02:1A:00:00:00:00,\"a,b\",\"say \"\"hi\"\"\",line\\u000D\\u000Abreak,"
              "2026-12-17T04:00:00Z,2026-12-17T04:00:01Z\r\n"
              "10.0.0.3,02:1A:00:00:00:00,tab\\u0009here,b\xC3\xBCro,\xEF\xBF\xBD,"
              "2026-12-17T04:00:00Z,2026-12-17T04:00:01Z\r\n");
    EXPECT_EQ(discovery::BoardsCsv({}), "address,mac,hostName,info,deviceName,firstHeard,lastHeard\r\n");
}

// A cell a spreadsheet would take for a formula is written to read as text: quoted, behind an
// apostrophe. Hidden characters are escaped as the window shows them; the JSON keeps both exact.
struct CsvCellCase {
    const char* name;
    const char* announced;
    const char* cell;
};

const CsvCellCase kCsvCells[] = {
    {"equals_formula", "=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
    {"plus", "+1+2", "\"'+1+2\""},
    {"minus", "-2+3", "\"'-2+3\""},
    {"at", "@SUM(A1)", "\"'@SUM(A1)\""},
    {"formula_with_comma", "=1,2", "\"'=1,2\""},
    // A tab or carriage return first is escaped, so nothing can stand before a formula.
    {"tab_first", "\t=1", "\\u0009=1"},
    {"return_first", "\r=1", "\\u000D=1"},
    {"equals_later", "a=b", "a=b"},
    {"right_to_left_override", "\u202E1ved", "\\u202E1ved"},
    {"zero_width_space", "de\u200Bv1", "de\\u200Bv1"},
};

TEST(BoardExport, CsvCellsReadAsTextAsTheWindowShowsThem) {
    const discovery::BoardTimes times{Utc(2026y / 1 / 2, 3h), Utc(2026y / 1 / 2, 4h)};
    for (const CsvCellCase& c : kCsvCells) {
        SCOPED_TRACE(c.name);
        const auto board = Record(0x0A000001, c.announced, c.announced, c.announced);
        const std::string cell = c.cell;
        EXPECT_EQ(discovery::BoardsCsv({{&board, times}}),
                  "address,mac,hostName,info,deviceName,firstHeard,lastHeard\r\n"
                  "10.0.0.1,02:1A:00:00:00:00," + cell + ',' + cell + ',' + cell +
                      ",2026-01-02T03:00:00Z,2026-01-02T04:00:00Z\r\n");
        const QJsonObject json =
            QJsonDocument::fromJson(QByteArray::fromStdString(discovery::BoardJson(board))).object();
        EXPECT_EQ(json["hostName"].toString().toStdString(), c.announced);
    }
    // The site column is a cell like the others.
    const auto here = Record(0x0A000001, "here", "", "");
    EXPECT_NE(discovery::BoardsCsv({{&here, times, "=lab"}}).find(",\"'=lab\"\r\n"), std::string::npos);
}

TEST(BoardExport, JsonArrayReadsBackAsTheBoards) {
    EXPECT_EQ(discovery::BoardsJson({}), "[]\n");
    const auto first = Record(0x0A000001, "dev1", "ARM64", "");
    // A backslash and a control character: JSON allows neither to stand unescaped as itself in a
    // string.
    const auto second = Record(0x0A000002, "\\back", "", "\x01");
    const discovery::BoardTimes times{Utc(2026y / 1 / 2, 3h), Utc(2026y / 1 / 2, 4h)};
    const std::string json = discovery::BoardsJson({{&first, times}, {&second, times}});
    // Each board is the same object BoardJson writes, on a line of its own, with the comma at the
    // line's end.
    EXPECT_EQ(json, "[\n" + discovery::BoardJson(first, times) + ",\n" + discovery::BoardJson(second, times) + "\n]\n");
    QJsonParseError error;
    // Qt's parser reads the text independently of the code that wrote it, so a wrong escape shows
    // as a parse error or a changed value.
    const QJsonArray boards = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    ASSERT_EQ(boards.size(), 2);
    EXPECT_EQ(boards[1].toObject()["hostName"].toString(), "\\back");
    EXPECT_EQ(boards[1].toObject()["deviceName"].toString(), "\x01");
    EXPECT_EQ(boards[0].toObject()["lastHeard"].toString(), "2026-01-02T04:00:00Z");
    // QJsonObject keeps its keys sorted, so this checks which keys there are, not the order they
    // were written in.
    EXPECT_EQ(boards[0].toObject().keys().join(' '), "address deviceName firstHeard hostName info lastHeard mac");
}

// A board of another network names its site: a last JSON key on its own object, a last CSV
// column once any board has one.
TEST(BoardExport, BoardsOfOtherSitesNameTheirSite) {
    const auto here = Record(0x0A000001, "here", "", "");
    const auto there = Record(0x0A000002, "there", "", "");
    const discovery::BoardTimes times{Utc(2026y / 1 / 2, 3h), Utc(2026y / 1 / 2, 4h)};
    // The first board leaves the site out, which makes it a board of this network; the comma in
    // the other's site forces quotes in the CSV.
    const std::vector<discovery::ExportedBoard> boards{{&here, times}, {&there, times, "lab,2"}};
    const QJsonArray json = QJsonDocument::fromJson(QByteArray::fromStdString(discovery::BoardsJson(boards))).array();
    ASSERT_EQ(json.size(), 2);
    // The key must be absent, not present with an empty text.
    EXPECT_FALSE(json[0].toObject().contains("site"));
    EXPECT_EQ(json[1].toObject()["site"].toString(), "lab,2");
    // One board with a site gives every row the column: the row of "here" ends in a comma with
    // nothing after it, so all rows have eight fields.
    EXPECT_EQ(discovery::BoardsCsv(boards),
              "address,mac,hostName,info,deviceName,firstHeard,lastHeard,site\r\n"
              "10.0.0.1,02:1A:00:00:00:00,here,,,2026-01-02T03:00:00Z,2026-01-02T04:00:00Z,\r\n"
              "10.0.0.2,02:1A:00:00:00:00,there,,,2026-01-02T03:00:00Z,2026-01-02T04:00:00Z,\"lab,2\"\r\n");
}

// The user's notes follow, once any board has some: CSV cells safe in a spreadsheet, JSON
// with the tags as an array; a board without notes has no such keys.
TEST(BoardExport, NotesTagsAndLoginFollowOnceAnyBoardHasThem) {
    const auto plain = Record(0x0A000001, "plain", "", "");
    const auto noted = Record(0x0A000002, "noted", "", "");
    const auto there = Record(0x0A000003, "there", "", "");
    const discovery::BoardTimes times{Utc(2026y / 1 / 2, 3h), Utc(2026y / 1 / 2, 4h)};
    const std::vector<discovery::ExportedBoard> boards{
        {&plain, times},
        {&noted, times, "", {"=HYPERLINK(\"x\"), PSU", "lab2, flaky", "root"}},
        {&there, times, "lab", {"", "+1", ""}}};
    EXPECT_EQ(discovery::BoardsCsv(boards),
              "address,mac,hostName,info,deviceName,firstHeard,lastHeard,site,note,tags,login\r\n"
              "10.0.0.1,02:1A:00:00:00:00,plain,,,2026-01-02T03:00:00Z,2026-01-02T04:00:00Z,,,,\r\n"
              "10.0.0.2,02:1A:00:00:00:00,noted,,,2026-01-02T03:00:00Z,2026-01-02T04:00:00Z,,"
              "\"'=HYPERLINK(\"\"x\"\"), PSU\",\"lab2, flaky\",root\r\n"
              "10.0.0.3,02:1A:00:00:00:00,there,,,2026-01-02T03:00:00Z,2026-01-02T04:00:00Z,lab,,\"'+1\",\r\n");
    QJsonParseError error;
    const QJsonArray json = QJsonDocument::fromJson(QByteArray::fromStdString(discovery::BoardsJson(boards)), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    ASSERT_EQ(json.size(), 3);
    EXPECT_FALSE(json[0].toObject().contains("note"));
    const QJsonObject noted1 = json[1].toObject();
    EXPECT_EQ(noted1["note"].toString(), "=HYPERLINK(\"x\"), PSU");
    EXPECT_EQ(noted1["tags"].toArray(), (QJsonArray{"lab2", "flaky"}));
    EXPECT_EQ(noted1["login"].toString(), "root");
    EXPECT_EQ(json[2].toObject()["site"].toString(), "lab");
    EXPECT_EQ(json[2].toObject()["tags"].toArray(), (QJsonArray{"+1"}));
}

}  // namespace

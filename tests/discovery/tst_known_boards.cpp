// The known-boards file's text: odd records and notes come back as they were, a file without
// notes stays of the first version, damage is reported with its line and never yields part of
// a list, and the number of boards is bounded.

#include "discovery/known_boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

using namespace discovery;
using std::chrono::seconds;

namespace {

// Negative seconds are allowed and mean a time before 1970, which the odd boards below use.
HeardTime At(long long secondsSince1970) { return HeardTime(seconds(secondsSince1970)); }

// The field is zeroed first, so a short text leaves no stray bytes behind it. Text beyond 63 bytes
// is cut without a report, so an overlong field has to be tested through raw file text, as
// LineWith does.
void SetText(char (&field)[64], const std::string& text) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

// The defaults match kGoodLine: Board(0xC0A8000A, "dev1") is that line as a record, with 192 in
// the highest address byte. Change one and the other must follow.
KnownBoard Board(std::uint32_t address, const std::string& host, const std::string& name = "Board",
                 const std::string& info = "ARM64", HeardTime first = At(1797481770),
                 HeardTime last = At(1797481830)) {
    KnownBoard board{};
    board.record.ipAddress = address;
    // Each 16-bit word holds two address bytes, the earlier one in the low half: 0x1A02 is 02 then
    // 1A.
    board.record.macAddress[0] = 0x1A02;  // 02:1A:2B:3C:4D:5E
    board.record.macAddress[1] = 0x3C2B;
    board.record.macAddress[2] = 0x5E4D;
    SetText(board.record.ident, host);
    SetText(board.record.deviceName, name);
    SetText(board.record.deviceInfo, info);
    board.firstHeard = first;
    board.lastHeard = last;
    return board;
}

// Both ends are included, so Bytes(1, 63) gives 63 bytes, exactly a full field. The counter is an
// int so that a range ending at 255 can finish; a byte-sized one would wrap round to 0.
std::string Bytes(int from, int to) {
    std::string text;
    for (int byte = from; byte <= to; ++byte) text += static_cast<char>(byte);
    return text;
}

// EXPECT rather than ASSERT, so one run shows all the fields that differ. Texts are compared up to
// their terminator; bytes after it do not count.
void ExpectSameBoard(const KnownBoard& got, const KnownBoard& want) {
    EXPECT_EQ(got.record.ipAddress, want.record.ipAddress);
    EXPECT_EQ(std::memcmp(got.record.macAddress, want.record.macAddress, sizeof want.record.macAddress), 0);
    EXPECT_EQ(std::string(got.record.ident), std::string(want.record.ident));
    EXPECT_EQ(std::string(got.record.deviceName), std::string(want.record.deviceName));
    EXPECT_EQ(std::string(got.record.deviceInfo), std::string(want.record.deviceInfo));
    EXPECT_EQ(got.firstHeard, want.firstHeard);
    EXPECT_EQ(got.lastHeard, want.lastHeard);
}

// The name becomes part of the test's name, so it must be unique and made of characters GoogleTest
// accepts there.
struct OddBoard {
    const char* name;
    KnownBoard board;
};

// Works on its own copy of the board. The words are low byte first, so c = 0x5F4D ends the address
// in 4D:5F.
KnownBoard WithMac(KnownBoard board, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    board.record.macAddress[0] = a;
    board.record.macAddress[1] = b;
    board.record.macAddress[2] = c;
    return board;
}

// EveryByteSomewhere and HighBytes together hold all byte values from 1 to 255; zero is left out
// because it ends a text. The far time, 7258118400, does not fit in 32 bits, so a narrowed time
// would show.
const std::vector<OddBoard> kOddBoards = {
    {"Plain", Board(0xC0A8000A, "dev1")},
    {"EveryByteSomewhere", Board(0x0A000001, Bytes(1, 63), Bytes(64, 126), Bytes(127, 189))},
    {"HighBytes", Board(0x0A000002, Bytes(190, 252), Bytes(253, 255) + "\xC3\xA9t\xC3\xA9", "\xFF")},
    {"SeparatorsAndLineEnds", Board(0x0A000003, "a\tb", "line\nbreak\r\n", "\t\n\r")},
    {"LooksEscaped", Board(0x0A000004, "\\x41\\\\", "\\", "trailing\\")},
    {"EmptyTexts", Board(0x0A000005, "", "", "")},
    {"LongestTexts", Board(0x0A000006, std::string(63, 'h'), std::string(63, '\\'), std::string(63, '\x01'))},
    {"LowestAddressAndMac", WithMac(Board(0, "zero"), 0, 0, 0)},
    {"HighestAddressAndMac", WithMac(Board(0xFFFFFFFF, "ones"), 0xFFFF, 0xFFFF, 0xFFFF)},
    {"TimesAtTheEpochAndFarAhead", Board(0x0A000007, "t", "n", "i", At(0), At(7258118400))},
    {"TimeBeforeTheEpoch", Board(0x0A000008, "t", "n", "i", At(-86400), At(-1))},
};

class OddBoardTest : public testing::TestWithParam<OddBoard> {};

// Each odd board among plain ones comes back whole, and the text stays one line per board
// of printable ASCII, whatever bytes the board's texts hold.
TEST_P(OddBoardTest, ComesBackAsItWas) {
    // The neighbours show whether an odd text spills over: a raw tab or line end inside it would
    // upset the splitting of fields or lines.
    const std::vector<KnownBoard> boards = {Board(0x01020304, "before"), GetParam().board,
                                            Board(0x01020305, "after")};
    const std::string text = FormatKnownBoards(boards);

    const KnownBoardsText parsed = ParseKnownBoards(text);
    // The damage text is read only when the assertion fails, which is exactly when there is one.
    ASSERT_FALSE(parsed.damage) << *parsed.damage << "\n" << text;
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(parsed.boards.size(), boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i) ExpectSameBoard(parsed.boards[i], boards[i]);

    // Four line ends: the heading and three boards.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    // Seven fields need six tabs on each of the three board lines, and the heading has none.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 3 * 6) << text;
    // Bytes from 0x80 up fail whether char is signed or not: as negative values they miss the
    // lower limit, otherwise the upper one.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
        return c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F);
    })) << text;
}

INSTANTIATE_TEST_SUITE_P(KnownBoards, OddBoardTest, testing::ValuesIn(kOddBoards),
                         [](const auto& row) { return std::string(row.param.name); });

const std::string kHeading = "tarnlight known boards 1\n";
const std::string kGoodLine = "192.168.0.10\t02:1A:2B:3C:4D:5E\t1797481770\t1797481830\tdev1\tBoard\tARM64\n";
const std::string kNotesHeading = "tarnlight known boards 2\n";
const std::string kGoodNotes = "notes\t02:1A:2B:3C:4D:5E\tPSU swapped\tlab2, flaky\troot\n";

struct OddNotes {
    const char* name;
    BoardNotes notes;
};

const std::vector<OddNotes> kOddNotes = {
    {"Plain", {"PSU swapped", "lab2, flaky", "root"}},
    {"NoteOnly", {"spare", "", ""}},
    {"LoginOnly", {"", "", "service"}},
    {"SeparatorsLineEndsAndEscapes", {"a\tb\nc\r\\x41\\", "t\t1, t2", "x\\"}},
    {"Utf8AndHighBytes", {"Pr\xC3\xBC" "fstand S\xC3\xBC" "d \xE2\x80\xAE", "\xFF", ""}},
    {"Longest", {std::string(kMaxNoteLength, 'n'), std::string(kMaxTagsLength, '\\'), std::string(kMaxLoginLength, 'l')}},
};

class OddNotesTest : public testing::TestWithParam<OddNotes> {};

// The notes of a MAC come back whole beside the boards, in a file of the second version, one
// line each of printable ASCII.
TEST_P(OddNotesTest, ComeBackAsTheyWere) {
    const std::vector<KnownBoard> boards = {Board(0x01020304, "before")};
    const NotesByMac notes = {{"02:1A:2B:3C:4D:5E", GetParam().notes}, {"FF:00:00:00:00:01", {"other", "", ""}}};
    const std::string text = FormatKnownBoards(boards, notes);

    EXPECT_EQ(text.substr(0, kNotesHeading.size()), kNotesHeading);
    const KnownBoardsText parsed = ParseKnownBoards(text);
    ASSERT_FALSE(parsed.damage) << *parsed.damage << "\n" << text;
    ASSERT_EQ(parsed.boards.size(), 1u);
    ExpectSameBoard(parsed.boards[0], boards[0]);
    EXPECT_EQ(parsed.notes, notes);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
        return c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F);
    })) << text;
}

INSTANTIATE_TEST_SUITE_P(KnownBoards, OddNotesTest, testing::ValuesIn(kOddNotes),
                         [](const auto& row) { return std::string(row.param.name); });

// Without notes the file is one that a program reading only the first version reads.
TEST(KnownBoardsText, WithoutNotesStaysOfTheFirstVersion) {
    const std::vector<KnownBoard> boards = {Board(0xC0A8000A, "dev1")};
    EXPECT_EQ(FormatKnownBoards(boards), kHeading + kGoodLine);
    EXPECT_EQ(FormatKnownBoards(boards, {{"02:1A:2B:3C:4D:5E", {}}}), kHeading + kGoodLine)
        << "empty notes are not kept";
}

// A file the first version wrote reads as it did then, hand-edited line ends and all.
TEST(KnownBoardsText, FirstVersionFileReads) {
    // The second board has lower-case hex, raw UTF-8, an empty last field and a CR before the line
    // end. An escape takes exactly two hex digits: \x092 is a tab followed by the digit 2, and the
    // doubled backslash before the x is one plain backslash.
    const KnownBoardsText parsed = ParseKnownBoards(
        kHeading + kGoodLine +
        "10.0.0.1\t02:1a:2b:3c:4d:5f\t5\t6\tdev\\x092\\\\x\tR\xC3\xA4" "ck \\x7F\t\r\n");
    ASSERT_FALSE(parsed.damage) << *parsed.damage;
    ASSERT_EQ(parsed.boards.size(), 2u);
    ExpectSameBoard(parsed.boards[0], Board(0xC0A8000A, "dev1"));
    // The literal is split after \xA4 because C++ would otherwise read the c of "ck" as another
    // hex digit.
    ExpectSameBoard(parsed.boards[1], WithMac(Board(0x0A000001, "dev\t2\\x", "R\xC3\xA4" "ck \x7F", "", At(5), At(6)),
                                              0x1A02, 0x3C2B, 0x5F4D));
    // No boards at all is a file too.
    const KnownBoardsText empty = ParseKnownBoards(kHeading);
    // A heading alone is a valid empty list, unlike a file of no bytes, which kDamages expects to
    // be reported.
    EXPECT_FALSE(empty.damage);
    EXPECT_TRUE(empty.boards.empty());
}

// The text is a whole file, heading included where the case needs one, and the report is the exact
// message expected.
struct Damage {
    const char* name;
    std::string text;
    std::string report;
};

// Field counts from 0 to 6. The value goes in raw, without escaping, so "i\tj" in field 6 makes
// eight fields.
std::string LineWith(int field, const std::string& value) {
    std::vector<std::string> fields = {"192.168.0.10", "02:1A:2B:3C:4D:5E", "1797481770", "1797481830",
                                       "dev1", "Board", "ARM64"};
    fields[static_cast<std::size_t>(field)] = value;
    std::string line;
    // The tab is left out while the line is still empty, so field 0 must not be given an empty
    // value; later fields may be empty.
    for (const std::string& f : fields) line += (line.empty() ? "" : "\t") + f;
    return line + "\n";
}

// Each damage after a good board: the report names line 3, and no board is given.
const std::vector<Damage> kDamages = {
    {"Empty", "", "line 1: not a known-boards file"},
    {"OtherFile", "[dev1]\nUsernameHint=x\n", "line 1: not a known-boards file"},
    {"HeadingWithoutVersion", "tarnlight known boards \n", "line 1: not a known-boards file"},
    {"LaterVersion", "tarnlight known boards 3\n" + kGoodLine, "line 1: version 3 is not one this program reads"},
    // Notes are lines of the second version only.
    {"NotesInTheFirstVersion", kHeading + kGoodLine + kGoodNotes, "line 3: 7 fields expected, 5 found"},
    {"NotesFieldMissing", kNotesHeading + kGoodLine + "notes\t02:1A:2B:3C:4D:5E\tnote\ttags\n",
     "line 3: 5 fields of notes expected, 4 found"},
    {"NotesBadMac", kNotesHeading + kGoodLine + "notes\t02:1A:2B\tn\tt\tl\n", "line 3: bad MAC address of notes"},
    {"NotesNoMac", kNotesHeading + kGoodLine + "notes\t00:00:00:00:00:00\tn\tt\tl\n",
     "line 3: bad MAC address of notes"},
    {"NotesTwice", kNotesHeading + kGoodNotes + "notes\t02:1a:2b:3c:4d:5e\tn\tt\tl\n",
     "line 3: notes of 02:1A:2B:3C:4D:5E twice"},
    {"NoteTooLong", kNotesHeading + kGoodLine + "notes\t02:1A:2B:3C:4D:5E\t" + std::string(kMaxNoteLength + 1, 'n') + "\tt\tl\n",
     "line 3: bad note"},
    {"LoginEscapedZero", kNotesHeading + kGoodLine + "notes\t02:1A:2B:3C:4D:5E\tn\tt\tl\\x00\n", "line 3: bad login"},
    {"HeadingCutOff", "tarnlight known", "line 1: cut off, no line end"},
    {"LastLineCutOff", kHeading + kGoodLine + kGoodLine.substr(0, 40), "line 3: cut off, no line end"},
    {"BlankLine", kHeading + kGoodLine + "\n", "line 3: 7 fields expected, 1 found"},
    {"FieldMissing", kHeading + kGoodLine + "1.2.3.4\t02:1A:2B:3C:4D:5E\t1\t2\th\tn\n",
     "line 3: 7 fields expected, 6 found"},
    {"FieldTooMany", kHeading + kGoodLine + LineWith(6, "i\tj"), "line 3: 7 fields expected, 8 found"},
    {"AddressPartTooLarge", kHeading + kGoodLine + LineWith(0, "192.168.0.256"), "line 3: bad address"},
    {"AddressShort", kHeading + kGoodLine + LineWith(0, "192.168.0"), "line 3: bad address"},
    {"AddressLong", kHeading + kGoodLine + LineWith(0, "1.2.3.4.5"), "line 3: bad address"},
    {"AddressLeadingZero", kHeading + kGoodLine + LineWith(0, "192.168.0.010"), "line 3: bad address"},
    {"AddressSigned", kHeading + kGoodLine + LineWith(0, "192.168.+0.1"), "line 3: bad address"},
    {"MacShort", kHeading + kGoodLine + LineWith(1, "02:1A:2B:3C:4D"), "line 3: bad MAC address"},
    {"MacDashes", kHeading + kGoodLine + LineWith(1, "02-1A-2B-3C-4D-5E"), "line 3: bad MAC address"},
    {"MacNotHex", kHeading + kGoodLine + LineWith(1, "02:1A:2B:3C:4D:5G"), "line 3: bad MAC address"},
    {"TimeEmpty", kHeading + kGoodLine + LineWith(2, ""), "line 3: bad first-heard time"},
    {"TimeNotANumber", kHeading + kGoodLine + LineWith(3, "12s"), "line 3: bad last-heard time"},
    {"TimeTwoSigns", kHeading + kGoodLine + LineWith(3, "--5"), "line 3: bad last-heard time"},
    {"TimeBeyondTheClock", kHeading + kGoodLine + LineWith(3, "99999999999999999999"),
     "line 3: bad last-heard time"},
    {"EscapeUnknown", kHeading + kGoodLine + LineWith(4, "a\\qb"), "line 3: bad host name"},
    {"EscapeCutOff", kHeading + kGoodLine + LineWith(4, "ab\\x4"), "line 3: bad host name"},
    {"EscapedZeroByte", kHeading + kGoodLine + LineWith(5, "a\\x00b"), "line 3: bad device name"},
    {"LoneBackslash", kHeading + kGoodLine + LineWith(5, "a\\"), "line 3: bad device name"},
    {"TextTooLong", kHeading + kGoodLine + LineWith(6, std::string(64, 'i')), "line 3: bad info"},
    {"EscapedTextTooLong", kHeading + kGoodLine + LineWith(6, std::string(62, 'i') + "\\\\\\x41"),
     "line 3: bad info"},
    {"RawControlByte", kHeading + kGoodLine + LineWith(6, "a\x01"), "line 3: bad info"},
};

class DamageTest : public testing::TestWithParam<Damage> {};

TEST_P(DamageTest, IsReportedWithItsLineAndNoBoards) {
    const KnownBoardsText parsed = ParseKnownBoards(GetParam().text);
    ASSERT_TRUE(parsed.damage);
    // The whole message is compared, so its wording is fixed too. In EscapedTextTooLong, 62
    // letters, an escaped backslash and \x41 decode to 64 bytes, one more than a field holds
    // beside its terminator.
    EXPECT_EQ(*parsed.damage, GetParam().report);
    EXPECT_TRUE(parsed.boards.empty());
}

INSTANTIATE_TEST_SUITE_P(KnownBoards, DamageTest, testing::ValuesIn(kDamages),
                         [](const auto& row) { return std::string(row.param.name); });

// Past the bound, the boards heard last are kept, in the order given; a file with more boards
// than that is not one this program wrote.
TEST(KnownBoardsText, KeepsTheBoardsHeardLastUpToTheBound) {
    constexpr std::size_t kExtra = 10;
    // Must not be a multiple of 7, or the heard times below repeat and the cut falls among ties.
    // With a count of 10 the times would run 0, 7, 4, 1, 8, 5, 2, 9, 6, 3.
    constexpr std::size_t kCount = kMaxKnownBoards + kExtra;
    std::vector<KnownBoard> boards;
    for (std::size_t i = 0; i < kCount; ++i) {
        // Heard-last order scattered over the list: (i * 7) mod kCount visits every value once.
        const auto heard = static_cast<long long>((i * 7) % kCount);
        // The address is the board's index, so the addresses read back tell both which boards were
        // kept and in what order.
        boards.push_back(Board(static_cast<std::uint32_t>(i), std::to_string(i), "n", "i", At(0), At(heard)));
    }
    const std::string text = FormatKnownBoards(boards);

    const KnownBoardsText parsed = ParseKnownBoards(text);
    ASSERT_FALSE(parsed.damage) << *parsed.damage;
    std::vector<std::uint32_t> expected;
    // The heard times are 0 to kCount - 1, once each, so dropping those below kExtra leaves
    // exactly kMaxKnownBoards boards.
    for (const KnownBoard& board : boards)
        if (board.lastHeard >= At(kExtra)) expected.push_back(board.record.ipAddress);
    std::vector<std::uint32_t> kept;
    for (const KnownBoard& board : parsed.boards) kept.push_back(board.record.ipAddress);
    EXPECT_EQ(kept, expected);

    // The text is already at the bound and the added line is valid by itself, so only the count
    // can be reported.
    const KnownBoardsText tooMany = ParseKnownBoards(text + LineWith(4, "one more"));
    ASSERT_TRUE(tooMany.damage);
    EXPECT_EQ(*tooMany.damage, "line " + std::to_string(kMaxKnownBoards + 2) + ": more than " +
                                   std::to_string(kMaxKnownBoards) + " boards");
    EXPECT_TRUE(tooMany.boards.empty());
}

// The largest file the program can write (every board, every text full of escaped bytes)
// still fits under the size it reads, or the next run would refuse its own file.
TEST(KnownBoardsText, LargestFileFitsTheReadBound) {
    const std::string full(63, '\x01');
    const std::vector<KnownBoard> boards(
        kMaxKnownBoards, Board(0xFFFFFFFF, full, full, full, At(-9000000000), At(-9000000000)));
    // Raising the number of boards, the text length or the number of fields may need a larger
    // kMaxKnownBoardsFileSize as well.
    EXPECT_LE(FormatKnownBoards(boards).size(), kMaxKnownBoardsFileSize);
}

}  // namespace

// Reading the version block back from ELF files: real executables, and small hand-built ones
// with every field the reader must not trust.

#include "platform/elf_version_block.h"
#include "platform/error_codes.h"
#include "platform/posix/elf_version_note.h"
#include "platform/version_info.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using namespace platform;

// This test program's own block, read back through its own path.
TARNLIGHT_VERSION_BLOCK constinit const VersionNote<2> ownVersion = [] {
    // The signature is not set here, yet the test below reads 0xFEEF04BD back, so it comes from
    // the note's own defaults.
    VersionNote<2> note{};
    // The major number sits in the high half and the minor in the low half: 2 << 16 | 5 is
    // 0x00020005.
    note.fixed.fileVersionMS = 2 << 16 | 5;
    note.strings[0] = note.strings[1] = '\0';
    return note;
}();

namespace {

using Bytes = std::vector<std::uint8_t>;

// A minimal ELF file: header, the note section, the section name table, then the section
// headers (null, the note, the name table) at the very end.
struct ElfSpec {
    bool is64 = true;
    bool bigEndian = false;
    // Compared as a whole: the cases below drop its last letter or add one digit, and both must be
    // refused.
    std::string sectionName = ".note.tarnlight.version";
    // The explicit length keeps the closing zero, which a plain literal would lose. The note's
    // name size counts it, so it is 8 and not 7.
    std::string noteName = std::string("VERSION\0", 8);
    std::uint32_t noteType = 1;
    std::uint32_t signature = 0xFEEF04BD;
    std::uint32_t descExtra = 4;        // string bytes after the fixed part
    std::uint32_t sectionType = 7;      // SHT_NOTE
    bool precedingNote = false;         // another note before ours in the section
};

// Writes the low width bytes of v at offset at, so 0x10000 in four bytes becomes 00 01 00 00 when
// big and 00 00 01 00 otherwise. Higher bits of v are dropped. The width may be at most 8, as a
// longer shift of a 64-bit value is undefined.
void Put(Bytes& b, std::size_t at, std::size_t width, std::uint64_t v, bool big) {
    // Growing on demand lets a caller append by passing b.size() as the offset; bytes skipped over
    // become zero.
    if (b.size() < at + width) b.resize(at + width);
    for (std::size_t i = 0; i < width; ++i)
        b[big ? at + width - 1 - i : at + i] = std::uint8_t(v >> (8 * i));
}

// Lays out one note: three 4-byte words (name size, description size, type), then the name and the
// description, each padded with zeros to a multiple of four. The two sizes are the unpadded ones.
// "VERSION" without its zero is therefore padded to the same eight bytes as the real name, and
// only the size word, 7 against 8, tells them apart.
void AppendNote(Bytes& notes, const ElfSpec& s, const std::string& name, std::uint32_t type,
                const Bytes& desc) {
    const std::size_t at = notes.size();
    Put(notes, at, 4, name.size(), s.bigEndian);
    Put(notes, at + 4, 4, desc.size(), s.bigEndian);
    Put(notes, at + 8, 4, type, s.bigEndian);
    notes.insert(notes.end(), name.begin(), name.end());
    // Rounding the size of the whole buffer is enough, because each note starts at a multiple of
    // four.
    notes.resize((notes.size() + 3) & ~std::size_t(3));
    notes.insert(notes.end(), desc.begin(), desc.end());
    notes.resize((notes.size() + 3) & ~std::size_t(3));
}

// Works out all positions first, then fills the file in. With the defaults the description has 52
// + 4 bytes and the note 12 + 8 + 56 = 76, so the notes start at 64, the names at 140 and the
// section headers at 176, and the file is 176 + 3 * 64 = 368 bytes long.
Bytes BuildElf(const ElfSpec& s) {
    Bytes desc;
    // The third word, 0x00030008, is the one the tests expect back as fileVersionMS.
    const std::uint32_t fixed[13] = {s.signature, 0x10000, 3 << 16 | 8, 4 << 16 | 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::uint32_t word : fixed) Put(desc, desc.size(), 4, word, s.bigEndian);
    desc.resize(desc.size() + s.descExtra);

    Bytes notes;
    // The reader has to step over 12 + 4 + 20 = 36 bytes to get from this note to ours.
    if (s.precedingNote) AppendNote(notes, s, std::string("GNU\0", 4), 3, Bytes(20, 0xAB));
    AppendNote(notes, s, s.noteName, s.noteType, desc);

    // Offset 0 holds the empty name of the null section, so our name starts at 1. The zeros are
    // added as characters, since a "\0" literal would add nothing.
    const std::string names = std::string("\0", 1) + s.sectionName + '\0' + ".shstrtab" + '\0';
    const std::size_t headerSize = s.is64 ? 64 : 52, entrySize = s.is64 ? 64 : 40;
    const std::size_t notesAt = headerSize, namesAt = notesAt + notes.size();
    // Rounds up to a multiple of eight: 140 + 35 = 175 becomes 176.
    const std::size_t tableAt = (namesAt + names.size() + 7) & ~std::size_t(7);

    // The full size is needed now, because the copies below do not grow the buffer. The null
    // section header is simply left as these zeros.
    Bytes elf(tableAt + 3 * entrySize, 0);
    // The literal is split because E is a hex digit and would otherwise become part of the \x7f
    // escape.
    std::memcpy(elf.data(), "\x7f" "ELF", 4);
    elf[4] = s.is64 ? 2 : 1;
    elf[5] = s.bigEndian ? 2 : 1;
    elf[6] = 1;
    const bool big = s.bigEndian;
    const std::size_t w = s.is64 ? 8 : 4;
    Put(elf, s.is64 ? 0x28 : 0x20, w, tableAt, big);            // e_shoff
    const std::size_t tail = s.is64 ? 0x3A : 0x2E;
    Put(elf, tail, 2, entrySize, big);                            // e_shentsize
    Put(elf, tail + 2, 2, 3, big);                                // e_shnum
    Put(elf, tail + 4, 2, 2, big);                                // e_shstrndx
    std::copy(notes.begin(), notes.end(), elf.begin() + long(notesAt));
    std::copy(names.begin(), names.end(), elf.begin() + long(namesAt));

    // Fills in only the header fields set here; the others stay zero. The name is an offset into
    // the name table, not text. File offsets and sizes are w bytes wide, which is why their places
    // differ between the two classes.
    auto section = [&](int index, std::uint32_t name, std::uint32_t type, std::size_t offset, std::size_t size) {
        const std::size_t at = tableAt + std::size_t(index) * entrySize;
        Put(elf, at, 4, name, big);
        Put(elf, at + 4, 4, type, big);
        Put(elf, at + (s.is64 ? 0x18 : 0x10), w, offset, big);
        Put(elf, at + (s.is64 ? 0x20 : 0x14), w, size, big);
    };
    section(1, 1, s.sectionType, notesAt, notes.size());
    // The table's own name follows the leading zero, our name and its closing zero: 1 + 23 + 1 =
    // 25 by default.
    section(2, std::uint32_t(s.sectionName.size() + 2), 3, namesAt, names.size());
    return elf;
}

std::optional<std::uint32_t> VersionMS(const Bytes& file) {
    const auto info = FindVersionNote(file);
    if (!info) return std::nullopt;
    return info->fileVersionMS;
}

TEST(VersionInfo, ReadsTheBlockOfExecutablesByPath) {
    const auto own = ReadFixedFileInfo(ModuleFileName());
    ASSERT_TRUE(own.ok());
    EXPECT_EQ(own->fileVersionMS, 2u << 16 | 5);
    EXPECT_EQ(own->signature, 0xFEEF04BDu);

    const auto sample = ReadFixedFileInfo(VERSION_BLOCK_SAMPLE);
    ASSERT_TRUE(sample.ok());
    EXPECT_EQ(sample->fileVersionMS, 7u << 16 | 3);
    EXPECT_EQ(sample->fileVersionLS, 9u << 16 | 1);
}

// A script, an empty file, a directory and a missing path all give the same error as an executable
// without the block.
TEST(VersionInfo, FilesWithoutABlockGiveNothing) {
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    // The temporary stream is destroyed at the end of the statement, which writes the text out and
    // closes the file before the reader opens it.
    std::ofstream(base + "/script") << "#!/bin/sh\necho hello\n";
    std::ofstream(base + "/empty");
    const std::string cases[] = {
        "/bin/sh",  // a real ELF executable without the section
        base + "/script", base + "/empty", base, base + "/missing",
    };
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ReadFixedFileInfo(path).error(), errors::kNotFound);
    }
}

TEST(VersionInfo, BuiltFilesOfEachLayout) {
    const struct {
        const char* name;
        ElfSpec spec;
        // Empty where the reader must refuse the file.
        std::optional<std::uint32_t> versionMS;
    } cases[] = {
        {"elf64_little", {}, 3u << 16 | 8},
        {"elf32_little", {.is64 = false}, 3u << 16 | 8},
        {"elf64_big", {.bigEndian = true}, 3u << 16 | 8},
        {"elf32_big", {.is64 = false, .bigEndian = true}, 3u << 16 | 8},
        {"after_another_note", {.precedingNote = true}, 3u << 16 | 8},
        {"no_strings", {.descExtra = 0}, 3u << 16 | 8},
        {"other_section_name", {.sectionName = ".note.tarnlight.versio"}, std::nullopt},
        {"longer_section_name", {.sectionName = ".note.tarnlight.version2"}, std::nullopt},
        {"other_note_name", {.noteName = std::string("VERSIOn\0", 8)}, std::nullopt},
        {"note_name_without_zero", {.noteName = "VERSION"}, std::nullopt},
        {"other_note_type", {.noteType = 2}, std::nullopt},
        {"bad_signature", {.signature = 0x04BDFEEF}, std::nullopt},
        {"section_without_bytes", {.sectionType = 8}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VersionMS(BuildElf(c.spec)), c.versionMS);
    }
}

TEST(VersionInfo, DescriptionShorterThanTheFixedPart) {
    // Without string bytes the description is exactly the fixed part, which the no_strings case
    // accepts. Declaring one byte less must be refused, although the bytes themselves are still
    // there.
    Bytes elf = BuildElf({.descExtra = 0});
    // descsz sits 4 bytes into the note, which starts right after the 64-byte header.
    Put(elf, 64 + 4, 4, sizeof(FixedFileInfo) - 1, false);
    EXPECT_EQ(VersionMS(elf), std::nullopt);
}

TEST(VersionInfo, OffsetsAndSizesOutsideTheFileAreRefused) {
    const Bytes good = BuildElf({});
    // Three 64-byte headers end the file, so the note's header is at tableAt + 64 and that of the
    // name table at tableAt + 128.
    const std::size_t tableAt = good.size() - 3 * 64;
    const struct {
        const char* name;
        std::size_t at, width;
        // The huge offsets wrap when a size is added in 64 bits: ~0ull - 10 plus the 192 bytes of
        // the table gives 181, which lies inside the file. A bounds check on the plain sum would
        // let it through.
        std::uint64_t value;
    } cases[] = {
        {"table_offset_past_end", 0x28, 8, good.size()},
        {"table_offset_huge", 0x28, 8, ~0ull - 10},
        {"entry_size_too_small", 0x3A, 2, 16},
        {"string_index_out_of_range", 0x3E, 2, 3},
        {"string_index_escape_without_link", 0x3E, 2, 0xFFFF},
        {"note_offset_past_end", tableAt + 64 + 0x18, 8, good.size()},
        {"note_size_wraps", tableAt + 64 + 0x20, 8, ~0ull},
        {"names_offset_huge", tableAt + 128 + 0x18, 8, ~0ull - 2},
        {"name_index_past_table", tableAt + 64, 4, 0xFFFFFF},
        {"note_descsz_huge", 64 + 4, 4, 0xFFFFFFF0},
        {"note_namesz_huge", 64, 4, 0xFFFFFFF0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so exactly one field is wrong at a time.
        Bytes bad = good;
        Put(bad, c.at, c.width, c.value, false);
        EXPECT_EQ(VersionMS(bad), std::nullopt);
    }
}

TEST(VersionInfo, DamagedFilesNeverCrash) {
    const Bytes good = BuildElf({.is64 = false});
    // Without this check the refusals below would prove nothing, as a file that is never accepted
    // passes them too.
    ASSERT_TRUE(VersionMS(good).has_value());
    // Every cut drops section headers, which sit at the end.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_EQ(VersionMS(Bytes(good.begin(), good.begin() + long(size))), std::nullopt) << size;
    // Any byte may be anything: the reader may find the block or not, but must stay in bounds
    // (run under the sanitizer build to see a stray read).
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (int value : {0x00, 0x7F, 0x80, 0xFF}) {
            Bytes bad = good;
            bad[at] = static_cast<std::uint8_t>(value);
            (void)FindVersionNote(bad);
        }
    }
}

TEST(VersionInfo, TruncatedFileOnDisk) {
    QTemporaryDir dir;
    const Bytes good = BuildElf({});
    const std::string path = dir.path().toStdString() + "/cut";
    // One byte short, the last section header no longer fits in the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), long(good.size()) - 1);
    EXPECT_FALSE(ReadFixedFileInfo(path).ok());
    // Opening the stream again empties the file first, so the full image replaces the cut one.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), long(good.size()));
    EXPECT_TRUE(ReadFixedFileInfo(path).ok());
}

}  // namespace

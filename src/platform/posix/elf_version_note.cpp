/*
 * Looks up a version block in an ELF file through a caller's read function, without loading the
 * whole file. FindVersionNote checks the identification bytes and picks the 32- or 64-bit
 * ElfReader; its find goes from the file header to the section name table, then to the named
 * section, and walks the notes in it. Numbers are turned into this machine's byte order as they
 * are copied out, so later checks work on native values. Failures of any kind end in an empty
 * result.
 */
#include "platform/posix/elf_version_note.h"

#include <elf.h>

#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kSectionName = ".note.tarnlight.version";
constexpr char kNoteName[] = "VERSION";  // with its zero: 8 bytes
constexpr std::uint32_t kNoteType = 1;
constexpr std::uint32_t kSignature = 0xFEEF04BD;
// Keeps index times entry size small enough not to wrap, and bounds the search loop for a file
// that claims a huge count.
constexpr std::uint64_t kMaxSections = 65536;

struct Elf32 {
    using Ehdr = Elf32_Ehdr;
    using Shdr = Elf32_Shdr;
    using Nhdr = Elf32_Nhdr;
};
struct Elf64 {
    using Ehdr = Elf64_Ehdr;
    using Shdr = Elf64_Shdr;
    using Nhdr = Elf64_Nhdr;
};

// Moves the lowest byte of value to the low end of the result in each round: for 16 bits, 0x1234
// gives 0x34 and then 0x3412.
template <class T>
T ByteReversed(T value) {
    // A signed value would bring copies of its sign bit in when shifted right.
    static_assert(std::is_unsigned_v<T>);
    T reversed = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        reversed = static_cast<T>((reversed << 8) | (value & 0xFF));
        value = static_cast<T>(value >> 8);
    }
    return reversed;
}

// Rounds up to a multiple of 4, as names and descriptions in a note are padded: 5 gives 8, 8 stays
// 8. Arguments come from 32-bit fields, so adding 3 in 64 bits cannot wrap.
std::uint64_t Padded(std::uint64_t n) { return (n + 3) & ~std::uint64_t(3); }

// The file's structures, copied out whole and turned into this machine's byte order field by
// field.
template <class Elf>
class ElfReader {
public:
    // The read function is kept by reference and must outlive the reader.
    ElfReader(std::uint64_t fileSize, const ReadBytes& read, bool otherByteOrder)
        : fileSize_(fileSize), read_(read), swap_(otherByteOrder) {}

    // The first section with the right name decides: if its notes hold no version block, later
    // sections are not tried. readHeader has to run first, since section depends on the table
    // values it sets.
    std::optional<FixedFileInfo> find() {
        if (!readHeader()) return std::nullopt;
        typename Elf::Shdr names;
        // A SHT_NOBITS section takes up no bytes in the file, so its offset and size describe
        // nothing that could be read.
        if (!section(stringTableIndex_, &names) || names.sh_type == SHT_NOBITS) return std::nullopt;
        std::vector<std::uint8_t> nameTable;
        if (!readRange(names.sh_offset, names.sh_size, &nameTable)) return std::nullopt;
        // Section 0 is reserved by the format and has no content.
        for (std::uint64_t i = 1; i < sectionCount_; ++i) {
            typename Elf::Shdr s;
            if (!section(i, &s)) return std::nullopt;
            if (s.sh_type == SHT_NOBITS || !nameIs(nameTable, s.sh_name)) continue;
            std::vector<std::uint8_t> notes;
            if (!readRange(s.sh_offset, s.sh_size, &notes)) return std::nullopt;
            return versionInNotes(notes);
        }
        return std::nullopt;
    }

private:
    template <class T>
    T fix(T value) const {
        return swap_ ? ByteReversed(value) : value;
    }

    bool readRange(std::uint64_t offset, std::uint64_t size, std::vector<std::uint8_t>* out) const {
        // Subtracting after the first test avoids offset + size, which could wrap for large 64-bit
        // values and pass the check. The same test also comes before the resize, so a false size
        // cannot ask for more memory than the file is long.
        if (offset > fileSize_ || size > fileSize_ - offset) return false;
        out->resize(std::size_t(size));
        return size == 0 || read_(offset, out->data(), std::size_t(size));
    }

    template <class Struct>
    bool readStruct(std::uint64_t offset, Struct* out) const {
        if (offset > fileSize_ || sizeof(Struct) > fileSize_ - offset) return false;
        return read_(offset, out, sizeof(Struct));
    }

    bool readHeader() {
        typename Elf::Ehdr header;
        if (!readStruct(0, &header)) return false;
        const std::uint64_t entrySize = fix(header.e_shentsize);
        tableOffset_ = fix(header.e_shoff);
        // An offset of 0 means that there is no section table. Entries larger than the known
        // structure are accepted: only their start is read, and entrySize_ still gives the step.
        if (tableOffset_ == 0 || tableOffset_ > fileSize_ || entrySize < sizeof(typename Elf::Shdr))
            return false;
        entrySize_ = entrySize;
        // section refuses an index that is not below sectionCount_, which is still 0 here.
        sectionCount_ = 1;  // enough to read section 0 for the extended fields
        typename Elf::Shdr first;
        if (!section(0, &first)) return false;
        const std::uint64_t count = fix(header.e_shnum);
        const std::uint64_t strIndex = fix(header.e_shstrndx);
        // A count too large for the 16-bit e_shnum is stored as 0 there, with the real one in
        // sh_size of section 0. The name table's index moves to sh_link in the same way when
        // e_shstrndx is SHN_XINDEX. Section 0 went through section, so its fields are already in
        // native order and need no fix.
        sectionCount_ = count != 0 ? count : first.sh_size;                   // count in section 0
        stringTableIndex_ = strIndex != SHN_XINDEX ? strIndex : first.sh_link;  // index in section 0
        return sectionCount_ <= kMaxSections && stringTableIndex_ < sectionCount_;
    }

    // The fields the search uses, in this machine's byte order.
    bool section(std::uint64_t index, typename Elf::Shdr* s) const {
        // index < 65536 and entrySize_ < 65536, and the table starts inside the file: no wrap.
        if (index >= sectionCount_ || !readStruct(tableOffset_ + index * entrySize_, s)) return false;
        s->sh_name = fix(s->sh_name);
        s->sh_type = fix(s->sh_type);
        s->sh_offset = fix(s->sh_offset);
        s->sh_size = fix(s->sh_size);
        s->sh_link = fix(s->sh_link);
        return true;
    }

    static bool nameIs(const std::vector<std::uint8_t>& table, std::uint64_t at) {
        // The name must leave room for its closing zero, hence >= and not >. That zero is compared
        // below, so a longer name with the same beginning does not match.
        if (at >= table.size() || kSectionName.size() >= table.size() - at) return false;
        return std::memcmp(table.data() + at, kSectionName.data(), kSectionName.size()) == 0 &&
               table[std::size_t(at) + kSectionName.size()] == 0;
    }

    // Walks the notes one after another: header, padded name, padded description. With a 12-byte
    // header, a name of 8 and a description of 10 bytes, the note at 0 has its name at 12, its
    // description at 20 and its successor at 32.
    std::optional<FixedFileInfo> versionInNotes(const std::vector<std::uint8_t>& notes) const {
        std::uint64_t at = 0;
        // at never exceeds notes.size() here, so the subtraction cannot wrap.
        while (sizeof(typename Elf::Nhdr) <= notes.size() - at) {
            typename Elf::Nhdr note;
            std::memcpy(&note, notes.data() + at, sizeof note);
            const std::uint64_t nameSize = fix(note.n_namesz);
            const std::uint64_t descSize = fix(note.n_descsz);
            const std::uint64_t nameAt = at + sizeof note;
            const std::uint64_t descAt = nameAt + Padded(nameSize);
            // The sizes are 32-bit values widened to 64, so the sums above cannot wrap. Once this
            // passes, both name and description lie within the section.
            if (descAt > notes.size() || descSize > notes.size() - descAt) return std::nullopt;
            if (fix(note.n_type) == kNoteType && nameSize == sizeof kNoteName &&
                std::memcmp(notes.data() + nameAt, kNoteName, sizeof kNoteName) == 0 &&
                descSize >= sizeof(FixedFileInfo))
                return fixedPart(notes.data() + descAt);
            at = descAt + Padded(descSize);
            // Padding after the last description may reach past the end; going on would make the
            // loop's subtraction wrap.
            if (at > notes.size()) return std::nullopt;
        }
        return std::nullopt;
    }

    // The caller has made sure that sizeof(FixedFileInfo) bytes are there. They are copied because
    // they may not be aligned, and swapped as 32-bit words.
    std::optional<FixedFileInfo> fixedPart(const std::uint8_t* bytes) const {
        std::uint32_t words[sizeof(FixedFileInfo) / 4];
        static_assert(sizeof words == sizeof(FixedFileInfo));
        std::memcpy(words, bytes, sizeof words);
        for (std::uint32_t& word : words) word = fix(word);
        if (words[0] != kSignature) return std::nullopt;
        FixedFileInfo info;
        std::memcpy(&info, words, sizeof info);
        return info;
    }

    std::uint64_t fileSize_;
    const ReadBytes& read_;
    bool swap_;
    std::uint64_t tableOffset_ = 0, entrySize_ = 0, sectionCount_ = 0, stringTableIndex_ = 0;
};

}  // namespace

std::optional<FixedFileInfo> FindVersionNote(std::uint64_t fileSize, const ReadBytes& read) {
    unsigned char ident[EI_NIDENT];
    if (fileSize < sizeof ident || !read(0, ident, sizeof ident)) return std::nullopt;
    if (std::memcmp(ident, ELFMAG, SELFMAG) != 0) return std::nullopt;
    const unsigned char data = ident[EI_DATA];
    if (data != ELFDATA2LSB && data != ELFDATA2MSB) return std::nullopt;
    // True when exactly one of file and machine is big-endian.
    const bool otherByteOrder = (data == ELFDATA2MSB) != (std::endian::native == std::endian::big);
    switch (ident[EI_CLASS]) {
    case ELFCLASS32: return ElfReader<Elf32>(fileSize, read, otherByteOrder).find();
    case ELFCLASS64: return ElfReader<Elf64>(fileSize, read, otherByteOrder).find();
    default: return std::nullopt;
    }
}

std::optional<FixedFileInfo> FindVersionNote(std::span<const std::uint8_t> file) {
    // Repeats the range check because the read function has to answer false on its own for bytes
    // that are not there. The span is captured by value, but the bytes it points to stay the
    // caller's.
    return FindVersionNote(file.size(), [file](std::uint64_t offset, void* out, std::size_t size) {
        if (offset > file.size() || size > file.size() - offset) return false;
        std::memcpy(out, file.data() + offset, size);
        return true;
    });
}

}  // namespace platform

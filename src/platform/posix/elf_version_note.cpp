#include "platform/posix/elf_version_note.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kSectionName = ".note.tarnlight.version";
constexpr std::uint32_t kSignature = 0xFEEF04BD;
constexpr std::uint32_t kNoteType = 1;
constexpr std::uint32_t kSectionNoBits = 8;  // SHT_NOBITS: no bytes in the file
constexpr std::size_t kMaxSections = 65536;

// Reads integers of the file's width and byte order from a buffer, bounds checked.
class Fields {
public:
    Fields(const std::vector<std::uint8_t>& bytes, bool bigEndian)
        : bytes_(bytes), bigEndian_(bigEndian) {}
    bool get(std::size_t offset, std::size_t width, std::uint64_t* value) const {
        if (offset > bytes_.size() || width > bytes_.size() - offset) return false;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t at = bigEndian_ ? offset + i : offset + width - 1 - i;
            v = (v << 8) | bytes_[at];
        }
        *value = v;
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    bool bigEndian_;
};

struct Layout {
    bool is64 = false;
    bool bigEndian = false;
    std::size_t addrWidth() const { return is64 ? 8 : 4; }
    std::size_t minSectionHeader() const { return is64 ? 64 : 40; }
    // Offsets inside a section header.
    std::size_t nameAt() const { return 0; }
    std::size_t typeAt() const { return 4; }
    std::size_t offsetAt() const { return is64 ? 0x18 : 0x10; }
    std::size_t sizeAt() const { return is64 ? 0x20 : 0x14; }
    std::size_t linkAt() const { return is64 ? 0x28 : 0x18; }
};

struct Section {
    std::uint64_t name = 0, type = 0, offset = 0, size = 0, link = 0;
};

class ElfReader {
public:
    ElfReader(std::uint64_t fileSize, const ReadBytes& read) : fileSize_(fileSize), read_(read) {}

    bool readRange(std::uint64_t offset, std::uint64_t size, std::vector<std::uint8_t>* out) const {
        if (offset > fileSize_ || size > fileSize_ - offset) return false;
        out->resize(std::size_t(size));
        return size == 0 || read_(offset, out->data(), std::size_t(size));
    }

    std::optional<FixedFileInfo> find() {
        if (!readHeader()) return std::nullopt;
        Section names;
        if (!section(stringTableIndex_, &names) || names.type == kSectionNoBits) return std::nullopt;
        std::vector<std::uint8_t> nameTable;
        if (!readRange(names.offset, names.size, &nameTable)) return std::nullopt;
        for (std::uint64_t i = 1; i < sectionCount_; ++i) {
            Section s;
            if (!section(i, &s)) return std::nullopt;
            if (s.type == kSectionNoBits || !nameIs(nameTable, s.name)) continue;
            std::vector<std::uint8_t> notes;
            if (!readRange(s.offset, s.size, &notes)) return std::nullopt;
            return versionInNotes(notes);
        }
        return std::nullopt;
    }

private:
    bool readHeader() {
        std::vector<std::uint8_t> ident;
        if (!readRange(0, 16, &ident)) return false;
        if (std::memcmp(ident.data(), "\x7f" "ELF", 4) != 0) return false;
        if (ident[4] != 1 && ident[4] != 2) return false;
        if (ident[5] != 1 && ident[5] != 2) return false;
        layout_.is64 = ident[4] == 2;
        layout_.bigEndian = ident[5] == 2;

        std::vector<std::uint8_t> header;
        if (!readRange(0, layout_.is64 ? 64 : 52, &header)) return false;
        Fields f(header, layout_.bigEndian);
        const std::size_t w = layout_.addrWidth();
        const std::size_t shoffAt = layout_.is64 ? 0x28 : 0x20;
        const std::size_t tailAt = layout_.is64 ? 0x3A : 0x2E;  // e_shentsize, e_shnum, e_shstrndx
        std::uint64_t entrySize = 0, count = 0, strIndex = 0;
        if (!f.get(shoffAt, w, &tableOffset_) || !f.get(tailAt, 2, &entrySize) ||
            !f.get(tailAt + 2, 2, &count) || !f.get(tailAt + 4, 2, &strIndex))
            return false;
        if (tableOffset_ == 0 || entrySize < layout_.minSectionHeader()) return false;
        entrySize_ = entrySize;
        sectionCount_ = 1;  // enough to read section 0 for the extended fields
        Section first;
        if (!section(0, &first)) return false;
        sectionCount_ = count != 0 ? count : first.size;            // SHN_UNDEF: count in section 0
        stringTableIndex_ = strIndex != 0xFFFF ? strIndex : first.link;  // SHN_XINDEX
        return sectionCount_ <= kMaxSections && stringTableIndex_ < sectionCount_;
    }

    bool section(std::uint64_t index, Section* s) const {
        if (index >= sectionCount_) return false;
        std::vector<std::uint8_t> raw;
        if (!readRange(tableOffset_ + index * entrySize_, layout_.minSectionHeader(), &raw))
            return false;
        Fields f(raw, layout_.bigEndian);
        const std::size_t w = layout_.addrWidth();
        return f.get(layout_.nameAt(), 4, &s->name) && f.get(layout_.typeAt(), 4, &s->type) &&
               f.get(layout_.offsetAt(), w, &s->offset) && f.get(layout_.sizeAt(), w, &s->size) &&
               f.get(layout_.linkAt(), 4, &s->link);
    }

    static bool nameIs(const std::vector<std::uint8_t>& table, std::uint64_t at) {
        if (at >= table.size() || kSectionName.size() >= table.size() - at) return false;
        return std::memcmp(table.data() + at, kSectionName.data(), kSectionName.size()) == 0 &&
               table[std::size_t(at) + kSectionName.size()] == 0;
    }

    std::optional<FixedFileInfo> versionInNotes(const std::vector<std::uint8_t>& notes) const {
        Fields f(notes, layout_.bigEndian);
        auto padded = [](std::uint64_t n) { return (n + 3) & ~std::uint64_t(3); };
        std::uint64_t at = 0;
        while (at + 12 <= notes.size()) {
            std::uint64_t nameSize = 0, descSize = 0, type = 0;
            f.get(at, 4, &nameSize);
            f.get(at + 4, 4, &descSize);
            f.get(at + 8, 4, &type);
            const std::uint64_t nameAt = at + 12;
            const std::uint64_t descAt = nameAt + padded(nameSize);
            if (descAt > notes.size() || descSize > notes.size() - descAt) return std::nullopt;
            if (type == kNoteType && nameSize == 8 &&
                std::memcmp(notes.data() + nameAt, "VERSION", 8) == 0 &&
                descSize >= sizeof(FixedFileInfo))
                return fixedPart(f, descAt);
            at = descAt + padded(descSize);
        }
        return std::nullopt;
    }

    static std::optional<FixedFileInfo> fixedPart(const Fields& f, std::uint64_t at) {
        std::uint32_t words[sizeof(FixedFileInfo) / 4];
        for (std::size_t i = 0; i < std::size(words); ++i) {
            std::uint64_t v = 0;
            if (!f.get(at + 4 * i, 4, &v)) return std::nullopt;
            words[i] = std::uint32_t(v);
        }
        if (words[0] != kSignature) return std::nullopt;
        FixedFileInfo info;
        static_assert(sizeof info == sizeof words);
        std::memcpy(&info, words, sizeof info);
        return info;
    }

    std::uint64_t fileSize_;
    const ReadBytes& read_;
    Layout layout_;
    std::uint64_t tableOffset_ = 0, entrySize_ = 0, sectionCount_ = 0, stringTableIndex_ = 0;
};

}  // namespace

std::optional<FixedFileInfo> FindVersionNote(std::uint64_t fileSize, const ReadBytes& read) {
    return ElfReader(fileSize, read).find();
}

std::optional<FixedFileInfo> FindVersionNote(std::span<const std::uint8_t> file) {
    return FindVersionNote(file.size(), [file](std::uint64_t offset, void* out, std::size_t size) {
        if (offset > file.size() || size > file.size() - offset) return false;
        std::memcpy(out, file.data() + offset, size);
        return true;
    });
}

}  // namespace platform

#include "discovery/board_notes.h"

#include "discovery/announcement.h"

namespace discovery {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void AppendLower(std::string& out, std::string_view text) {
    for (const char c : text) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
}

}  // namespace

std::string TidyTags(std::string_view tags) {
    std::string tidy;
    for (;;) {
        const std::size_t comma = tags.find(',');
        if (const std::string_view tag = Trimmed(tags.substr(0, comma)); !tag.empty()) {
            if (!tidy.empty()) tidy += ", ";
            tidy += tag;
        }
        if (comma == std::string_view::npos) return tidy;
        tags.remove_prefix(comma + 1);
    }
}

std::string NotesText(const BoardNotes& notes) {
    if (notes.tags.empty()) return notes.note;
    return notes.note + (notes.note.empty() ? "[" : " [") + notes.tags + "]";
}

std::string NotesSearchText(const BoardNotes& notes) {
    std::string text;
    AppendLower(text, notes.note);
    text.push_back('\0');  // no match spans the note and the tags
    AppendLower(text, notes.tags);
    return text;
}

std::string NotesKey(const DeviceRecord& record) {
    if (record.macAddress[0] == 0 && record.macAddress[1] == 0 && record.macAddress[2] == 0) return {};
    return FormatMacText(record);
}

}  // namespace discovery

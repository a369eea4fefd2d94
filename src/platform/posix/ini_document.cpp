#include "platform/posix/ini_document.h"

#include "platform/error_codes.h"

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace platform {

const int IniDocument::kNotAKeyFile = EBADMSG;

namespace {

// By default GLib drops comments and translated keys on loading, and writing back would then lose
// them.
constexpr GKeyFileFlags kKeepAll =
    static_cast<GKeyFileFlags>(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS);

// GLib hands over an allocated error on failure; this frees it on whichever path the function is
// left.
struct ErrorSlot {
    ~ErrorSlot() {
        if (error) g_error_free(error);
    }
    GError* error = nullptr;
};

// The cast keeps bytes of UTF-8 characters, which may be negative as char, from counting as
// control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// What GLib takes as a group name and writes back as the same group.
bool IsGroupName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == '[' || c == ']' || IsControl(c)) return false;
    return true;
}

// What GLib reads back as the same key: no separator, no locale suffix, no blank at either end.
bool IsKeyName(const std::string& name) {
    // A leading '#' would turn the line into a comment when the file is read again.
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.front() == '#')
        return false;
    for (char c : name)
        if (c == '=' || c == '[' || c == ']' || IsControl(c)) return false;
    return true;
}

// The file's groups of that name as the file spells them: the one spelled as asked first,
// then the others in file order.
std::vector<std::string> GroupsNamed(GKeyFile* file, const std::string& group) {
    std::vector<std::string> out;
    gchar** groups = g_key_file_get_groups(file, nullptr);
    for (gchar** g = groups; g && *g; ++g)
        if (g_ascii_strcasecmp(*g, group.c_str()) == 0) out.emplace_back(*g);
    g_strfreev(groups);
    std::stable_partition(out.begin(), out.end(), [&](const std::string& name) { return name == group; });
    return out;
}

// Takes ownership of a string that GLib allocated and frees it; null becomes an empty text.
std::string Taken(gchar* text) {
    std::string out = text ? text : "";
    g_free(text);
    return out;
}

// Moves the keys of another spelling of the group into the target, with their comments, where
// the target has none of that name, and removes that group: a person may have added the
// group as it is documented beside the one the program wrote. What was read stays what is
// read, since the target's keys come first.
void MergeInto(GKeyFile* file, const std::string& target, const std::string& other) {
    gsize count = 0;
    gchar** keys = g_key_file_get_keys(file, other.c_str(), &count, nullptr);
    for (gsize k = 0; k < count; ++k) {
        if (g_key_file_has_key(file, target.c_str(), keys[k], nullptr)) continue;
        gchar* value = g_key_file_get_value(file, other.c_str(), keys[k], nullptr);
        g_key_file_set_value(file, target.c_str(), keys[k], value ? value : "");
        g_free(value);
        if (gchar* comment = g_key_file_get_comment(file, other.c_str(), keys[k], nullptr)) {
            g_key_file_set_comment(file, target.c_str(), keys[k], comment, nullptr);
            g_free(comment);
        }
    }
    g_strfreev(keys);
    // The comment above the group stays where it is: GLib keeps it with what comes before.
    g_key_file_remove_group(file, other.c_str(), nullptr);
}

}  // namespace

void IniDocument::Free::operator()(GKeyFile* file) const { g_key_file_free(file); }

Result<IniDocument> IniDocument::Parse(const std::string& bytes) {
    IniDocument document(g_key_file_new());
    ErrorSlot slot;
    if (!g_key_file_load_from_data(document.file_.get(), bytes.data(), bytes.size(), kKeepAll,
                                   &slot.error))
        return Error{kNotAKeyFile};
    return document;
}

std::string IniDocument::ParseProblem(const std::string& bytes) {
    GKeyFile* file = g_key_file_new();
    ErrorSlot slot;
    const bool loaded =
        g_key_file_load_from_data(file, bytes.data(), bytes.size(), kKeepAll, &slot.error);
    g_key_file_free(file);
    // Parses a second time just for the message, with the same flags as Parse so that both give
    // the same verdict. The message is copied into the result before slot frees it.
    if (loaded || !slot.error) return {};
    return slot.error->message;
}

std::optional<std::string> IniDocument::Text(const std::string& group, const std::string& name) const {
    for (const std::string& found : GroupsNamed(file_.get(), group)) {
        // A group without the key does not end the search; a later spelling of the group may have
        // it. Key names, unlike group names, are matched with their case.
        if (!g_key_file_has_key(file_.get(), found.c_str(), name.c_str(), nullptr)) continue;
        ErrorSlot slot;
        gchar* text = g_key_file_get_string(file_.get(), found.c_str(), name.c_str(), &slot.error);
        if (text) return Taken(text);
        // Not UTF-8, or an escape GLib does not know: the text as the file has it.
        return Taken(g_key_file_get_value(file_.get(), found.c_str(), name.c_str(), nullptr));
    }
    return std::nullopt;
}

bool IniDocument::HasValues(const std::string& group) const {
    for (const std::string& found : GroupsNamed(file_.get(), group)) {
        gsize count = 0;
        g_strfreev(g_key_file_get_keys(file_.get(), found.c_str(), &count, nullptr));
        if (count > 0) return true;
    }
    return false;
}

Status IniDocument::SetText(const std::string& group, const std::string& name,
                            const std::string& text) {
    if (!IsGroupName(group) || !IsKeyName(name) ||
        !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return Error{errors::kInvalidArgument};
    // The group is written as it is asked for; other spellings of it join it.
    for (const std::string& other : GroupsNamed(file_.get(), group))
        if (other != group) MergeInto(file_.get(), group, other);
    g_key_file_set_string(file_.get(), group.c_str(), name.c_str(), text.c_str());
    return {};
}

bool IniDocument::RemoveValue(const std::string& group, const std::string& name) {
    bool removed = false;
    // Goes on after the first hit: if a second spelling of the group kept the key, Text would find
    // that value next.
    for (const std::string& found : GroupsNamed(file_.get(), group)) {
        if (!g_key_file_remove_key(file_.get(), found.c_str(), name.c_str(), nullptr)) continue;
        removed = true;
        // A section is its values: one left with none goes, as the store always did.
        gsize count = 0;
        g_strfreev(g_key_file_get_keys(file_.get(), found.c_str(), &count, nullptr));
        if (count == 0) g_key_file_remove_group(file_.get(), found.c_str(), nullptr);
    }
    return removed;
}

bool IniDocument::RemoveGroup(const std::string& group) {
    bool removed = false;
    // The removal stands before the ||, so it runs for each group even when removed is already
    // true.
    for (const std::string& found : GroupsNamed(file_.get(), group))
        removed = g_key_file_remove_group(file_.get(), found.c_str(), nullptr) || removed;
    return removed;
}

std::string IniDocument::Serialized() const {
    std::string text = Taken(g_key_file_to_data(file_.get(), nullptr, nullptr));
    // GLib leaves the blank line that stood before a removed last group.
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return {};
    // Cuts after the line that holds the last visible character, leaving blanks at its end alone:
    // "[a]\nx=1\n\n" becomes "[a]\nx=1\n". A missing final newline is added.
    const std::size_t newline = text.find('\n', end);
    return newline == std::string::npos ? text + "\n" : text.substr(0, newline + 1);
}

}  // namespace platform

// The per-user store as readable INI files: one file per life and file name, e.g.
// $XDG_RUNTIME_DIR/tarnlight/session.ini, one INI section per store section (named in lower
// case), one line per value. Files are read and replaced whole (store_file.h); the INI form
// is Qt's (ini_sections_qt.h). See also settings_store.h for the contract.

#include "platform/settings_store.h"

#include "platform/error_codes.h"
#include "platform/posix/store_file.h"
#include "platform/posix/store_folder.h"
#include "platform/qt/ini_sections_qt.h"

#include <functional>

namespace platform {

namespace {

std::string Folded(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A file name by meaning becomes "<name>.ini"; nothing may lead out of the folder or look
// like a hidden or temporary file.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

Result<std::string> FileNameOf(const StoreSection& section) {
    if (!IsPlainName(section.file) || !IsPlainName(section.name)) return Error{errors::kInvalidArgument};
    return section.file + ".ini";
}

// Sections of any letter case count as one, kept under the lower-case name.
IniSections FoldedSections(IniSections sections) {
    IniSections out;
    for (auto& [name, values] : sections) out[Folded(name)].merge(values);
    return out;
}

Result<IniSections> ReadSections(int folder, const std::string& fileName) {
    Result<std::string> bytes = ReadStoreFile(folder, fileName);
    if (!bytes) return Error{bytes.error()};
    Result<IniSections> sections = ParseIni(bytes.value());
    if (!sections) return sections;
    return FoldedSections(std::move(sections).value());
}

Result<IniValues> ReadSection(const StoreSection& section) {
    Result<std::string> fileName = FileNameOf(section);
    if (!fileName) return Error{fileName.error()};
    Result<UniqueFd> folder = OpenStoreFolder(section.life, false);
    if (!folder) return Error{folder.error()};
    Result<IniSections> sections = ReadSections(folder.value().get(), fileName.value());
    if (!sections) return Error{sections.error()};
    const auto found = sections.value().find(Folded(section.name));
    if (found == sections.value().end()) return Error{errors::kNotFound};
    return found->second;
}

// Read, change and write back one file under the folder's writer lock. The change answers
// kNotFound when it found nothing to do; then nothing is written.
Status ChangeSections(const StoreSection& section, bool create,
                      const std::function<Status(IniSections&)>& change) {
    Result<std::string> fileName = FileNameOf(section);
    if (!fileName) return Error{fileName.error()};
    Result<UniqueFd> folder = OpenStoreFolder(section.life, create);
    if (!folder) return Error{folder.error()};
    const int dir = folder.value().get();
    Result<UniqueFd> lock = LockStoreFolder(dir);
    if (!lock) return Error{lock.error()};
    RemoveStaleTemporaries(dir);

    Result<IniSections> sections = ReadSections(dir, fileName.value());
    const bool exists = sections.ok();
    if (!exists && sections.error() != errors::kNotFound) return Error{sections.error()};
    IniSections updated = exists ? std::move(sections).value() : IniSections{};
    if (Status changed = change(updated); !changed) return changed;

    if (updated.empty()) return exists ? RemoveStoreFile(dir, fileName.value()) : Status{};
    Result<std::string> text = FormatIni(updated);
    if (!text) return Error{text.error()};
    return ReplaceStoreFile(dir, fileName.value(), text.value());
}

}  // namespace

Result<std::string> ReadStoreText(const StoreSection& section, const std::string& value) {
    Result<IniValues> values = ReadSection(section);
    if (!values) return Error{values.error()};
    const auto found = values.value().find(value);
    if (found == values.value().end()) return Error{errors::kNotFound};
    return found->second;
}

Status WriteStoreText(const StoreSection& section, const std::string& value,
                      const std::string& text) {
    if (value.empty()) return Error{errors::kInvalidArgument};
    return ChangeSections(section, true, [&](IniSections& sections) {
        sections[Folded(section.name)][value] = text;
        return Status{};
    });
}

Result<bool> StoreSectionExists(const StoreSection& section) {
    Result<IniValues> values = ReadSection(section);
    if (values) return true;
    if (values.error() == errors::kNotFound) return false;
    return Error{values.error()};
}

Status RemoveStoreValue(const StoreSection& section, const std::string& value) {
    return ChangeSections(section, false, [&](IniSections& sections) -> Status {
        const auto found = sections.find(Folded(section.name));
        if (found == sections.end() || found->second.erase(value) == 0)
            return Error{errors::kNotFound};
        if (found->second.empty()) sections.erase(found);
        return {};
    });
}

Status RemoveStoreSection(const StoreSection& section) {
    return ChangeSections(section, false, [&](IniSections& sections) -> Status {
        if (sections.erase(Folded(section.name)) == 0) return Error{errors::kNotFound};
        return {};
    });
}

}  // namespace platform

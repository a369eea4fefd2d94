// The per-user store as readable INI files: one file per life and file name, e.g.
// $XDG_RUNTIME_DIR/tarnlight/session.ini, one group per store section (spelled as the section
// is named; a group of another letter case is read too, and merged into it on a write), one
// line per value. Files are read and replaced whole
// (store_file.h) and parsed in memory as GLib's key files (ini_document.h), which keeps
// whatever else the file holds. A file that cannot be read, or is not a key file, is
// reported and never written over. See also settings_store.h for the contract.

#include "platform/settings_store.h"

#include "platform/error_codes.h"
#include "platform/posix/ini_document.h"
#include "platform/posix/store_file.h"
#include "platform/posix/store_folder.h"

#include <cerrno>
#include <functional>

namespace platform {

namespace {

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

// The file's document; kNotFound when there is no file.
Result<IniDocument> ReadDocument(int folder, const std::string& fileName) {
    Result<std::string> bytes = ReadStoreFile(folder, fileName);
    if (!bytes) return Error{bytes.error()};
    return IniDocument::Parse(bytes.value());
}

// The section's file as a document, looked up without creating anything.
Result<IniDocument> ReadSectionFile(const StoreSection& section) {
    Result<std::string> fileName = FileNameOf(section);
    if (!fileName) return Error{fileName.error()};
    Result<UniqueFd> folder = OpenStoreFolder(section.life, false);
    if (!folder) return Error{folder.error()};
    return ReadDocument(folder.value().get(), fileName.value());
}

// Read, change and write back one file under the folder's writer lock. The change answers
// kNotFound when it found nothing to do; then nothing is written. A file that cannot be read
// stays as it is: its read's failure is the change's.
Status ChangeDocument(const StoreSection& section, bool create,
                      const std::function<Status(IniDocument&)>& change) {
    Result<std::string> fileName = FileNameOf(section);
    if (!fileName) return Error{fileName.error()};
    Result<UniqueFd> folder = OpenStoreFolder(section.life, create);
    if (!folder) return Error{folder.error()};
    const int dir = folder.value().get();
    Result<UniqueFd> lock = LockStoreFolder(dir);
    if (!lock) return Error{lock.error()};
    RemoveStaleTemporaries(dir);

    Result<IniDocument> read = ReadDocument(dir, fileName.value());
    const bool exists = read.ok();
    if (!exists && read.error() != errors::kNotFound) return Error{read.error()};
    Result<IniDocument> document = exists ? std::move(read) : IniDocument::Parse("");
    if (!document) return Error{document.error()};
    if (Status changed = change(document.value()); !changed) return changed;

    const std::string text = document.value().Serialized();
    if (text.empty()) return exists ? RemoveStoreFile(dir, fileName.value()) : Status{};
    return ReplaceStoreFile(dir, fileName.value(), text);
}

// The store's own refusals in words a user can act on; the system's words for the rest.
std::string ReasonFor(const StoreSection& section, int code) {
    if (code == IniDocument::kNotAKeyFile) {
        Result<UniqueFd> folder = OpenStoreFolder(section.life, false);
        Result<std::string> fileName = FileNameOf(section);
        if (folder && fileName) {
            Result<std::string> bytes = ReadStoreFile(folder.value().get(), fileName.value());
            if (bytes) {
                const std::string problem = IniDocument::ParseProblem(bytes.value());
                if (!problem.empty()) return problem;
            }
        }
        return "it is not a settings file";
    }
    if (code == ELOOP) return "it is a symbolic link, which is not followed";
    if (code == EINVAL) return "it is not a regular file";
    if (code == EFBIG) return "it is larger than 1 MiB";
    return errors::Describe(code);
}

}  // namespace

Result<std::string> ReadStoreText(const StoreSection& section, const std::string& value) {
    Result<IniDocument> document = ReadSectionFile(section);
    if (!document) return Error{document.error()};
    std::optional<std::string> text = document.value().Text(section.name, value);
    if (!text) return Error{errors::kNotFound};
    return std::move(*text);
}

Status WriteStoreText(const StoreSection& section, const std::string& value,
                      const std::string& text) {
    return ChangeDocument(section, true, [&](IniDocument& document) {
        return document.SetText(section.name, value, text);
    });
}

Result<bool> StoreSectionExists(const StoreSection& section) {
    Result<IniDocument> document = ReadSectionFile(section);
    if (document) return document.value().HasValues(section.name);
    if (document.error() == errors::kNotFound) return false;
    return Error{document.error()};
}

Status RemoveStoreValue(const StoreSection& section, const std::string& value) {
    return ChangeDocument(section, false, [&](IniDocument& document) -> Status {
        if (!document.RemoveValue(section.name, value)) return Error{errors::kNotFound};
        return {};
    });
}

Status RemoveStoreSection(const StoreSection& section) {
    return ChangeDocument(section, false, [&](IniDocument& document) -> Status {
        if (!document.RemoveGroup(section.name)) return Error{errors::kNotFound};
        return {};
    });
}

StoreProblem DescribeStoreProblem(const StoreSection& section, int code) {
    Result<std::string> fileName = FileNameOf(section);
    const std::string file = fileName ? fileName.value() : section.file;
    return {StoreFolderPath(section.life) + "/" + file, ReasonFor(section, code)};
}

}  // namespace platform

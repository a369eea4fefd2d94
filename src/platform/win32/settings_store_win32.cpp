// The store as the registry under HKEY_CURRENT_USER, each section at the key RegistryKeyOf
// gives it, the one place that knows registry paths. A volatile section is a volatile key, gone
// when the user logs off; its parent keys are made persistent, since a persistent key can
// never be made below a volatile one later. No persistent section lies below a volatile one.

#include "platform/settings_store.h"

#include "platform/error_codes.h"
#include "platform/win32/store_registry_win32.h"

#include <windows.h>

namespace platform {

std::string RegistryKeyOf(const StoreSection& section) {
    // Each file's sections: a prefix and a suffix around the section's name. "session" and
    // "settings" hold one section, Tarnlight: at SOFTWARE\Orbeck\Tarnlight (volatile) and
    // beside it at SOFTWARE\Orbeck\Tarnlight Settings, each made below the hive on its own.
    // Below the volatile key the registry refuses a persistent one.
    struct FileKeys {
        const char* file;
        const char* prefix;
        const char* suffix;
    };
    static constexpr FileKeys kFiles[] = {
        {"session", "SOFTWARE\\Orbeck\\", ""},
        {"settings", "SOFTWARE\\Orbeck\\", " Settings"},
        {"remote-desktop-servers", "SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\", ""},
    };
    for (const FileKeys& keys : kFiles)
        if (section.file == keys.file) return keys.prefix + section.name + keys.suffix;
    // Any other file keeps its sections in a key of its own beside the program's.
    return "SOFTWARE\\Orbeck\\" + section.file + "\\" + section.name;
}

std::string OldRegistryKeyOf(const StoreSection& section) {
    // Below the session's key, where it could be made only while that key did not exist.
    if (section.file == "settings") return "SOFTWARE\\Orbeck\\" + section.name + "\\Settings";
    return {};
}

namespace {

// Owns an open key.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // For an API call to fill, once per object: a second handle would overwrite the first, which
    // would then never be closed.
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// The path up to its last backslash: "A\B\C" gives "A\B". A path without one, such as "A", gives
// an empty string, and CreateSection then skips the parent step.
std::string ParentOf(const std::string& key) {
    const std::size_t last = key.find_last_of('\\');
    return last == std::string::npos ? std::string() : key.substr(0, last);
}

LSTATUS CreateSection(const StoreSection& section, RegistryKey* key) {
    const std::string parent = ParentOf(RegistryKeyOf(section));
    if (!parent.empty()) {
        RegistryKey parentKey;
        if (const LSTATUS made = RegCreateKeyExA(HKEY_CURRENT_USER, parent.c_str(), 0, nullptr,
                                                 REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                                                 parentKey.out(), nullptr);
            made != ERROR_SUCCESS)
            return made;
    }
    const DWORD options =
        section.life == StoreLife::Volatile ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE;
    return RegCreateKeyExA(HKEY_CURRENT_USER, RegistryKeyOf(section).c_str(), 0, nullptr, options,
                           KEY_READ | KEY_WRITE, nullptr, key->out(), nullptr);
}

Error Failed(LSTATUS status) { return Error{static_cast<int>(status)}; }

Result<std::string> ReadKeyText(const std::string& keyPath, const std::string& value) {
    RegistryKey key;
    if (const LSTATUS opened = RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, key.out());
        opened != ERROR_SUCCESS)
        return Failed(opened);
    DWORD type = 0;
    DWORD bytes = 0;
    if (const LSTATUS sized = RegQueryValueExA(key.get(), value.c_str(), nullptr, &type, nullptr, &bytes);
        sized != ERROR_SUCCESS)
        return Failed(sized);
    // A value of another type holds no text, which the contract calls missing.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return Error{errors::kNotFound};
    std::string text(bytes, '\0');
    if (const LSTATUS read = RegQueryValueExA(key.get(), value.c_str(), nullptr, &type,
                                              reinterpret_cast<BYTE*>(text.data()), &bytes);
        read != ERROR_SUCCESS)
        return Failed(read);
    text.resize(bytes);
    // REG_SZ data normally ends with its zero, but a writer may have left it out.
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

bool Missing(int code) { return code == errors::kNotFound || code == ERROR_FILE_NOT_FOUND; }

}  // namespace

Result<std::string> ReadStoreText(const StoreSection& section, const std::string& value) {
    Result<std::string> text = ReadKeyText(RegistryKeyOf(section), value);
    const std::string old = OldRegistryKeyOf(section);
    if (!text && Missing(text.error()) && !old.empty()) {
        Result<std::string> kept = ReadKeyText(old, value);
        if (kept || !Missing(kept.error())) return kept;
    }
    return text;
}

Status WriteStoreText(const StoreSection& section, const std::string& value,
                      const std::string& text) {
    RegistryKey key;
    if (const LSTATUS made = CreateSection(section, &key); made != ERROR_SUCCESS) return Failed(made);
    // The size counts the ending zero, so "abc" is stored as 4 bytes and an empty text as 1.
    const LSTATUS set = RegSetValueExA(key.get(), value.c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(text.c_str()),
                                       static_cast<DWORD>(text.size() + 1));
    if (set != ERROR_SUCCESS) return Failed(set);
    return {};
}

namespace {

Result<bool> KeyHoldsValues(const std::string& keyPath) {
    RegistryKey key;
    const LSTATUS opened = RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, key.out());
    if (opened == ERROR_FILE_NOT_FOUND) return false;
    if (opened != ERROR_SUCCESS) return Failed(opened);
    DWORD values = 0;
    if (const LSTATUS queried = RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, &values, nullptr, nullptr,
                                                 nullptr, nullptr);
        queried != ERROR_SUCCESS)
        return Failed(queried);
    return values > 0;
}

LSTATUS RemoveKeyValue(const std::string& keyPath, const std::string& value) {
    RegistryKey key;
    if (const LSTATUS opened = RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_SET_VALUE, key.out());
        opened != ERROR_SUCCESS)
        return opened;
    return RegDeleteValueA(key.get(), value.c_str());
}

// Both places' answers as one: done where either was; else the failure that is more than a
// missing key or value.
Status EitherPlace(LSTATUS atKey, const std::string& old, LSTATUS atOld) {
    if (atKey == ERROR_SUCCESS || (!old.empty() && atOld == ERROR_SUCCESS)) return {};
    if (!old.empty() && atKey == ERROR_FILE_NOT_FOUND && atOld != ERROR_FILE_NOT_FOUND) return Failed(atOld);
    return Failed(atKey);
}

}  // namespace

Result<bool> StoreSectionExists(const StoreSection& section) {
    const Result<bool> here = KeyHoldsValues(RegistryKeyOf(section));
    const std::string old = OldRegistryKeyOf(section);
    if (!here || *here || old.empty()) return here;
    return KeyHoldsValues(old);
}

Status RemoveStoreValue(const StoreSection& section, const std::string& value) {
    // From the old place too, or it would be read again from there.
    const std::string old = OldRegistryKeyOf(section);
    const LSTATUS atKey = RemoveKeyValue(RegistryKeyOf(section), value);
    const LSTATUS atOld = old.empty() ? ERROR_FILE_NOT_FOUND : RemoveKeyValue(old, value);
    return EitherPlace(atKey, old, atOld);
}

Status RemoveStoreSection(const StoreSection& section) {
    const std::string old = OldRegistryKeyOf(section);
    const LSTATUS atKey = RegDeleteKeyA(HKEY_CURRENT_USER, RegistryKeyOf(section).c_str());
    const LSTATUS atOld = old.empty() ? ERROR_FILE_NOT_FOUND : RegDeleteKeyA(HKEY_CURRENT_USER, old.c_str());
    return EitherPlace(atKey, old, atOld);
}

StoreProblem DescribeStoreProblem(const StoreSection& section, int code) {
    return {"HKEY_CURRENT_USER\\" + RegistryKeyOf(section), errors::Describe(code)};
}

}  // namespace platform

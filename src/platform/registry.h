#pragma once
// The current user's key-value store. Keys are paths of names separated by backslashes;
// names are case-insensitive and may hold any character but the backslash, the slash and
// NUL, and may not be "." or ".." (such a name fails with EINVAL). A volatile key lives until
// the user's login ends; a non-volatile one is kept. Every operation returns 0 or an error
// code (errno values; 2 = not found) and leaves a failure's code as the last error too.

#include <cstdint>
#include <string>

namespace platform {

struct RegistryKey;
using HKEY = RegistryKey*;

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_MORE_DATA = 234;  // the buffer is smaller than the value's data

enum RegistryType : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

// Access rights: a key opened without the right fails the operation with EACCES.
constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
constexpr std::uint32_t KEY_READ = 0x20019;

constexpr std::uint32_t REG_OPTION_NON_VOLATILE = 0;
constexpr std::uint32_t REG_OPTION_VOLATILE = 1;

// Opens an existing key.
long RegOpenKeyEx(const std::string& subKey, std::uint32_t access, HKEY* result);
// Opens the key, or creates it and every missing key on its path with the given life.
long RegCreateKeyEx(const std::string& subKey, std::uint32_t options, std::uint32_t access,
                    HKEY* result);
// With data null: type and size only. Otherwise copies the data when *size is large enough
// (else ERROR_MORE_DATA); *size receives the data's byte count either way.
long RegQueryValueEx(HKEY key, const std::string& valueName, std::uint32_t* type,
                     std::uint8_t* data, std::uint32_t* size);
// Replaces the value atomically: a reader sees the old data or the new, never a mixture.
long RegSetValueEx(HKEY key, const std::string& valueName, std::uint32_t type,
                   const std::uint8_t* data, std::uint32_t size);
long RegDeleteValue(HKEY key, const std::string& valueName);
// Deletes the key with its values; fails (ENOTEMPTY) while it has subkeys.
long RegDeleteKey(const std::string& subKey);
long RegCloseKey(HKEY key);

}  // namespace platform

/*
 * Reads the fixed part of a file's version resource and finds the running program's path.
 * ReadFixedFileInfo asks for the block's size, loads the block and copies its root structure out
 * field by field; a missing resource becomes kNotFound, while other system failures keep their
 * Windows code.
 */
#include "platform/version_info.h"

#include "platform/error_codes.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace platform {

namespace {

// A file that is there but carries no version resource.
bool MeansNoBlock(DWORD error) {
    return error == ERROR_RESOURCE_DATA_NOT_FOUND || error == ERROR_RESOURCE_TYPE_NOT_FOUND ||
           error == ERROR_RESOURCE_NAME_NOT_FOUND || error == ERROR_BAD_EXE_FORMAT ||
           error == ERROR_BAD_FORMAT;
}

}  // namespace

Result<FixedFileInfo> ReadFixedFileInfo(const std::string& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) {
        const DWORD error = GetLastError();
        // A size of 0 with no error set also counts as not found, so the caller never gets an
        // Error holding 0.
        return Error{MeansNoBlock(error) || error == 0 ? errors::kNotFound : static_cast<int>(error)};
    }
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data()))
        return Error{static_cast<int>(GetLastError())};
    void* fixed = nullptr;
    UINT length = 0;
    // The backslash selects the root block. Its length is checked before the copy below reads a
    // whole structure.
    if (!VerQueryValueA(block.data(), "\\", &fixed, &length) || length < sizeof(VS_FIXEDFILEINFO))
        return Error{errors::kNotFound};
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, fixed, sizeof info);
    if (info.dwSignature != 0xFEEF04BD) return Error{errors::kNotFound};
    return FixedFileInfo{info.dwSignature,      info.dwStrucVersion,     info.dwFileVersionMS,
                         info.dwFileVersionLS,  info.dwProductVersionMS, info.dwProductVersionLS,
                         info.dwFileFlagsMask,  info.dwFileFlags,        info.dwFileOS,
                         info.dwFileType,       info.dwFileSubtype,      info.dwFileDateMS,
                         info.dwFileDateLS};
}

std::string ModuleFileName() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path that does not fit is cut and reported with the buffer's size, so a length of MAX_PATH
    // yields an empty string rather than a partial path.
    if (length == 0 || length >= MAX_PATH) return {};
    return std::string(path, length);
}

}  // namespace platform

// The program's own files in "Tarnlight" under the user's roaming application data. A file
// is replaced through a temporary beside it ("<file>.tmp-<pid>-<random>"), flushed to disk
// and moved over the file with write-through; the next replacement clears what a killed
// writer left. Paths are the program's 8-bit texts (the ANSI
// code page); the files are reached by their UTF-16 names.

#include "platform/data_file.h"

#include "platform/error_codes.h"
#include "platform/text_conversion.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace platform {

namespace {

// Sole owner of a file handle. Copying is ruled out because two owners would close the same handle
// twice.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // False when closing failed (a late write error can surface only here).
    bool close() {
        // A handle never opened or already closed counts as success, so the destructor can follow
        // an explicit close.
        if (!valid()) return true;
        const bool closed = CloseHandle(handle_) != 0;
        // Cleared even after a failed close, so that the destructor does not try again. Nothing
        // here may disturb the thread's last error, which ReplaceWhole reads after a false result.
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

Error LastError() { return Error{static_cast<int>(GetLastError())}; }

// A missing folder means a missing file, as on Linux.
Error OpenError() {
    const DWORD code = GetLastError();
    // Callers can then test a single code for "no such file", whether the file or its folder is
    // absent.
    return Error{static_cast<int>(code == ERROR_PATH_NOT_FOUND ? ERROR_FILE_NOT_FOUND : code)};
}

std::wstring Wide(const std::string& text) {
    const std::u16string converted = FromLocal8Bit(text);
    // Both character types are 16 bits wide on Windows, so units are copied one for one and
    // surrogate pairs stay intact.
    return std::wstring(converted.begin(), converted.end());
}

std::string Narrow(const std::wstring& text) {
    return ToLocal8Bit(std::u16string(text.begin(), text.end()));
}

// Nothing may lead out of the folder or look like a hidden file or a temporary.
bool IsPlainName(const std::string& name) {
    // The leading dot test also refuses "." and "..".
    if (name.empty() || name[0] == '.') return false;
    // A colon could name a drive or an alternate data stream, and a zero byte would end the path
    // early once it is passed as a C string.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

Result<std::wstring> DataFolder() {
    PWSTR path = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path);
    if (FAILED(found)) {
        // The shell's buffer is to be freed after a failure too; a null pointer is accepted.
        CoTaskMemFree(path);
        // Keeps the low 16 bits, so 0x80070005 becomes 5, a plain Win32 code like the file's other
        // errors.
        return Error{static_cast<int>(HRESULT_CODE(found))};
    }
    std::wstring folder = path;
    CoTaskMemFree(path);
    return folder + L"\\Tarnlight";
}

Result<std::wstring> DataPath(const std::string& name, bool create) {
    if (!IsPlainName(name)) return Error{errors::kInvalidArgument};
    Result<std::wstring> folder = DataFolder();
    if (!folder) return folder;
    // Only writers ask for the folder to be created, so a read leaves no empty folder behind. A
    // folder that already exists is no error.
    if (create && !CreateDirectoryW(folder.value().c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS)
        return LastError();
    return folder.value() + L"\\" + Wide(name);
}

Result<std::string> ReadWholeFile(const std::wstring& path, std::size_t maxSize) {
    // Shared for deleting too: a writer's move over the file must not fail while we read.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return OpenError();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return LastError();
    // The limit is inclusive. This early test spares reading a file that is plainly too large.
    if (static_cast<unsigned long long>(size.QuadPart) > maxSize) return Error{ERROR_FILE_TOO_LARGE};
    std::string text;
    char chunk[4096];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr)) return LastError();
        if (read == 0) return text;
        text.append(chunk, read);
        // Tested again because the file is shared for writing and may grow after its size was
        // taken. At most one chunk beyond the limit is ever held.
        if (text.size() > maxSize) return Error{ERROR_FILE_TOO_LARGE};
    }
}

std::wstring RandomSuffix() {
    // Seeded once for each thread, so threads draw suffixes without sharing a generator or a lock.
    thread_local std::mt19937 generator(std::random_device{}());
    wchar_t text[16];
    std::swprintf(text, 16, L"%08x", static_cast<unsigned>(generator()));
    return text;
}

// A plain carrier that closes nothing; ReplaceWhole hands the handle to a FileHandle at once.
struct Temporary {
    HANDLE handle;
    std::wstring path;
};

Result<Temporary> CreateTemporary(const std::wstring& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring path =
            target + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" + RandomSuffix();
        // CREATE_NEW fails on an existing name, so two writers never get the same temporary, and
        // the share mode of 0 keeps others from opening it during the write.
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return Temporary{handle, std::move(path)};
        // Only a name collision is worth another random suffix; any other error would recur.
        if (GetLastError() != ERROR_FILE_EXISTS) return LastError();
    }
    return Error{ERROR_FILE_EXISTS};
}

DWORD WriteAll(HANDLE file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // WriteFile takes a 32-bit count, so the text goes out in pieces of at most 1 MiB: 2.5 MiB
        // normally takes three calls. Progress follows the count written, and empty text writes
        // nothing and succeeds.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, text.data() + done, chunk, &written, nullptr)) return GetLastError();
        done += written;
    }
    return ERROR_SUCCESS;
}

Status ReplaceWhole(const std::wstring& target, const std::string& text) {
    Result<Temporary> temp = CreateTemporary(target);
    if (!temp) return Error{temp.error()};
    FileHandle file(temp.value().handle);
    DWORD code = WriteAll(file.get(), text);
    if (code == ERROR_SUCCESS && !FlushFileBuffers(file.get())) code = GetLastError();
    // The file must be closed before the move, because its unshared handle would block the rename.
    // An earlier error is kept in preference to one from closing.
    if (!file.close() && code == ERROR_SUCCESS) code = GetLastError();
    if (code == ERROR_SUCCESS &&
        !MoveFileExW(temp.value().path.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        code = GetLastError();
    if (code != ERROR_SUCCESS) {
        // The handle is closed by now, so the temporary can be deleted. The error was saved in
        // code beforehand, since this call may change the last error.
        DeleteFileW(temp.value().path.c_str());
        return Error{static_cast<int>(code)};
    }
    return {};
}

// The writer's process id in a temporary's name "<file>.tmp-<pid>-<random>", or 0.
DWORD TemporaryOwner(const std::wstring& name) {
    // The last marker counts, so a file whose own name contains ".tmp-" is still read correctly.
    const std::size_t marker = name.rfind(L".tmp-");
    if (marker == std::wstring::npos) return 0;
    DWORD pid = 0;
    for (std::size_t i = marker + 5; i < name.size() && name[i] != L'-'; ++i) {
        // The bound is tested before multiplying: the largest value let through gives 999999999,
        // which fits a DWORD, and a tenth digit yields 0. For "a.tmp-1234-0f" the result is 1234.
        if (name[i] < L'0' || name[i] > L'9' || pid > 99999999) return 0;
        pid = pid * 10 + static_cast<DWORD>(name[i] - L'0');
    }
    return pid;
}

bool ProcessGone(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process != nullptr) {
        CloseHandle(process);
        return false;
    }
    // This is the code for an id that no process has. Other failures, such as denied access, mean
    // that the process may exist. A reused id also reads as alive, which leaves the temporary to
    // the age test.
    return GetLastError() == ERROR_INVALID_PARAMETER;
}

// Temporaries of the file whose writer is gone or that are over a minute old.
void RemoveStaleTemporaries(const std::wstring& target) {
    const std::size_t slash = target.rfind(L'\\');
    // The search returns bare names, so the folder with its closing backslash is needed to delete
    // them.
    const std::wstring folder = target.substr(0, slash + 1);
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((target + L".tmp-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    constexpr unsigned long long kMinute = 60ull * 10000000ull;  // in 100 ns
    do {
        const DWORD owner = TemporaryOwner(found.cFileName);
        // A name without a readable process id is left alone. In this do-while loop, continue
        // still goes on to FindNextFileW.
        if (owner == 0 || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        // The minute is added to the file's time, not subtracted from now: with a file time in the
        // future, an unsigned difference would wrap and look very old.
        const bool old = ticks(now) > ticks(found.ftLastWriteTime) + kMinute;
        // This process's own temporaries go by age alone, since another of its threads may be
        // writing one.
        if (old || (owner != GetCurrentProcessId() && ProcessGone(owner)))
            DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// "<name>.damaged-20261217-042930" in UTC, then "-2", "-3"... when that is taken.
std::wstring AsideName(const std::wstring& path, int attempt) {
    // The time is read anew for each attempt, so the stamp can move on to the next second between
    // tries.
    SYSTEMTIME now{};
    GetSystemTime(&now);
    wchar_t stamp[32];
    std::swprintf(stamp, 32, L"%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    std::wstring aside = path + L".damaged-" + stamp;
    if (attempt > 1) aside += L"-" + std::to_wstring(attempt);
    return aside;
}

}  // namespace

Result<std::string> ReadDataFile(const std::string& name, std::size_t maxSize) {
    Result<std::wstring> path = DataPath(name, false);
    if (!path) return Error{path.error()};
    return ReadWholeFile(path.value(), maxSize);
}

Status ReplaceDataFile(const std::string& name, const std::string& text) {
    Result<std::wstring> path = DataPath(name, true);
    if (!path) return Error{path.error()};
    // Runs before this call's own temporary exists. Its outcome is not checked, so a leftover that
    // cannot be deleted does not stop the replacement.
    RemoveStaleTemporaries(path.value());
    return ReplaceWhole(path.value(), text);
}

Result<std::string> SetDataFileAside(const std::string& name) {
    Result<std::wstring> path = DataPath(name, false);
    if (!path) return Error{path.error()};
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::wstring aside = AsideName(path.value(), attempt);
        // Without MOVEFILE_REPLACE_EXISTING an earlier aside of the same second is kept.
        if (MoveFileExW(path.value().c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH))
            return Narrow(aside);
        const DWORD code = GetLastError();
        if (code == ERROR_PATH_NOT_FOUND) return Error{ERROR_FILE_NOT_FOUND};
        // Only a taken name leads to the next suffix, up to "-100"; any other error ends the
        // search at once.
        if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS) return Error{static_cast<int>(code)};
    }
    return Error{ERROR_FILE_EXISTS};
}

std::string DataFilePath(const std::string& name) {
    Result<std::wstring> folder = DataFolder();
    // Neither checks the name nor creates anything. If the folder cannot be found, the text keeps
    // %APPDATA% unexpanded, which is readable but no path that the file functions would open.
    return folder ? Narrow(folder.value()) + "\\" + name : "%APPDATA%\\Tarnlight\\" + name;
}

Result<std::string> ReadFileAt(const std::string& path, std::size_t maxSize) {
    if (path.empty()) return Error{errors::kInvalidArgument};
    return ReadWholeFile(Wide(path), maxSize);
}

Status ReplaceFileAt(const std::string& path, const std::string& text) {
    if (path.empty()) return Error{errors::kInvalidArgument};
    // The caller's path is used as given: no folder is created and no older temporaries are
    // cleared. The new temporary is made beside the target, so that folder must exist and be
    // writable.
    return ReplaceWhole(Wide(path), text);
}

}  // namespace platform

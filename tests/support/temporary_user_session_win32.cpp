/*
 * Redirects this process's HKEY_CURRENT_USER to a new key and passes the client log's path to
 * child processes through TARNLIGHT_STUB_LOG, both set in the constructor and undone in the
 * destructor.
 */
#include "support/temporary_user_session_win32.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

namespace {

constexpr const char* kTestsKey = "Software\\TarnlightTests";

// The process id separates test programs running at once, the shared counter the names within one:
// process 412 gets session-412-0, then tarnlight-clients-412-1.
std::string UniqueName(const char* prefix) {
    static std::atomic<int> counter{0};
    return std::string(prefix) + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

std::string TemporaryFolder() {
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(sizeof folder, folder);
    return folder;
}

}  // namespace

TemporaryUserSession::TemporaryUserSession()
    : keyPath_(std::string(kTestsKey) + "\\" + UniqueName("session-")),
      clients_(TemporaryFolder() + UniqueName("tarnlight-clients-") + ".log") {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    valid_ = RegOverridePredefKey(HKEY_CURRENT_USER, key) == ERROR_SUCCESS;
    RegCloseKey(key);
    SetEnvironmentVariableA("TARNLIGHT_STUB_LOG", clients_.path().c_str());
}

TemporaryUserSession::~TemporaryUserSession() {
    SetEnvironmentVariableA("TARNLIGHT_STUB_LOG", nullptr);
    std::remove(clients_.path().c_str());
    // keyPath_ is relative to the real HKEY_CURRENT_USER, so the override must end before the
    // deletes, which would otherwise search inside the test key.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, keyPath_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, kTestsKey);  // fails, harmlessly, while others remain
}

bool TemporaryUserSession::storeUntouched() const {
    DWORD subkeys = 0;
    DWORD values = 0;
    // Under the override the root is the test key itself, created empty; a failed query counts as
    // touched.
    return RegQueryInfoKeyA(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subkeys, nullptr,
                            nullptr, &values, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys == 0 && values == 0;
}

#include "platform/win32/smb_connections_win32.h"

#include <windows.h>
#include <winnetwk.h>

namespace platform {

namespace {

// Ends an enumeration however the walk over it ends.
class Enumeration {
public:
    explicit Enumeration(HANDLE handle) : handle_(handle) {}
    ~Enumeration() { WNetCloseEnum(handle_); }
    Enumeration(const Enumeration&) = delete;
    Enumeration& operator=(const Enumeration&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

Result<std::vector<std::string>> ConnectedRemoteNames() {
    HANDLE handle = nullptr;
    const DWORD opened = WNetOpenEnumA(RESOURCE_CONNECTED, RESOURCETYPE_ANY, 0, nullptr, &handle);
    // No network provider at all (so it is under Wine): no connection either.
    if (opened == ERROR_NO_NETWORK) return std::vector<std::string>{};
    if (opened != NO_ERROR) return Error{static_cast<int>(opened)};
    const Enumeration enumeration(handle);
    std::vector<std::string> names;
    // Entries and the texts they point to share the buffer; whole entries keep it aligned.
    std::vector<NETRESOURCEA> buffer(64);
    for (;;) {
        DWORD count = 0xFFFFFFFF;
        DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(NETRESOURCEA));
        const DWORD listed = WNetEnumResourceA(enumeration.get(), &count, buffer.data(), &bytes);
        if (listed == ERROR_NO_MORE_ITEMS) return names;
        if (listed == ERROR_MORE_DATA) {
            buffer.resize(bytes / sizeof(NETRESOURCEA) + 1);
            continue;
        }
        if (listed != NO_ERROR) return Error{static_cast<int>(listed)};
        for (DWORD i = 0; i < count; ++i)
            if (buffer[i].lpRemoteName != nullptr) names.emplace_back(buffer[i].lpRemoteName);
    }
}

bool ConnectsToHost(const std::vector<std::string>& remoteNames, const std::string& host) {
    const std::string server = "\\\\" + host;
    for (const std::string& name : remoteNames)
        if (name.compare(0, server.size(), server) == 0 &&
            (name.size() == server.size() || name[server.size()] == '\\'))
            return true;
    return false;
}

}  // namespace platform

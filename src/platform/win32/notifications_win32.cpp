// Notifications as balloons of an icon of ours in the notification area. The icon is added on
// the first notification and stays until the program ends, since removing it takes its balloon
// away. Without a notification area (no shell running) the shell refuses at once: nothing waits.

#include "platform/notifications.h"

#include "platform/text_conversion.h"
#include "platform/win32/hidden_window_win32.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace platform {

namespace {

// IDR_MAINFRAME of the program's resources (ui/tarnlight.rc).
constexpr int kIconGroup = 128;

template <std::size_t N>
void CopyCut(wchar_t (&to)[N], const std::string& text) {
    const std::u16string wide = FromLocal8Bit(text);
    const std::size_t length = std::min(wide.size(), N - 1);
    std::copy_n(wide.begin(), length, to);
    to[length] = L'\0';
}

class TrayIcon {
public:
    TrayIcon() : window_([](UINT, WPARAM, LPARAM) {}) {}
    ~TrayIcon() {
        if (!added_) return;
        NOTIFYICONDATAW data = Base();
        Shell_NotifyIconW(NIM_DELETE, &data);
    }

    bool Show(const std::string& title, const std::string& body) {
        if (!window_.handle()) return false;
        NOTIFYICONDATAW data = Base();
        if (!added_) {
            data.uFlags = NIF_ICON | NIF_TIP;
            data.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconGroup));
            if (!data.hIcon) data.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32516));  // IDI_INFORMATION
            CopyCut(data.szTip, "Tarnlight");
            if (!Shell_NotifyIconW(NIM_ADD, &data)) return false;
            added_ = true;
        }
        data.uFlags = NIF_INFO;
        data.dwInfoFlags = NIIF_INFO;
        CopyCut(data.szInfoTitle, title);
        CopyCut(data.szInfo, body);
        return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    }

private:
    NOTIFYICONDATAW Base() const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = window_.handle();
        data.uID = 1;
        return data;
    }

    HiddenWindow window_;
    bool added_ = false;
};

}  // namespace

Status ShowDesktopNotification(const std::string& title, const std::string& body) {
    static TrayIcon icon;
    if (!icon.Show(title, body)) return Error(ENOENT);
    return {};
}

}  // namespace platform

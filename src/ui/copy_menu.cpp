// The copy menu of the main window: on the device list and the details panel, it copies the
// selected board's IP address, MAC address, host name (as the window shows it) or the command
// that reaches it. Ctrl+C on the list copies the IP address.

#include "discovery/announcement.h"
#include "discovery/visible_text.h"
#include "platform/clipboard.h"
#include "sessions/target_user.h"
#include "ui/connect_command.h"
#include "ui/device_details.h"
#include "ui/record_text.h"
#include "ui/resource_ids.h"
#include "ui/main_window.h"

namespace ui {

bool MainWindow::OnContextMenu(int controlId, platform::ScreenPoint at) {
    switch (controlId) {
    case IDC_DEVICE_LIST:
    case IDC_IP_ADDRESS:
    case IDC_MAC_ADDRESS:
    case IDC_IDENT:
    case IDC_DEVICE_INFO:
    case IDC_DEVICE_NAME: break;
    default: return false;
    }
    // With no board chosen there is nothing to copy; an edit field keeps its own menu.
    if (!m_deviceList.SelectedDeviceRecord()) return false;
    return ShowPopupMenu(IDR_COPY_MENU, at);
}

void MainWindow::OnCopyIpAddress() {
    if (const discovery::DeviceRecord* record = m_deviceList.SelectedDeviceRecord())
        platform::CopyTextToClipboard(discovery::FormatDottedAddress(record->ipAddress));
}

void MainWindow::OnCopyMacAddress() {
    if (const discovery::DeviceRecord* record = m_deviceList.SelectedDeviceRecord())
        platform::CopyTextToClipboard(discovery::FormatMacText(*record));
}

void MainWindow::OnCopyHostName() {
    if (const discovery::DeviceRecord* record = m_deviceList.SelectedDeviceRecord())
        platform::CopyTextToClipboard(discovery::VisibleText(FieldText(record->ident)));
}

void MainWindow::OnCopyCommand() {
    const discovery::DeviceRecord* record = m_deviceList.SelectedDeviceRecord();
    if (!record) return;
    // The name the SSH action would use now; reading it may store the default, as there, and
    // show the store's message, in whose loop the list may change: look the board up again.
    const std::string user = IsArm64Device(*record) ? sessions::ReadTargetUser() : std::string();
    record = m_deviceList.SelectedDeviceRecord();
    if (record) platform::CopyTextToClipboard(ConnectCommand(*record, user));
}

}  // namespace ui

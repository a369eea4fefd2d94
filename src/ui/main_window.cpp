#include "ui/main_window.h"

#include "platform/message_box.h"
#include "platform/program_end.h"
#include "platform/resources.h"
#include "platform/version_info.h"
#include "platform/window_styles.h"
#include "sessions/console_sessions.h"
#include "sessions/remote_desktop.h"
#include "sessions/smb_share.h"
#include "sessions/target_user.h"
#include "ui/device_details.h"
#include "ui/discovery_status_text.h"
#include "ui/program_version.h"
#include "ui/resource_ids.h"

namespace ui {

// Every command the window handles. Escape (kCommandCancel) runs the exit routine too, so
// that no Remote Desktop hint or SMB connection of the run is left behind.
const MainWindow::MessageMapEntry MainWindow::kMessageMap[] = {
    {IDC_DEVICE_LIST, platform::Notification::SelectionChanged, &MainWindow::ShowDeviceDetails},
    {IDC_CLEAR, platform::Notification::Clicked, &MainWindow::OnClear},
    {IDC_TELNET, platform::Notification::Clicked, &MainWindow::OnTelnet},
    {IDC_FTP, platform::Notification::Clicked, &MainWindow::OnFtp},
    {IDC_SMB, platform::Notification::Clicked, &MainWindow::OnSmb},
    {IDC_SSH, platform::Notification::Clicked, &MainWindow::OnSsh},
    {IDC_SFTP, platform::Notification::Clicked, &MainWindow::OnSftp},
    {ID_SETTINGS_TARGET_USERNAME, platform::Notification::Clicked, &MainWindow::OnTargetUsername},
    {ID_ABOUT_VERSION, platform::Notification::Clicked, &MainWindow::OnVersion},
    {IDC_REMOTE_DESK, platform::Notification::Clicked, &MainWindow::OnRemoteDesk},
    {IDC_EXIT, platform::Notification::Clicked, &MainWindow::OnExit},
    {platform::kCommandCancel, platform::Notification::Clicked, &MainWindow::OnExit},
    {IDC_DEVICE_LIST, platform::Notification::DoubleClicked, &MainWindow::OnDeviceDoubleClick},
    {IDC_DEVICE_LIST, platform::Notification::CopyKey, &MainWindow::OnCopyIpAddress},
    {ID_COPY_IP_ADDRESS, platform::Notification::Clicked, &MainWindow::OnCopyIpAddress},
    {ID_COPY_MAC_ADDRESS, platform::Notification::Clicked, &MainWindow::OnCopyMacAddress},
    {ID_COPY_HOST_NAME, platform::Notification::Clicked, &MainWindow::OnCopyHostName},
    {ID_COPY_COMMAND, platform::Notification::Clicked, &MainWindow::OnCopyCommand},
};

MainWindow::MainWindow(std::uint16_t discoveryPort)
    : platform::Dialog(IDD_TARNLIGHT_DIALOG), m_appIcon(IDR_MAINFRAME),
      m_discoveryPort(discoveryPort) {}

MainWindow::~MainWindow() {
    // No notification may reach the list once the dialog is gone.
    m_listener.reset();
    if (discovery::activeDeviceList == &m_deviceList) discovery::activeDeviceList = nullptr;
}

void MainWindow::BindControls() {
    platform::ListBox* list = nullptr;
    BindControl(IDC_DEVICE_LIST, list);
    m_deviceList.Attach(list);
    BindControl(IDC_IP_ADDRESS, m_ipAddress);
    BindControl(IDC_MAC_ADDRESS, m_macEdit);
    BindControl(IDC_IDENT, m_identEdit);
    BindControl(IDC_DEVICE_INFO, m_deviceInfoEdit);
    BindControl(IDC_DEVICE_NAME, m_deviceNameEdit);
    BindControl(IDC_TELNET, m_telnetButton);
    BindControl(IDC_REG_SAVE, m_regSaveButton);
    BindControl(IDC_FTP, m_ftpButton);
    BindControl(IDC_SMB, m_smbButton);
    BindControl(IDC_SSH, m_sshButton);
    BindControl(IDC_REMOTE_DESK, m_remoteDeskButton);
    BindControl(IDC_SFTP, m_sftpButton);
    BindControl(IDC_DISCOVERY_STATUS, m_statusLine);
}

bool MainWindow::OnInit() {
    platform::Dialog::OnInit();
    SetIcon(m_appIcon, true);
    SetIcon(m_appIcon, false);
    m_versionText = ProgramVersionText();
    SetText(platform::LoadText(IDS_TITLE) + " " + m_versionText);
    // The list is reachable before the listener exists, and the buttons are disabled before
    // the first board can be listed.
    discovery::activeDeviceList = &m_deviceList;
    DisableActionButtons();
    m_listener = std::make_unique<discovery::Listener>(m_discoveryPort);
    m_listener->SetStatusCallback([this] { ShowDiscoveryStatus(); });
    m_listener->Create();  // a failure shows in the status line; a held port is tried again
    return true;
}

void MainWindow::ShowDiscoveryStatus() {
    if (m_statusLine && m_listener)
        m_statusLine->SetText(DiscoveryStatusText(m_listener->Status(), m_deviceList.Count(),
                                                  m_deviceList.IsFull()));
}

void MainWindow::OnCommand(int id, platform::Notification code) {
    for (const MessageMapEntry& entry : kMessageMap) {
        if (entry.id == id && entry.code == code) {
            ++m_handlersRunning;
            (this->*entry.handler)();
            --m_handlersRunning;
            RunCleanUpsOnceUnwound();
            return;
        }
    }
    platform::Dialog::OnCommand(id, code);
}

void MainWindow::OnClose() { OnExit(); }

void MainWindow::OnTelnet() { sessions::RunTelnetAction(ReadTargetAddress()); }
void MainWindow::OnFtp() { sessions::RunFtpAction(ReadTargetAddress()); }
void MainWindow::OnSsh() { sessions::RunSshAction(ReadTargetAddress()); }
void MainWindow::OnSftp() { sessions::RunSftpAction(ReadTargetAddress()); }
void MainWindow::OnSmb() { sessions::RunSmbAction(m_deviceList.SelectedDeviceRecord()); }

void MainWindow::OnRemoteDesk() {
    sessions::RunRemoteDeskAction(m_deviceList.SelectedDeviceRecord(), ReadTargetAddress());
}

// The board's first action, as a click on its button: SSH for an ARM64 board, else Telnet.
void MainWindow::OnDeviceDoubleClick() {
    const discovery::DeviceRecord* record = m_deviceList.SelectedDeviceRecord();
    if (!record) return;
    const bool arm64 = IsArm64Device(*record);
    if (!(arm64 ? m_sshButton : m_telnetButton)->IsEnabled()) return;
    if (arm64)
        OnSsh();
    else
        OnTelnet();
}

void MainWindow::OnTargetUsername() { sessions::OnTargetUsername(); }

void MainWindow::OnVersion() { platform::ShowMessageBox(Text(), platform::MessageIcon::None); }

// The window, and whatever is open over it, goes first; the clean-ups follow once every
// handler that was running has returned, so that nothing an abandoned action still does (a
// login it records) comes after them.
void MainWindow::OnExit() {
    platform::EndEverythingOpen();
    End(1);
    m_cleanUpsPending = true;
    RunCleanUpsOnceUnwound();
}

void MainWindow::RunCleanUpsOnceUnwound() {
    if (!m_cleanUpsPending || m_handlersRunning > 0) return;
    m_cleanUpsPending = false;
    sessions::DeleteRdpServerKeys();
    sessions::DeleteSmbCredentials();
}

}  // namespace ui

/*
 * Turns control notifications and menu commands into handler calls through one table, and keeps a
 * discovery listener running while the dialog lives. OnInitDialog publishes the device list
 * through activeDeviceList, disables the action buttons and only then starts the listener; the
 * destructor stops the listener before it withdraws the list. The session actions take their
 * target from the address field, the selected record or both. The Exit command, Escape and the
 * close box share one way out, OnExit.
 */
#include "ui/tarnlight_dlg.h"

#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/version_info.h"
#include "platform/window_styles.h"
#include "sessions/console_sessions.h"
#include "sessions/remote_desktop.h"
#include "sessions/smb_share.h"
#include "sessions/target_user.h"
#include "ui/device_details.h"
#include "ui/discovery_status_text.h"
#include "ui/read_version_text.h"
#include "ui/resource_ids.h"

// Every command the window handles. Escape (IDCANCEL) runs the exit routine too, so that no
// Remote Desktop hint or SMB connection of the run is left behind.
const CTarnlightDlg::MessageMapEntry CTarnlightDlg::kMessageMap[] = {
    {IDC_DEVICE_LIST, platform::LBN_SELCHANGE, &CTarnlightDlg::ShowDeviceDetails},
    {IDC_CLEAR, platform::BN_CLICKED, &CTarnlightDlg::OnClear},
    {IDC_TELNET, platform::BN_CLICKED, &CTarnlightDlg::OnTelnet},
    {IDC_FTP, platform::BN_CLICKED, &CTarnlightDlg::OnFtp},
    {IDC_SMB, platform::BN_CLICKED, &CTarnlightDlg::OnSmb},
    {IDC_SSH, platform::BN_CLICKED, &CTarnlightDlg::OnSsh},
    {IDC_SFTP, platform::BN_CLICKED, &CTarnlightDlg::OnSftp},
    {ID_SETTINGS_TARGET_USERNAME, 0, &CTarnlightDlg::OnTargetUsername},
    {ID_ABOUT_VERSION, 0, &CTarnlightDlg::OnVersion},
    {IDC_REMOTE_DESK, platform::BN_CLICKED, &CTarnlightDlg::OnRemoteDesk},
    {IDC_EXIT, platform::BN_CLICKED, &CTarnlightDlg::OnExit},
    {platform::IDCANCEL, platform::BN_CLICKED, &CTarnlightDlg::OnExit},
    {IDC_DEVICE_LIST, platform::kListDoubleClicked, &CTarnlightDlg::OnDeviceDoubleClick},
    {IDC_DEVICE_LIST, platform::kListCopyKey, &CTarnlightDlg::OnCopyIpAddress},
    {ID_COPY_IP_ADDRESS, 0, &CTarnlightDlg::OnCopyIpAddress},
    {ID_COPY_MAC_ADDRESS, 0, &CTarnlightDlg::OnCopyMacAddress},
    {ID_COPY_HOST_NAME, 0, &CTarnlightDlg::OnCopyHostName},
    {ID_COPY_COMMAND, 0, &CTarnlightDlg::OnCopyCommand},
};

CTarnlightDlg::CTarnlightDlg(std::uint16_t discoveryPort)
    : platform::Dialog(IDD_TARNLIGHT_DIALOG), m_appIcon(IDR_MAINFRAME),
      m_discoveryPort(discoveryPort) {}

CTarnlightDlg::~CTarnlightDlg() {
    // No notification may reach the list once the dialog is gone.
    m_listener.reset();
    // The pointer is cleared only while it still names this dialog's list, so a list published by
    // another dialog stays reachable.
    if (activeDeviceList == &m_deviceList) activeDeviceList = nullptr;
}

void CTarnlightDlg::DoDataExchange() {
    platform::ListBox* list = nullptr;
    BindControl(IDC_DEVICE_LIST, list);
    // The list box is bound to a local pointer first because m_deviceList is a wrapper that takes
    // the control through Attach; the other controls are bound straight to their members.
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

bool CTarnlightDlg::OnInitDialog() {
    platform::Dialog::OnInitDialog();
    SetIcon(m_appIcon, true);
    SetIcon(m_appIcon, false);
    // Read once from the running executable's own file; a version of 1.4 makes the title
    // "Tarnlight 1.4".
    m_versionText = ReadVersionText(platform::ModuleFileName());
    SetWindowText(platform::LoadString(IDS_TITLE) + " " + m_versionText);
    // The list is reachable before the listener exists, and the buttons are disabled before
    // the first board can be listed.
    activeDeviceList = &m_deviceList;
    DisableActionButtons();
    m_listener = std::make_unique<Listener>(m_discoveryPort);
    // Set before Create so that the outcome of the first attempt can already be shown. The
    // callback holds this, so the listener must not outlive the dialog.
    m_listener->SetStatusCallback([this] { ShowDiscoveryStatus(); });
    m_listener->Create();  // a failure shows in the status line; a held port is tried again
    return true;
}

// Both pointers are tested because a callback can come while either is missing: during the
// destructor's reset, m_listener is already null while the old listener is being destroyed.
void CTarnlightDlg::ShowDiscoveryStatus() {
    if (m_statusLine && m_listener)
        m_statusLine->SetWindowText(DiscoveryStatusText(m_listener->Status(), m_deviceList.Count(),
                                                        m_deviceList.IsFull()));
}

// The first entry whose id and code both match wins. The device list has three entries that differ
// only in their code: selection, double click and copy key. Menu commands are listed with code 0.
void CTarnlightDlg::OnCommand(int id, int code) {
    for (const MessageMapEntry& entry : kMessageMap) {
        if (entry.id == id && entry.code == code) {
            (this->*entry.handler)();
            return;
        }
    }
    // Commands without an entry get the base dialog's handling.
    platform::Dialog::OnCommand(id, code);
}

void CTarnlightDlg::OnClose() { OnExit(); }

void CTarnlightDlg::OnTelnet() { RunTelnetAction(ReadTargetAddress()); }
void CTarnlightDlg::OnFtp() { RunFtpAction(ReadTargetAddress()); }
void CTarnlightDlg::OnSsh() { RunSshAction(ReadTargetAddress()); }
void CTarnlightDlg::OnSftp() { RunSftpAction(ReadTargetAddress()); }
// SMB works from the selected board's record, where the four actions above use whatever address
// the field gives.
void CTarnlightDlg::OnSmb() { RunSmbAction(m_deviceList.SelectedDeviceRecord()); }

void CTarnlightDlg::OnRemoteDesk() {
    RunRemoteDeskAction(m_deviceList.SelectedDeviceRecord(), ReadTargetAddress());
}

// The board's first action, as a click on its button: SSH for an ARM64 board, else Telnet.
void CTarnlightDlg::OnDeviceDoubleClick() {
    // Null when no board is selected; a double click then does nothing.
    const DeviceRecord* record = m_deviceList.SelectedDeviceRecord();
    if (!record) return;
    const bool arm64 = IsArm64Device(*record);
    // The handlers below are called directly, not through the button, so a disabled button has to
    // be respected here.
    if (!(arm64 ? m_sshButton : m_telnetButton)->IsWindowEnabled()) return;
    if (arm64)
        OnSsh();
    else
        OnTelnet();
}

// The leading :: picks the free function; without it the method would call itself without end.
void CTarnlightDlg::OnTargetUsername() { ::OnTargetUsername(); }

// Shows the window title, which OnInitDialog has already completed with the version.
void CTarnlightDlg::OnVersion() {
    platform::MessageBox(GetWindowText(), platform::MessageIcon::None);
}

// Cleans up before EndDialog, so the Remote Desktop keys and SMB credentials are dealt with while
// the dialog still stands. The result is 1 whichever way the user leaves.
void CTarnlightDlg::OnExit() {
    DeleteRdpServerKeys();
    DeleteSmbCredentials();
    EndDialog(1);
}

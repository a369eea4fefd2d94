#pragma once
namespace ui {

// Resource numbers of the executable: dialogs, controls, menu commands, strings and icons.
// Every layer names them by these constants, never by bare numbers.

// Dialogs and menus.
constexpr int IDD_TARNLIGHT_DIALOG = 102;
constexpr int IDD_TARGET_USER = 135;
constexpr int IDR_MAIN_MENU = 139;
constexpr int IDR_COPY_MENU = 140;  // the context menu of the device list and the details

// Strings.
constexpr int IDS_SOCKETS_INIT_FAILED = 103;
constexpr int IDS_TITLE = 104;

// Icon group.
constexpr int IDR_MAINFRAME = 128;

// Controls of dialog 102.
constexpr int IDC_STATIC = -1;
constexpr int IDC_EXIT = 1;  // the command the Enter key sends
constexpr int IDC_DEVICE_LIST = 1000;
constexpr int IDC_IP_ADDRESS = 1001;
constexpr int IDC_CLEAR = 1002;
constexpr int IDC_DEVICE_INFO = 1004;
constexpr int IDC_IDENT = 1005;
constexpr int IDC_DEVICE_NAME = 1006;
constexpr int IDC_MAC_ADDRESS = 1007;
constexpr int IDC_GROUP_DEVICES = 1008;
constexpr int IDC_GROUP_INFORMATION = 1009;
constexpr int IDC_GROUP_ACTIONS = 1010;
constexpr int IDC_TELNET = 1011;
constexpr int IDC_REG_SAVE = 1012;
constexpr int IDC_FTP = 1013;
constexpr int IDC_SSH = 1014;
constexpr int IDC_REMOTE_DESK = 1015;
constexpr int IDC_SMB = 1016;
constexpr int IDC_SFTP = 1017;
constexpr int IDC_DISCOVERY_STATUS = 1018;  // the status line under the actions

// Controls of dialog 135.
constexpr int IDC_TARGET_USER_EDIT = 1012;

// Menu commands of menu 139.
constexpr int ID_ABOUT_VERSION = 32774;
constexpr int ID_SETTINGS_TARGET_USERNAME = 32775;

// Commands of the copy menu 140.
constexpr int ID_COPY_IP_ADDRESS = 32776;
constexpr int ID_COPY_MAC_ADDRESS = 32777;
constexpr int ID_COPY_HOST_NAME = 32778;
constexpr int ID_COPY_COMMAND = 32779;

}  // namespace ui

#pragma once
// Style bits, notification codes and command ids of the dialog framework. They keep the
// classic dialog-template values so templates read like the resource scripts they mirror.

#include <cstdint>

namespace platform {

// Window styles.
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_VSCROLL = 0x00200000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;  // shares its bit with WS_GROUP (top-level only)
constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;

// Dialog styles.
constexpr std::uint32_t DS_MODALFRAME = 0x80;
constexpr std::uint32_t DS_SETFONT = 0x40;
constexpr std::uint32_t DS_FIXEDSYS = 0x0008;

// List box styles.
constexpr std::uint32_t LBS_NOTIFY = 0x0001;
constexpr std::uint32_t LBS_SORT = 0x0002;
constexpr std::uint32_t LBS_NOINTEGRALHEIGHT = 0x0100;

// Edit styles.
constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr std::uint32_t ES_READONLY = 0x0800;

// Button styles.
constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr std::uint32_t BS_GROUPBOX = 0x7;

// Static styles.
constexpr std::uint32_t SS_LEFT = 0x0;
constexpr std::uint32_t SS_LEFTNOWORDWRAP = 0xC;

// Command ids the framework itself sends.
constexpr int IDOK = 1;      // Enter while no push button has the focus
constexpr int IDCANCEL = 2;  // Escape

// Notification codes delivered with a command.
constexpr int BN_CLICKED = 0;
constexpr int LBN_SELCHANGE = 1;
// Our own list box notifications: a double click on an entry, and the Copy key (Ctrl+C) while
// the list has the focus, which the list then leaves to the dialog. Sent with LBS_NOTIFY.
constexpr int kListDoubleClicked = 2;
constexpr int kListCopyKey = 0x100;

// Messages of a dialog procedure (see dialog_box.h).
constexpr int WM_INITDIALOG = 0x0110;
constexpr int WM_COMMAND = 0x0111;
constexpr int WM_CLOSE = 0x0010;

}  // namespace platform

/*
 * Describes the main window as plain data: first the frame with its menu, title and font, then the
 * controls with their kind, id, text, place and style. The style sets at the top are shared by
 * controls that behave alike. Nothing here reacts to input; the ids are what tie a control to the
 * code that handles it.
 */
#include "ui/main_dialog_template.h"

#include "platform/window_styles.h"
#include "ui/resource_ids.h"

namespace ui {

using namespace platform;

namespace {

// A tab stop although read-only, so the keyboard can reach the text to select it; long text
// scrolls sideways instead of being cut off.
constexpr ControlStyle kReadOnlyEdit = Style::Visible | Style::Border | Style::TabStop |
                                       EditStyle::ReadOnly | EditStyle::AutoHorizontalScroll;
// Starts disabled because no board is chosen when the window opens, and an action needs one.
constexpr ControlStyle kActionButton = Style::Visible | Style::Disabled | Style::TabStop;
// For Clear and Exit, which need no chosen board.
constexpr ControlStyle kPlainButton = Style::Visible | Style::TabStop;
// Each label starts a control group of its own, as static text usually does in Windows dialogs.
constexpr ControlStyle kLabel = Style::Visible | Style::Group;
// Only a frame around other controls, so it takes no tab stop.
constexpr ControlStyle kGroupBox = Style::Visible;

}  // namespace

// Builds a new template at each call, so a caller may alter its copy.
DialogTemplate MainDialogTemplate() {
    DialogTemplate dialog;
    dialog.x = 0;
    dialog.y = 0;
    // The right-hand group box ends at 118 + 151 = 269, which leaves the same margin of 6 as on
    // the left.
    dialog.cx = 275;
    dialog.cy = 205;  // the status line's 12 units under the buttons
    // SetFont is what makes the font name and size below count. Positions are in dialog units,
    // which scale with that font, so another font resizes the whole window.
    dialog.style = DialogStyle::Popup | DialogStyle::Visible | DialogStyle::Caption |
                   DialogStyle::SystemMenu | DialogStyle::MinimizeBox | DialogStyle::ModalFrame |
                   DialogStyle::SetFont | DialogStyle::FixedSys | DialogStyle::AppWindow;
    dialog.menuId = IDR_MAIN_MENU;
    dialog.caption = "Tarnlight";
    dialog.fontName = "MS Shell Dlg";
    dialog.pointSize = 8;
    // Moving an entry changes the tab order, which is not the order on screen: Tab goes from
    // Telnet to Clear and Exit, and only then to FTP and SSH. Each label starts at 125 and is 51
    // wide, so it ends at 176, where its field begins; the rows are 20 apart. The labels share
    // IDC_STATIC, so code cannot tell them apart by id.
    dialog.controls = {
        {ControlKind::ListBox, IDC_DEVICE_LIST, "", 13, 18, 91, 95,
         Style::Visible | Style::Border | Style::VerticalScroll | Style::TabStop | ListStyle::Notify |
             ListStyle::Sorted | ListStyle::NoIntegralHeight},
        // Read-only rather than disabled, so its text is readable and can be selected; no tab
        // stop, so Tab still passes it by.
        {ControlKind::IpAddress, IDC_IP_ADDRESS, "", 176, 18, 85, 14,
         Style::Visible | EditStyle::ReadOnly},
        {ControlKind::Edit, IDC_MAC_ADDRESS, "", 176, 38, 85, 14, kReadOnlyEdit},
        {ControlKind::Edit, IDC_IDENT, "", 176, 58, 85, 14, kReadOnlyEdit},
        {ControlKind::Edit, IDC_DEVICE_INFO, "", 176, 78, 85, 14, kReadOnlyEdit},
        {ControlKind::Edit, IDC_DEVICE_NAME, "", 176, 98, 85, 14, kReadOnlyEdit},
        {ControlKind::PushButton, IDC_TELNET, "Telnet", 13, 151, 50, 14, kActionButton},
        {ControlKind::PushButton, IDC_CLEAR, "Clear", 79, 175, 50, 14, kPlainButton},
        {ControlKind::PushButton, IDC_EXIT, "Exit", 137, 175, 50, 14, kPlainButton},
        {ControlKind::StaticText, IDC_STATIC, "Device Name:", 125, 98, 51, 15, kLabel},
        {ControlKind::StaticText, IDC_STATIC, "Device Info:", 125, 78, 51, 15, kLabel},
        {ControlKind::GroupBox, IDC_GROUP_DEVICES, "Available Devices", 6, 7, 106, 113, kGroupBox},
        {ControlKind::GroupBox, IDC_GROUP_INFORMATION, "Device information", 118, 7, 151, 113,
         kGroupBox},
        {ControlKind::StaticText, IDC_STATIC, "IP address:", 125, 18, 51, 15, kLabel},
        {ControlKind::StaticText, IDC_STATIC, "MAC address:", 125, 38, 51, 15, kLabel},
        {ControlKind::StaticText, IDC_STATIC, "Ident:", 125, 58, 51, 15,
         Style::Visible | Style::Group | TextStyle::NoWordWrap},
        {ControlKind::GroupBox, IDC_GROUP_ACTIONS, "Actions", 6, 122, 263, 50, kGroupBox},
        // Never shown: not visible, and nothing ever enables it.
        {ControlKind::PushButton, IDC_REG_SAVE, "reg save", 202, 151, 51, 14,
         Style::Disabled | Style::TabStop},
        {ControlKind::PushButton, IDC_FTP, "FTP", 76, 151, 50, 14, kActionButton},
        {ControlKind::PushButton, IDC_SSH, "SSH", 13, 132, 50, 14, kActionButton},
        {ControlKind::PushButton, IDC_REMOTE_DESK, "Remote Desk", 202, 132, 50, 14, kActionButton},
        {ControlKind::PushButton, IDC_SMB, "SMB", 139, 132, 50, 14, kActionButton},
        {ControlKind::PushButton, IDC_SFTP, "SFTP", 76, 132, 50, 14, kActionButton},
        // Last in the template and no tab stop: the tab order of the rows above is unchanged.
        {ControlKind::StaticText, IDC_DISCOVERY_STATUS, "", 6, 193, 263, 10,
         Style::Visible | TextStyle::NoWordWrap},
    };
    return dialog;
}

}  // namespace ui

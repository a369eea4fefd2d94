/*
 * Describes the target-user dialog as data: a small captioned popup with two buttons, a label and
 * one edit field, placed in dialog units. The command and control numbers given here are what the
 * dialog's code finds its controls by.
 */
#include "ui/user_name_dialog_template.h"

#include "platform/window_styles.h"
#include "sessions/user_name_dialog.h"
#include "ui/resource_ids.h"

namespace ui {

using namespace platform;

DialogTemplate UserNameDialogTemplate() {
    DialogTemplate dialog;
    dialog.cx = 125;
    dialog.cy = 63;
    // SetFont goes with the font name and point size filled in below.
    dialog.style = DialogStyle::Popup | DialogStyle::Caption | DialogStyle::SystemMenu |
                   DialogStyle::ModalFrame | DialogStyle::SetFont | DialogStyle::FixedSys;
    dialog.caption = "Tarnlight - SSH User";
    dialog.fontName = "MS Shell Dlg";
    dialog.pointSize = 8;
    // The controls keep a margin of 7 units: Cancel ends at 68 + 50 = 118 of 125 across, and both
    // buttons end at 42 + 14 = 56 of 63 down.
    dialog.controls = {
        {ControlKind::PushButton, kCommandOk, "OK", 7, 42, 50, 14,
         Style::Visible | Style::TabStop | ButtonStyle::Default},
        {ControlKind::PushButton, kCommandCancel, "Cancel", 68, 42, 50, 14,
         Style::Visible | Style::TabStop},
        {ControlKind::StaticText, IDC_STATIC, "Default Target Username", 7, 7, 82, 8,
         Style::Visible | Style::Group},
        // Takes no more than the dialog's buffer keeps, so what is shown is what is stored.
        {ControlKind::Edit, IDC_TARGET_USER_EDIT, "", 7, 20, 111, 14,
         Style::Visible | Style::Border | Style::TabStop | EditStyle::AutoHorizontalScroll,
         sessions::kUserNameBufferUnits - 1},
    };
    return dialog;
}

}  // namespace ui

#include "ui/user_name_dialog_template.h"

#include "platform/window_styles.h"
#include "ui/resource_ids.h"

using namespace platform;

DialogTemplate UserNameDialogTemplate() {
    DialogTemplate dialog;
    dialog.cx = 125;
    dialog.cy = 63;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
    dialog.caption = "Tarnlight - SSH User";
    dialog.fontName = "MS Shell Dlg";
    dialog.pointSize = 8;
    dialog.controls = {
        {ControlKind::PushButton, IDOK, "OK", 7, 42, 50, 14,
         WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {ControlKind::PushButton, IDCANCEL, "Cancel", 68, 42, 50, 14,
         WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {ControlKind::StaticText, IDC_STATIC, "Default Target Username", 7, 7, 82, 8,
         WS_VISIBLE | WS_GROUP | SS_LEFT},
        // No length limit: the reader takes at most 99 units of whatever is typed.
        {ControlKind::Edit, IDC_TARGET_USER_EDIT, "", 7, 20, 111, 14,
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    };
    return dialog;
}

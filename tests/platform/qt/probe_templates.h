/*
 * Registers a small dialog, a variant of it whose menu does not exist, a menu and an icon under
 * fixed ids, for tests that create dialogs from them. RegisterTemplates has to run before a dialog
 * is created by these ids; the fixtures call it once in SetUpTestSuite. The tests rely on the
 * order, positions and styles of the controls, so a change here can break their expectations.
 */
#pragma once
// Small dialog templates the framework tests build windows from.

#include "platform/dialog_template.h"
#include "platform/resources.h"
#include "platform/window_styles.h"

namespace probe {

using namespace platform;

constexpr int kDialog = 9001;
constexpr int kMenu = 9002;
constexpr int kIcon = 9003;
constexpr int kNoMenuDialog = 9004;  // names a menu nobody registered
// RegisterTemplates puts nothing under this id, so lookups with it must fail.
constexpr int kUnknown = 9099;

constexpr int kReadOnlyEdit = 10;
constexpr int kAddress = 11;
constexpr int kButton = 12;
constexpr int kDisabledButton = 13;
constexpr int kHiddenButton = 14;
constexpr int kGroup = 15;
constexpr int kEdit = 16;
constexpr int kList = 17;
constexpr int kMenuCommand = 32001;

inline constexpr ControlStyle kVisibleTab = Style::Visible | Style::TabStop;

inline void RegisterTemplates() {
    DialogTemplate dialog;
    dialog.cx = 160;
    dialog.cy = 100;  // the list box reaches 98
    dialog.style = DialogStyle::Popup | DialogStyle::Caption | DialogStyle::SystemMenu |
                   DialogStyle::MinimizeBox | DialogStyle::ModalFrame;
    dialog.menuId = kMenu;
    dialog.caption = "Probe";
    // The order is the tab order. The group box comes first without a tab stop, so the first focus
    // goes to kReadOnlyEdit.
    dialog.controls = {
        {ControlKind::GroupBox, kGroup, "Frame", 2, 2, 156, 60, Style::Visible},
        {ControlKind::Edit, kReadOnlyEdit, "fixed", 10, 20, 40, 14, kVisibleTab | Style::Border | EditStyle::ReadOnly},
        {ControlKind::IpAddress, kAddress, "", 60, 20, 80, 14, kVisibleTab},
        {ControlKind::PushButton, kButton, "Go", 10, 40, 40, 14, kVisibleTab},
        {ControlKind::PushButton, kDisabledButton, "Off", 60, 40, 40, 14, kVisibleTab | Style::Disabled},
        {ControlKind::PushButton, kHiddenButton, "Gone", 110, 40, 40, 14, Style::TabStop},
        {ControlKind::StaticText, -1, "Label:", 10, 66, 40, 8, Style::Visible},
        {ControlKind::Edit, kEdit, "", 60, 66, 80, 14, kVisibleTab | Style::Border | EditStyle::AutoHorizontalScroll},
        {ControlKind::ListBox, kList, "", 10, 82, 60, 16, kVisibleTab | Style::Border | ListStyle::Notify | ListStyle::Sorted},
    };
    RegisterDialog(kDialog, dialog);
    dialog.menuId = 9098;
    RegisterDialog(kNoMenuDialog, dialog);

    RegisterMenu(kMenu, MenuTemplate{{{"Tools", {{"Run", kMenuCommand}}}}});

    // Static, so the pixel data outlives this call.
    static const char* const xpm[] = {"2 2 1 1", "a c #FF0000", "aa", "aa"};
    RegisterIcon(kIcon, IconGroup{{{2, 24, xpm}}});
}

}  // namespace probe

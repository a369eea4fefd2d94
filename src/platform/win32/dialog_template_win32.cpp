/*
 * Turns dialog data into the binary extended template from which the dialog manager can build a
 * window without a resource. BuildDialogTemplate writes a header, an optional font block and then
 * one record for each control, in the order the format fixes, since nothing in the stream names
 * its fields. The style functions translate flags into Windows bits, and TemplateWriter collects
 * 16-bit units and pads where a DWORD boundary is required.
 */
#include "platform/win32/dialog_template_win32.h"

#include "platform/win32/locale_text_win32.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

namespace platform::win32 {

namespace {

// WS_VISIBLE is never among the bits, and AppWindow is left out because it is an extended style,
// written on its own.
DWORD DialogStyleBits(DialogStyles style) {
    DWORD bits = 0;
    if (style.Has(DialogStyle::Popup)) bits |= WS_POPUP;
    if (style.Has(DialogStyle::Caption)) bits |= WS_CAPTION;
    if (style.Has(DialogStyle::SystemMenu)) bits |= WS_SYSMENU;
    if (style.Has(DialogStyle::MinimizeBox)) bits |= WS_MINIMIZEBOX;
    if (style.Has(DialogStyle::ModalFrame)) bits |= DS_MODALFRAME;
    if (style.Has(DialogStyle::SetFont)) bits |= DS_SETFONT;
    if (style.Has(DialogStyle::FixedSys)) bits |= DS_FIXEDSYS;
    return bits;
}

DWORD KindStyleBits(const ControlTemplate& control) {
    const ControlStyle& style = control.style;
    switch (control.kind) {
    case ControlKind::ListBox: {
        DWORD bits = 0;
        if (style.Has(ListStyle::Notify)) bits |= LBS_NOTIFY;
        if (style.Has(ListStyle::Sorted)) bits |= LBS_SORT;
        if (style.Has(ListStyle::NoIntegralHeight)) bits |= LBS_NOINTEGRALHEIGHT;
        return bits;
    }
    case ControlKind::Edit: {
        DWORD bits = ES_LEFT;
        if (style.Has(EditStyle::AutoHorizontalScroll)) bits |= ES_AUTOHSCROLL;
        if (style.Has(EditStyle::ReadOnly)) bits |= ES_READONLY;
        return bits;
    }
    case ControlKind::IpAddress:
        return 0;  // its fields are edits of its own
    case ControlKind::PushButton:
        return style.Has(ButtonStyle::Default) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    case ControlKind::StaticText:
        return style.Has(TextStyle::NoWordWrap) ? SS_LEFTNOWORDWRAP : SS_LEFT;
    case ControlKind::GroupBox:
        return BS_GROUPBOX;
    }
    return 0;
}

DWORD ControlStyleBits(const ControlTemplate& control) {
    DWORD bits = WS_CHILD | KindStyleBits(control);
    const ControlStyle& style = control.style;
    if (style.Has(Style::Visible)) bits |= WS_VISIBLE;
    if (style.Has(Style::Disabled)) bits |= WS_DISABLED;
    if (style.Has(Style::Border)) bits |= WS_BORDER;
    if (style.Has(Style::VerticalScroll)) bits |= WS_VSCROLL;
    if (style.Has(Style::Group)) bits |= WS_GROUP;
    if (style.Has(Style::TabStop)) bits |= WS_TABSTOP;
    return bits;
}

// Appends 16-bit units; the template is a stream of them, with DWORDs where it says so.
class TemplateWriter {
public:
    void Word(std::uint16_t value) { units_.push_back(value); }
    // Low half first, the layout of a little-endian DWORD: 0x00010002 becomes 0x0002, 0x0001.
    void Dword(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    // Negative values keep their two's complement form: -1 is written as 0xFFFF.
    void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
    void Text(const std::wstring& text) {
        for (wchar_t unit : text) Word(static_cast<std::uint16_t>(unit));
        Word(0);
    }
    // Counts from the start of the stream: after 5 units one zero is added, and the next field
    // begins at byte 12.
    void AlignToDword() {
        if (units_.size() % 2) Word(0);
    }
    std::vector<std::uint32_t> Bytes() {
        // Without the padding, 7 units would be 14 bytes copied into room for 12.
        AlignToDword();
        std::vector<std::uint32_t> out(units_.size() / 2);
        std::memcpy(out.data(), units_.data(), units_.size() * sizeof(std::uint16_t));
        return out;
    }

private:
    std::vector<std::uint16_t> units_;
};

}  // namespace

const wchar_t* ControlClassName(ControlKind kind) {
    switch (kind) {
    case ControlKind::ListBox:
        return L"LISTBOX";
    case ControlKind::IpAddress:
        // This class belongs to the common controls and must be registered before the window is
        // created, or creation fails.
        return WC_IPADDRESSW;
    case ControlKind::Edit:
        return L"EDIT";
    case ControlKind::PushButton:
    case ControlKind::GroupBox:
        return L"BUTTON";
    case ControlKind::StaticText:
        return L"STATIC";
    }
    return L"STATIC";
}

std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialog) {
    TemplateWriter out;
    out.Word(1);       // dlgVer
    out.Word(0xFFFF);  // signature: an extended template
    out.Dword(0);      // helpID
    out.Dword(dialog.style.Has(DialogStyle::AppWindow) ? WS_EX_APPWINDOW : 0);
    out.Dword(DialogStyleBits(dialog.style));
    // Must match the number of records written below, as the dialog manager relies on it to know
    // where to stop.
    out.Word(static_cast<std::uint16_t>(dialog.controls.size()));
    out.Short(dialog.x);
    out.Short(dialog.y);
    out.Short(dialog.cx);
    out.Short(dialog.cy);
    out.Word(0);  // no menu here: the frame attaches one built from the menu data
    out.Word(0);  // the dialog manager's own window class
    out.Text(Wide(dialog.caption));
    // Tied to the same flag as DS_SETFONT: the system expects this block only with that bit, and
    // would otherwise read it as part of the first control.
    if (dialog.style.Has(DialogStyle::SetFont)) {
        out.Short(dialog.pointSize);
        out.Word(FW_NORMAL);
        // DEFAULT_CHARSET is 1, so the word is 0x0100, stored as the bytes 0 and 1.
        out.Word(static_cast<std::uint16_t>(DEFAULT_CHARSET << 8));  // italic 0, then charset
        out.Text(dialog.fontName.empty() ? std::wstring(L"MS Shell Dlg") : Wide(dialog.fontName));
    }
    for (const ControlTemplate& control : dialog.controls) {
        // Texts of varying length can leave the stream at an odd unit, but each control record has
        // to start on a DWORD boundary.
        out.AlignToDword();
        out.Dword(0);  // helpID
        out.Dword(0);  // exStyle
        out.Dword(ControlStyleBits(control));
        out.Short(control.x);
        out.Short(control.y);
        out.Short(control.cx);
        out.Short(control.cy);
        out.Dword(static_cast<std::uint32_t>(control.id));
        out.Text(ControlClassName(control.kind));
        out.Text(Wide(control.text));
        out.Word(0);  // no creation data
    }
    return out.Bytes();
}

}  // namespace platform::win32

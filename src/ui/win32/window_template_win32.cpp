#include "ui/win32/window_template_win32.h"

#include "platform/text_conversion.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

namespace ui::win32 {

namespace {

using ui::ControlKind;
using ui::ControlLayout;

DWORD WindowStyle(const ui::WindowLayout& layout) {
    DWORD bits = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS;
    // A resizable window has a sizing border; a fixed one the dialog's own.
    bits |= layout.resizable ? WS_THICKFRAME | WS_MAXIMIZEBOX : DS_MODALFRAME;
    if (layout.minimizeBox) bits |= WS_MINIMIZEBOX;
    return bits;
}

DWORD KindStyle(const ControlLayout& control) {
    switch (control.kind) {
    case ControlKind::List:
        // Columns; the view keeps the rows and their order, and gives the texts on demand.
        return WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_OWNERDATA;
    case ControlKind::AddressField:
        return 0;  // its four fields are edits of its own, made read-only by the view
    case ControlKind::TextField:
        return WS_BORDER | ES_LEFT | ES_AUTOHSCROLL | (control.readOnly ? ES_READONLY : 0);
    case ControlKind::Button:
        // A button nobody addresses is never enabled.
        return (control.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
               (control.part == ui::ControlPart::None ? WS_DISABLED : 0);
    case ControlKind::Label:
        return SS_LEFT | WS_GROUP;
    case ControlKind::GroupBox:
        return BS_GROUPBOX;
    case ControlKind::StatusLine:
        return SS_LEFTNOWORDWRAP;
    }
    return 0;
}

DWORD ControlStyle(const ControlLayout& control) {
    DWORD bits = WS_CHILD | KindStyle(control);
    if (control.shown) bits |= WS_VISIBLE;
    if (control.tabStop) bits |= WS_TABSTOP;
    return bits;
}

const wchar_t* ClassName(ControlKind kind) {
    switch (kind) {
    case ControlKind::List:
        return WC_LISTVIEWW;
    case ControlKind::AddressField:
        return WC_IPADDRESSW;
    case ControlKind::TextField:
        return L"EDIT";
    case ControlKind::Button:
    case ControlKind::GroupBox:
        return L"BUTTON";
    case ControlKind::Label:
    case ControlKind::StatusLine:
        return L"STATIC";
    }
    return L"STATIC";
}

// Appends 16-bit units; the template is a stream of them, with DWORDs where it says so.
class TemplateWriter {
public:
    void Word(std::uint16_t value) { units_.push_back(value); }
    void Dword(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
    void Text(std::u16string_view text) {
        for (char16_t unit : text) Word(static_cast<std::uint16_t>(unit));
        Word(0);
    }
    void AlignToDword() {
        if (units_.size() % 2) Word(0);
    }
    std::vector<std::uint32_t> Bytes() {
        AlignToDword();
        std::vector<std::uint32_t> out(units_.size() / 2);
        std::memcpy(out.data(), units_.data(), units_.size() * sizeof(std::uint16_t));
        return out;
    }

private:
    std::vector<std::uint16_t> units_;
};

std::u16string Units(const wchar_t* text) {
    return {reinterpret_cast<const char16_t*>(text)};
}

}  // namespace

std::vector<std::uint32_t> BuildWindowTemplate(const ui::WindowLayout& layout, ControlIdOf idOf) {
    TemplateWriter out;
    out.Word(1);       // dlgVer
    out.Word(0xFFFF);  // signature: an extended template
    out.Dword(0);      // helpID
    out.Dword(layout.taskbarEntry ? WS_EX_APPWINDOW : 0);
    out.Dword(WindowStyle(layout));
    out.Word(static_cast<std::uint16_t>(layout.controls.size()));
    out.Short(layout.frame.x);
    out.Short(layout.frame.y);
    out.Short(layout.frame.width);
    out.Short(layout.frame.height);
    out.Word(0);  // no menu here: the view attaches one built from the layout
    out.Word(0);  // the dialog manager's own window class
    out.Text(platform::FromLocal8Bit(layout.caption));
    out.Short(layout.fontPoints);
    out.Word(FW_NORMAL);
    out.Word(static_cast<std::uint16_t>(DEFAULT_CHARSET << 8));  // italic 0, then charset
    out.Text(u"MS Shell Dlg");  // the system's dialog font stands in for it
    for (const ControlLayout& control : layout.controls) {
        out.AlignToDword();
        out.Dword(0);  // helpID
        out.Dword(0);  // exStyle
        out.Dword(ControlStyle(control));
        out.Short(control.rect.x);
        out.Short(control.rect.y);
        out.Short(control.rect.width);
        out.Short(control.rect.height);
        out.Dword(static_cast<std::uint32_t>(idOf(control.part)));
        out.Text(Units(ClassName(control.kind)));
        out.Text(platform::FromLocal8Bit(control.text));
        out.Word(0);  // no creation data
    }
    return out.Bytes();
}

}  // namespace ui::win32

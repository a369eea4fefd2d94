#pragma once
// Styles, notification codes and command ids of the dialog framework. Styles are flag sets of
// our own; each backend maps them to what its windowing system knows.

#include <cstdint>
#include <type_traits>

namespace platform {

// A set of flags of one enumeration whose values are single bits.
template <class Enum>
class Flags {
public:
    constexpr Flags() = default;
    constexpr Flags(Enum flag) : bits_(static_cast<std::uint32_t>(flag)) {}

    constexpr bool Has(Enum flag) const { return (bits_ & static_cast<std::uint32_t>(flag)) != 0; }
    constexpr Flags& operator|=(Flags other) {
        bits_ |= other.bits_;
        return *this;
    }
    friend constexpr Flags operator|(Flags a, Flags b) { return a |= b; }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    std::uint32_t bits_ = 0;
};

// The top-level window of a dialog.
enum class DialogStyle : std::uint32_t {
    Popup = 1u << 0,
    Visible = 1u << 1,
    Caption = 1u << 2,
    SystemMenu = 1u << 3,  // the window menu and the close box
    MinimizeBox = 1u << 4,
    ModalFrame = 1u << 5,
    SetFont = 1u << 6,    // the template names a font
    FixedSys = 1u << 7,   // the system's fixed dialog font
    AppWindow = 1u << 8,  // a task bar entry of its own
};
using DialogStyles = Flags<DialogStyle>;
constexpr DialogStyles operator|(DialogStyle a, DialogStyle b) { return DialogStyles(a) | b; }

// What every control may have.
enum class Style : std::uint32_t {
    Visible = 1u << 0,
    Disabled = 1u << 1,
    Border = 1u << 2,
    VerticalScroll = 1u << 3,
    Group = 1u << 4,  // starts a group of controls
    TabStop = 1u << 5,
};

enum class ListStyle : std::uint32_t {
    Notify = 1u << 0,            // sends selection changes, double clicks and the Copy key
    Sorted = 1u << 1,            // entries placed by the user's locale, case not significant
    NoIntegralHeight = 1u << 2,  // the height as given, not rounded to whole entries
};

// Edit fields and the IP address control.
enum class EditStyle : std::uint32_t {
    AutoHorizontalScroll = 1u << 0,
    ReadOnly = 1u << 1,
};

enum class ButtonStyle : std::uint32_t {
    Default = 1u << 0,  // drawn as the button Enter would click
};

// Static texts; without NoWordWrap a text wraps at the control's width.
enum class TextStyle : std::uint32_t {
    NoWordWrap = 1u << 0,
};

// The styles of one control row: general ones and those of its kind. Written as one
// expression: Style::Visible | Style::TabStop | EditStyle::ReadOnly.
struct ControlStyle {
    constexpr ControlStyle() = default;
    constexpr ControlStyle(Style flag) : general(flag) {}
    constexpr ControlStyle(ListStyle flag) : list(flag) {}
    constexpr ControlStyle(EditStyle flag) : edit(flag) {}
    constexpr ControlStyle(ButtonStyle flag) : button(flag) {}
    constexpr ControlStyle(TextStyle flag) : text(flag) {}

    constexpr bool Has(Style flag) const { return general.Has(flag); }
    constexpr bool Has(ListStyle flag) const { return list.Has(flag); }
    constexpr bool Has(EditStyle flag) const { return edit.Has(flag); }
    constexpr bool Has(ButtonStyle flag) const { return button.Has(flag); }
    constexpr bool Has(TextStyle flag) const { return text.Has(flag); }

    friend constexpr bool operator==(const ControlStyle&, const ControlStyle&) = default;

    Flags<Style> general;
    Flags<ListStyle> list;
    Flags<EditStyle> edit;
    Flags<ButtonStyle> button;
    Flags<TextStyle> text;
};

constexpr ControlStyle operator|(ControlStyle a, ControlStyle b) {
    a.general |= b.general;
    a.list |= b.list;
    a.edit |= b.edit;
    a.button |= b.button;
    a.text |= b.text;
    return a;
}

template <class T>
concept ControlFlag = std::is_same_v<T, Style> || std::is_same_v<T, ListStyle> ||
                      std::is_same_v<T, EditStyle> || std::is_same_v<T, ButtonStyle> ||
                      std::is_same_v<T, TextStyle>;

// Two flags alone: an operator on enumerations alone must take them as they are.
template <ControlFlag A, ControlFlag B>
constexpr ControlStyle operator|(A a, B b) {
    return ControlStyle(a) | ControlStyle(b);
}

// Command ids the framework itself sends.
inline constexpr int kCommandOk = 1;      // Enter while no push button has the focus
inline constexpr int kCommandCancel = 2;  // Escape

// What happened to the control that sent a command.
enum class Notification {
    Clicked,           // a button click, a menu item, Enter or Escape
    SelectionChanged,  // the user moved a list's selection
    DoubleClicked,     // on a list entry
    CopyKey,           // Ctrl+C on a list, which leaves copying to the dialog
};

}  // namespace platform

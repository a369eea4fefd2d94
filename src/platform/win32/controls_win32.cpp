/*
 * Wraps a dialog's child windows in objects that pass each call on as a window message or API
 * call, so texts, entries and selection live in the window itself. MakeControl picks the wrapper
 * by the template row's kind, and a shared base template supplies what the wrappers have in
 * common. List boxes add sorted insertion and a Ctrl+C key, which travels to the dialog as a
 * WM_COMMAND with a code of the layer's own. NotificationOf turns that code and the standard ones
 * into the layer's notifications.
 */
#include "platform/win32/controls_win32.h"

#include "platform/win32/locale_text_win32.h"

#include <commctrl.h>

#include <string>

namespace platform::win32 {

namespace {

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    // The length asked for above may be larger than the real text, so the string is cut to the
    // count actually copied, which also drops the closing zero.
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Base is the interface to fill in, so one set of members serves ListBox, IpAddressControl and
// plain Window. The window must outlive its use here; the wrapper does not destroy it.
template <class Base>
class Control : public Base {
public:
    Control(HWND window, int id) : window_(window), id_(id) {}
    int Id() const override { return id_; }
    void SetText(const std::string& text) override { SetWindowTextW(window_, Wide(text).c_str()); }
    std::string Text() const override { return Narrow(WindowText(window_)); }
    void Enable(bool enable) override { EnableWindow(window_, enable); }
    bool IsEnabled() const override { return IsWindowEnabled(window_); }
    // IsWindowVisible also looks at the parents, so this is false while the dialog itself is
    // hidden.
    bool IsVisible() const override { return IsWindowVisible(window_); }

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(window_, message, wParam, lParam);
    }
    HWND window_;

private:
    int id_;
};

// Ctrl+C reaches the list box as a key; the dialog hears of it as a command.
LRESULT CALLBACK CopyKeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // The key is down when the state's top bit is set, which makes the value negative.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (message == WM_KEYDOWN && wParam == 'C' && control) {
        // Built like the list box's own notices, with the id in the low word and the code in the
        // high word, so the dialog can handle it on the same path.
        SendMessageW(GetParent(window), WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), kCopyKeyCode),
                     reinterpret_cast<LPARAM>(window));
        return 0;
    }
    if (message == WM_CHAR && wParam == 3) return 0;  // Ctrl+C's character: no type-ahead search
    return DefSubclassProc(window, message, wParam, lParam);
}

class ListBoxControl final : public Control<ListBox> {
public:
    ListBoxControl(HWND window, int id, bool sorted, bool notify) : Control(window, id), sorted_(sorted) {
        if (notify) SetWindowSubclass(window, CopyKeyProc, 1, 0);
    }
    // Without notify nothing was installed, and the call then has no effect.
    ~ListBoxControl() override { RemoveWindowSubclass(window_, CopyKeyProc, 1); }

    int Count() const override { return static_cast<int>(Send(LB_GETCOUNT)); }

    std::uintptr_t ItemValue(int index) const override {
        // Checked beforehand because LB_ERR could not be told from a stored value. The 0 returned
        // here is also what an entry without a value gives.
        if (index < 0 || index >= Count()) return 0;
        return static_cast<std::uintptr_t>(Send(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }

    int AddText(const std::string& text) override {
        const std::wstring wide = Wide(text);
        // An index of -1 makes LB_INSERTSTRING append. That message does not sort by itself, so
        // the position has to be found here.
        const int at = sorted_ ? InsertionPoint(wide) : -1;
        return static_cast<int>(
            Send(LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(wide.c_str())));
    }

    bool SetItemValue(int index, std::uintptr_t value) override {
        if (index < 0 || index >= Count()) return false;
        return Send(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(value)) != LB_ERR;
    }

    int Selection() const override {
        const LRESULT selected = Send(LB_GETCURSEL);
        return selected == LB_ERR ? kNoSelection : static_cast<int>(selected);
    }

    void Clear() override { Send(LB_RESETCONTENT); }

private:
    // After the last entry that is not greater: equal texts keep their order of insertion,
    // which the list box's own sorted insert does not promise.
    int InsertionPoint(const std::wstring& text) const {
        // The entries must already be in Compare's order. Inserting "B" into a, b, b, c: the
        // middle, 2, is equal, so low becomes 3; entry 3 is greater, so high becomes 3, and "B"
        // goes in after both b's.
        int low = 0;
        int high = Count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (Compare(text, EntryText(middle)) < 0)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }

    std::wstring EntryText(int index) const {
        std::wstring text(static_cast<std::size_t>(Send(LB_GETTEXTLEN, static_cast<WPARAM>(index))) + 1,
                          L'\0');
        text.resize(static_cast<std::size_t>(
            Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()))));
        return text;
    }

    static int Compare(const std::wstring& a, const std::wstring& b) {
        // CompareStringW answers 1, 2 or 3; taking away CSTR_EQUAL, which is 2, gives the usual
        // -1, 0 or 1.
        return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()),
                              b.c_str(), static_cast<int>(b.size())) -
               CSTR_EQUAL;
    }

    bool sorted_;
};

BOOL CALLBACK MakeReadOnly(HWND field, LPARAM) {
    SendMessageW(field, EM_SETREADONLY, TRUE, 0);
    // TRUE keeps the enumeration going; FALSE would stop it after the first field.
    return TRUE;
}

class IpAddressControlWin32 final : public Control<IpAddressControl> {
public:
    IpAddressControlWin32(HWND window, int id, bool readOnly) : Control(window, id) {
        // The control has no read-only style of its own: its four fields are edits.
        if (readOnly) EnumChildWindows(window, MakeReadOnly, 0);
    }
    void SetAddress(std::uint32_t address) override { Send(IPM_SETADDRESS, 0, static_cast<LPARAM>(address)); }
    void ClearAddress() override { Send(IPM_CLEARADDRESS); }
    // Returns how many of the four fields are filled in, so anything below 4 means that the
    // address is incomplete.
    int GetAddress(std::uint32_t& address) const override {
        DWORD value = 0;
        const LRESULT filled = Send(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value));
        address = value;
        return static_cast<int>(filled);
    }
};

class PlainControl final : public Control<Window> {
public:
    using Control::Control;
};

}  // namespace

std::unique_ptr<Window> MakeControl(const ControlTemplate& row, HWND window) {
    switch (row.kind) {
    case ControlKind::ListBox:
        return std::make_unique<ListBoxControl>(window, row.id, row.style.Has(ListStyle::Sorted),
                                                row.style.Has(ListStyle::Notify));
    case ControlKind::IpAddress:
        return std::make_unique<IpAddressControlWin32>(window, row.id, row.style.Has(EditStyle::ReadOnly));
    case ControlKind::Edit:
        // A dialog template has no field for it: the limit is set once the field exists.
        if (row.textLimit > 0) SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(row.textLimit), 0);
        return std::make_unique<PlainControl>(window, row.id);
    default:
        return std::make_unique<PlainControl>(window, row.id);
    }
}

std::optional<Notification> NotificationOf(ControlKind kind, WORD code) {
    // The kind is tested first because the control classes reuse the same small numbers:
    // LBN_SELCHANGE and the button code BN_PAINT are both 1.
    if (kind == ControlKind::ListBox) {
        if (code == LBN_SELCHANGE) return Notification::SelectionChanged;
        if (code == LBN_DBLCLK) return Notification::DoubleClicked;
        if (code == kCopyKeyCode) return Notification::CopyKey;
        return std::nullopt;
    }
    if (kind == ControlKind::PushButton && code == BN_CLICKED) return Notification::Clicked;
    return std::nullopt;
}

}  // namespace platform::win32

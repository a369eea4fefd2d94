// The Win32 list box: its entries read back with LB_GETTEXT, and clicks as the mouse messages
// the control gets from the system.

#include "support/list_box_fixture.h"

#include "platform/win32/dialog_frame_win32.h"

#include <windows.h>

namespace {

HWND ListHandle(const ListBoxFixture& fixture) {
    return GetDlgItem(platform::win32::DialogHandle(fixture.dialog()), ListBoxFixture::kListId);
}

}  // namespace

// The control draws from its own item list: what it holds is what it shows.
bool ListBoxFixture::viewCaughtUp() const {
    return SendMessageA(ListHandle(*this), LB_GETCOUNT, 0, 0) == box->Count();
}

std::string ListBoxFixture::shownText(int row) const {
    HWND list = ListHandle(*this);
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void ListBoxFixture::userClicksRow(int row, Click click) {
    HWND list = ListHandle(*this);
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    RECT item{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    const WPARAM keys = click == Click::WithControl ? MK_CONTROL : 0;
    SetFocus(list);
    SendMessageA(list, WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, keys, at);
}

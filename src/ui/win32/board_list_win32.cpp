#include "ui/win32/board_list_win32.h"

#include "ui/win32/window_text_win32.h"
#include "ui/board_columns.h"
#include "ui/win32/window_layout_win32.h"

#include <algorithm>
#include <cwchar>

namespace ui::win32 {

namespace {

// A column opens as wide as its title or its usual text (board_columns.h), in the list's own
// font, at any DPI. Room beside a cell's text, in dialog units: the list leaves about this much around it.
constexpr int kCellPadding = 10;

// Batches larger than this are sorted in whole rather than placed row by row.
constexpr std::size_t kPlaceOneByOne = 64;

constexpr DWORD kTextOrder = NORM_IGNORECASE;

// The bytes whose order is the text's order in the user's locale, letter case aside.
std::string SortKeyOf(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kTextOrder, text.c_str(), length, nullptr, 0);
    std::string key(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kTextOrder, text.c_str(), length,
                     reinterpret_cast<LPWSTR>(key.data()), size);
    return key;
}

template <typename T>
int CompareNumbers(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
    const int length = static_cast<int>(std::wcslen(prefix));
    if (length == 0 || static_cast<int>(text.size()) < length) return false;
    return CompareStringW(LOCALE_USER_DEFAULT, kTextOrder, text.c_str(), length, prefix, length) == CSTR_EQUAL;
}

int TextWidth(HWND list, const std::wstring& text) {
    return static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

}  // namespace

void BoardList::Attach(HWND list) {
    list_ = list;
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT);
    RECT padding{0, 0, kCellPadding, 0};
    MapDialogRect(GetParent(list_), &padding);
    cellPadding_ = padding.right;
    for (int column = 0; column < static_cast<int>(ui::BoardColumn::Site); ++column) InsertColumn(column);
    ShowSortMark();
}

void BoardList::InsertColumn(int column) {
    const ui::BoardColumnLook& look = ui::BoardColumnLooks()[static_cast<std::size_t>(column)];
    std::wstring title = WideText(look.title);
    const int text = std::max(TextWidth(list_, title), TextWidth(list_, WideText(look.usualText)));
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    item.pszText = title.data();
    item.cx = text + cellPadding_;
    item.iSubItem = column;
    SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
}

int BoardList::ColumnCount() const {
    return static_cast<int>(SendMessageW(ListView_GetHeader(list_), HDM_GETITEMCOUNT, 0, 0));
}

// A list view cannot hide a column: the last one is added or taken away.
void BoardList::ShowSiteColumn(bool shown) {
    constexpr int site = static_cast<int>(ui::BoardColumn::Site);
    if (shown == (ColumnCount() > site)) return;
    if (shown)
        InsertColumn(site);
    else
        ListView_DeleteColumn(list_, site);
    ShowSortMark();
}

void BoardList::Show(const std::vector<ui::BoardRow>& rows) {
    std::vector<Row*> placed;
    for (const ui::BoardRow& given : rows) {
        std::unique_ptr<Row>& slot = rows_[given.board.serial];
        if (slot) {
            order_.erase(std::find(order_.begin(), order_.end(), slot.get()));
        } else {
            slot = std::make_unique<Row>();
            slot->arrival = arrivals_++;
        }
        slot->data = given;
        slot->keys = {};
        for (int column = 0; column < ui::kBoardColumnCount; ++column)
            slot->texts[static_cast<std::size_t>(column)] = WideText(given.Text(static_cast<ui::BoardColumn>(column)));
        placed.push_back(slot.get());
    }
    if (placed.size() <= kPlaceOneByOne) {
        for (Row* row : placed) Place(*row);
    } else {
        order_.insert(order_.end(), placed.begin(), placed.end());
        std::sort(order_.begin(), order_.end(), [this](const Row* a, const Row* b) { return Before(*a, *b); });
    }
    RebuildShown();
    Refresh();
}

// After the last row that does not come after it.
void BoardList::Place(Row& row) {
    const auto at = std::upper_bound(order_.begin(), order_.end(), &row,
                                     [this](const Row* a, const Row* b) { return Before(*a, *b); });
    order_.insert(at, &row);
}

void BoardList::Remove(const std::vector<discovery::BoardId>& boards) {
    for (discovery::BoardId board : boards) {
        const auto found = rows_.find(board.serial);
        if (found == rows_.end()) continue;
        order_.erase(std::find(order_.begin(), order_.end(), found->second.get()));
        rows_.erase(found);
        if (chosen_ == board) chosen_.reset();
    }
    RebuildShown();
    Refresh();
}

void BoardList::Clear() {
    order_.clear();
    shown_.clear();
    rows_.clear();
    chosen_.reset();
    Refresh();
}

BoardList::ChoiceChange BoardList::Filter(const std::vector<discovery::BoardId>& shown) {
    for (Row* row : order_) row->data.shown = std::binary_search(shown.begin(), shown.end(), row->data.board);
    RebuildShown();
    ChoiceChange change = ChoiceChange::None;
    if (chosen_ && ShownIndexOf(*chosen_) < 0) {
        if (shown_.empty()) {
            chosen_.reset();
            change = ChoiceChange::Lost;
        } else {
            chosen_ = shown_.front()->data.board;
            change = ChoiceChange::MovedToFirstShown;
        }
    }
    Refresh();
    if (const int index = chosen_ ? ShownIndexOf(*chosen_) : -1; index >= 0)
        ListView_EnsureVisible(list_, index, FALSE);
    return change;
}

std::optional<discovery::BoardId> BoardList::ChooseFirstShown() {
    if (shown_.empty() || chosen_ == shown_.front()->data.board) return std::nullopt;
    return ChooseRow(0);
}

std::optional<discovery::BoardId> BoardList::ChooseFocusedRow() {
    const int focused = ListView_GetNextItem(list_, -1, LVNI_FOCUSED);
    return ChooseRow(focused >= 0 && static_cast<std::size_t>(focused) < shown_.size() ? focused : 0);
}

std::optional<discovery::BoardId> BoardList::ChooseRow(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) return std::nullopt;
    chosen_ = shown_[static_cast<std::size_t>(index)]->data.board;
    Refresh();
    ListView_EnsureVisible(list_, index, FALSE);
    return chosen_;
}

void BoardList::RebuildShown() {
    shown_.clear();
    for (Row* row : order_)
        if (row->data.shown) shown_.push_back(row);
}

void BoardList::Refresh() {
    if (!list_) return;
    refreshing_ = true;
    // The rows on screen are asked for again; the view stays where it was scrolled to. A new
    // count costs some list views a walk over every row, so it is told only when it changed.
    const int count = static_cast<int>(shown_.size());
    if (ListView_GetItemCount(list_) != count) {
        SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
        ListView_SetItemCountEx(list_, count, LVSICF_NOSCROLL);
        SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    }
    const int index = chosen_ ? ShownIndexOf(*chosen_) : -1;
    // Only the row marked is unmarked: unmarking all, or looking for the marked one, would
    // walk every row too. Marking another row takes the keyboard's focus mark there.
    if (marked_ >= 0 && marked_ != index && marked_ < count)
        ListView_SetItemState(list_, marked_, 0, LVIS_SELECTED | LVIS_FOCUSED);
    marked_ = index;
    if (index >= 0) {
        ListView_SetItemState(list_, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetSelectionMark(list_, index);
    }
    InvalidateRect(list_, nullptr, FALSE);
    refreshing_ = false;
}

int BoardList::ShownIndexOf(discovery::BoardId board) const {
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i]->data.board == board) return static_cast<int>(i);
    return -1;
}

bool BoardList::Before(const Row& a, const Row& b) const {
    int order = CompareKeys(a, b);
    if (!ascending_) order = -order;
    if (order != 0) return order < 0;
    // Equal states in a fixed order, whichever way the column sorts.
    if (sortColumn_ == ui::BoardColumn::State)
        if (const int tie = ui::CompareEqualStates(a.data.hostName, a.data.addressOrder, b.data.hostName, b.data.addressOrder))
            return tie < 0;
    return a.arrival < b.arrival;
}

int BoardList::CompareKeys(const Row& a, const Row& b) const {
    switch (sortColumn_) {
    case ui::BoardColumn::Address: return CompareNumbers(a.data.addressOrder, b.data.addressOrder);
    case ui::BoardColumn::LastHeard: return CompareNumbers(a.data.lastHeardOrder, b.data.lastHeardOrder);
    case ui::BoardColumn::State: return CompareNumbers(a.data.stateOrder, b.data.stateOrder);
    default: return SortKey(a).compare(SortKey(b));
    }
}

const std::string& BoardList::SortKey(const Row& row) const {
    const auto column = static_cast<std::size_t>(sortColumn_);
    std::optional<std::string>& key = row.keys[column];
    if (!key) key = SortKeyOf(row.texts[column]);
    return *key;
}

std::optional<discovery::BoardId> BoardList::OnItemChanged(const NMLISTVIEW& change) {
    if (!(change.uChanged & LVIF_STATE)) return std::nullopt;
    const bool selected = (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED);
    if (selected) marked_ = change.iItem;
    if (!(change.uNewState & LVIS_SELECTED) && (change.uOldState & LVIS_SELECTED) && change.iItem == marked_)
        marked_ = -1;
    if (refreshing_) return std::nullopt;
    if (!selected || change.iItem < 0 || static_cast<std::size_t>(change.iItem) >= shown_.size())
        return std::nullopt;
    const discovery::BoardId board = shown_[static_cast<std::size_t>(change.iItem)]->data.board;
    if (chosen_ == board) return std::nullopt;
    chosen_ = board;
    return board;
}

// The same column again turns the order round.
void BoardList::OnColumnClick(int column) {
    if (column < 0 || column >= ColumnCount()) return;  // Ctrl+9 without the Site column
    const auto clicked = static_cast<ui::BoardColumn>(column);
    SortBy(clicked, clicked == sortColumn_ ? !ascending_ : true);
}

void BoardList::SortBy(ui::BoardColumn column, bool ascending) {
    ascending_ = ascending;
    sortColumn_ = column;
    std::sort(order_.begin(), order_.end(), [this](const Row* a, const Row* b) { return Before(*a, *b); });
    RebuildShown();
    Refresh();
    if (const int index = chosen_ ? ShownIndexOf(*chosen_) : -1; index >= 0)
        ListView_EnsureVisible(list_, index, FALSE);
    ShowSortMark();
}

void BoardList::ShowSortMark() const {
    HWND header = ListView_GetHeader(list_);
    for (int column = 0; column < ColumnCount(); ++column) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, column, &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (column == static_cast<int>(sortColumn_)) item.fmt |= ascending_ ? HDF_SORTUP : HDF_SORTDOWN;
        Header_SetItem(header, column, &item);
    }
}

void BoardList::OnGetDispInfo(NMLVDISPINFOW& info) const {
    LVITEMW& item = info.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    item.pszText[0] = L'\0';
    if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= shown_.size()) return;
    if (item.iSubItem < 0 || item.iSubItem >= ui::kBoardColumnCount) return;
    const std::wstring& text =
        shown_[static_cast<std::size_t>(item.iItem)]->texts[static_cast<std::size_t>(item.iSubItem)];
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    text.copy(item.pszText, length);
    item.pszText[length] = L'\0';
}

// Typing a host name's first letters goes to the next row whose host name starts with them.
int BoardList::OnFindItem(const NMLVFINDITEMW& find) const {
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz || shown_.empty()) return -1;
    const std::size_t count = shown_.size();
    const std::size_t start = find.iStart >= 0 ? static_cast<std::size_t>(find.iStart) % count : 0;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = (start + step) % count;
        if (StartsWith(shown_[index]->texts[0], find.lvfi.psz)) return static_cast<int>(index);
    }
    return -1;
}

LRESULT BoardList::OnCustomDraw(NMLVCUSTOMDRAW& draw) const {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        const std::size_t index = draw.nmcd.dwItemSpec;
        if (index < shown_.size() && shown_[index]->data.greyed) draw.clrText = GetSysColor(COLOR_GRAYTEXT);
        return CDRF_DODEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

std::optional<RECT> BoardList::ChosenRowRect() {
    const int index = chosen_ ? ShownIndexOf(*chosen_) : -1;
    if (index >= 0) ListView_EnsureVisible(list_, index, FALSE);
    RECT row{};
    row.left = LVIR_BOUNDS;
    if (index < 0 || !SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row)))
        return std::nullopt;
    RECT client{};
    GetClientRect(list_, &client);
    if (row.bottom <= client.top || row.top >= client.bottom) return std::nullopt;
    return row;
}

}  // namespace ui::win32

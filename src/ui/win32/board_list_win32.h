#pragma once
// The main window's list of boards: a report-style list view that asks for its rows' texts
// (owner data), so that ten thousand rows cost no more than the few on screen. It keeps the
// rows it was given, the order of the column the user sorts by (in the user's locale, letter
// case aside, equal keys in their order of arrival) and which rows pass the filter; and it
// keeps the chosen row on its board as rows come, go and move. It decides nothing else: what
// the user does comes back from its handlers for the window to report.

#include "ui/main_view.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ui::win32 {

class BoardList {
public:
    // What became of the choice when the filter hid the chosen row.
    enum class ChoiceChange { None, MovedToFirstShown, Lost };

    // The list control (a list view made with LVS_OWNERDATA): its columns and its look.
    void Attach(HWND list);

    void Show(const std::vector<ui::BoardRow>& rows);
    void Remove(const std::vector<discovery::BoardId>& boards);
    void Clear();
    // The rows of these boards (sorted by handle) are shown, every other is hidden.
    ChoiceChange Filter(const std::vector<discovery::BoardId>& shown);
    std::optional<discovery::BoardId> Chosen() const { return chosen_; }
    // Chooses the first row shown, as the user would: its board, unless nothing is shown or it
    // was chosen already.
    std::optional<discovery::BoardId> ChooseFirstShown();
    // Chooses the row with the focus mark, or the first row without one: its board, unless
    // nothing is shown.
    std::optional<discovery::BoardId> ChooseFocusedRow();

    // The list view's notifications. OnItemChanged gives the board the user has just chosen.
    std::optional<discovery::BoardId> OnItemChanged(const NMLISTVIEW& change);
    void OnColumnClick(int column);
    // The Site column, the last: left out until shown.
    void ShowSiteColumn(bool shown);
    void SortBy(ui::BoardColumn column, bool ascending);
    ui::BoardColumn SortColumn() const { return sortColumn_; }
    bool Ascending() const { return ascending_; }
    void OnGetDispInfo(NMLVDISPINFOW& info) const;
    int OnFindItem(const NMLVFINDITEMW& find) const;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) const;
    // The chosen row's place in the list, scrolled into view first; nothing when none is chosen.
    std::optional<RECT> ChosenRowRect();

private:
    struct Row {
        ui::BoardRow data;
        std::array<std::wstring, ui::kBoardColumnCount> texts;  // what the list shows
        // The texts' sort keys in the user's locale, made once a sort needs them: comparing
        // them byte by byte orders as comparing the texts does, at a fraction of the cost.
        mutable std::array<std::optional<std::string>, ui::kBoardColumnCount> keys;
        std::uint64_t arrival = 0;
    };

    bool Before(const Row& a, const Row& b) const;
    int CompareKeys(const Row& a, const Row& b) const;
    const std::string& SortKey(const Row& row) const;
    void Place(Row& row);
    void RebuildShown();
    // Tells the control the rows shown and puts the choice back on its board's row.
    void Refresh();
    int ShownIndexOf(discovery::BoardId board) const;
    std::optional<discovery::BoardId> ChooseRow(int index);
    void ShowSortMark() const;
    void InsertColumn(int column);
    int ColumnCount() const;

    HWND list_ = nullptr;
    int cellPadding_ = 0;  // in pixels
    std::unordered_map<std::uint64_t, std::unique_ptr<Row>> rows_;  // by board serial
    std::vector<Row*> order_;  // every row, in the sort order
    std::vector<Row*> shown_;  // the rows that pass the filter, in the sort order
    std::uint64_t arrivals_ = 0;
    ui::BoardColumn sortColumn_ = ui::BoardColumn::HostName;
    bool ascending_ = true;
    std::optional<discovery::BoardId> chosen_;
    int marked_ = -1;  // the row the control shows selected; -1: none
    // While the list itself moves the selection: the control's notices are not the user's.
    bool refreshing_ = false;
};

}  // namespace ui::win32

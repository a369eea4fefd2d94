#pragma once
// The rows of the device list: each board's column texts, its BoardId (Qt::UserRole), whether
// it is greyed and whether it passes the filter. Rows stand in the order of the sort column:
// text columns in the user's collation, letter case not significant; the address and the
// last-heard time by their numbers; equal keys in the order the boards came, either way up.
// Rows the view is told of are those that pass the filter. A board's new texts reach the view
// as the cells that changed, neighbouring rows in one span. Changes of order or of which rows
// are shown reach the view as one layout change: a few at once, a flood in batches, so the
// view lays itself out once per batch instead of once per event-loop turn. It decides nothing
// about which row is chosen.

#include "discovery/board_id.h"
#include "ui/main_view.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QElapsedTimer>
#include <QMetaType>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

Q_DECLARE_METATYPE(discovery::BoardId)

namespace ui::qt {

class BoardListModel final : public QAbstractTableModel {
public:
    // True on the rows drawn greyed (a silent or remembered board).
    static constexpr int GreyedRole = Qt::UserRole + 1;

    explicit BoardListModel(QObject* parent = nullptr);
    ~BoardListModel() override;

    // Adds the rows of boards not held yet and replaces those held, each at its sorted place.
    void show(const std::vector<BoardRow>& rows);
    void remove(const std::vector<discovery::BoardId>& boards);
    // Exactly these boards' rows pass the filter (sorted by handle).
    void filter(const std::vector<discovery::BoardId>& shown);
    void clear();
    // Tells the view of every change made so far now.
    void publish();
    // Rows held, shown or not.
    int boardCount() const { return static_cast<int>(order_.size() + arrived_.size()); }
    // Changes held back from the view for the current batch.
    bool publishing() const { return pending_; }
    // The view's row of the board; nothing when it is hidden, not held or not published yet.
    std::optional<int> rowOf(discovery::BoardId board) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    struct Entry;
    struct ChangedRow {
        int row;
        std::uint32_t columns;  // one bit a column
    };

    bool before(const Entry* a, const Entry* b) const;
    // The entry's key in the sort column.
    const QCollatorSortKey& keyOf(const Entry& entry) const;
    // Sorts the boards that came since the last change of layout into the order at once.
    void placeArrivals();
    void schedulePublish();
    void emitChanged(std::vector<ChangedRow>& cells);

    QCollator collator_;
    std::unordered_map<std::uint64_t, Entry> entries_;  // a node each: entries stay put
    std::vector<Entry*> order_;    // every row held, in sort order, but for the arrivals
    std::vector<Entry*> arrived_;  // rows new since the last layout change, not placed yet
    std::vector<Entry*> rows_;   // the rows the view has been told of
    std::uint32_t arrivals_ = 0;  // boards added; a wrap past 2^32 only reorders ties
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool pending_ = false;
    QTimer publishTimer_;  // the window's end
    QTimer quietTimer_;    // no change for a moment
    QElapsedTimer window_;  // the current batching window
    int publishedInWindow_ = 0;
    int rowsInWindow_ = 0;  // rows laid out by this window's publications
    bool quietInWindow_ = false;  // the quiet timer published in this window
};

}  // namespace ui::qt

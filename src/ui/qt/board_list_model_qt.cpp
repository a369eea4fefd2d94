#include "ui/qt/board_list_model_qt.h"

#include "ui/board_columns.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace ui::qt {

namespace {
// Publications made at once within one window; beyond that the rest wait for the window's
// end. Each lays out every row shown, so a long list gets fewer at once: a person adding
// boards by hand never waits, and a flood costs about one layout per window (eight at once
// made a flood of 10,000 boards slower than the plain list was).
constexpr int kImmediatePerWindow = 8;
constexpr int kImmediateRowsPerWindow = 4000;
constexpr int kWindowMs = 40;
// Held-back changes are published once no new ones came for this long, so the last boards of
// a burst show at once instead of at the window's end.
constexpr int kQuietMs = 4;

constexpr int kHostName = static_cast<int>(BoardColumn::HostName);
constexpr int kState = static_cast<int>(BoardColumn::State);
constexpr std::uint32_t kAllColumns = (1u << kBoardColumnCount) - 1;

// Far beyond a row's seven texts: announced fields are 63 bytes each before their hidden
// characters are written out.
constexpr std::size_t kMostText = 0xFFFF;

QString FromLocal(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

template <class T>
int Compare(T a, T b) {
    return a < b ? -1 : b < a ? 1 : 0;
}
}  // namespace

struct BoardListModel::Entry {
    discovery::BoardId board;
    std::uint32_t addressOrder = 0;
    std::uint32_t arrival = 0;
    std::int64_t lastHeardOrder = 0;
    int row = -1;  // in the view; -1 while hidden or not published
    StateOrder stateOrder = StateOrder::Usual;
    bool greyed = false;
    bool shown = true;
    bool placed = false;  // in the sort order yet
    // The texts as given, held once and side by side in one block: a QString is made only as
    // a cell is drawn, so a flood of boards costs no conversion of the rows nobody sees.
    std::uint16_t ends[kBoardColumnCount] = {};
    std::unique_ptr<char[]> texts;
    // The collation key of the sort column's text, made when first compared; only one is
    // held, as a key is larger than its text.
    mutable std::optional<QCollatorSortKey> key;

    std::string_view given(int column) const {
        const std::uint16_t begin = column == 0 ? 0 : ends[column - 1];
        return {texts.get() + begin, static_cast<std::size_t>(ends[column] - begin)};
    }
    // The columns whose cells look different now, one bit each.
    std::uint32_t take(const BoardRow& source, int sortColumn) {
        std::uint32_t changed = 0;
        std::size_t size = 0;
        for (int c = 0; c < kBoardColumnCount; ++c) {
            const std::string& text = source.Text(static_cast<BoardColumn>(c));
            size += text.size();
            if (!texts || text != given(c)) changed |= 1u << c;
        }
        if (changed != 0) store(source, size);
        if (changed & (1u << sortColumn)) key.reset();
        // Greying and the state words (every cell's description) concern the whole row.
        if (source.greyed != greyed || (changed & (1u << kState))) changed = kAllColumns;
        addressOrder = source.addressOrder;
        lastHeardOrder = source.lastHeardOrder;
        stateOrder = source.stateOrder;
        greyed = source.greyed;
        shown = source.shown;
        return changed;
    }
    QString text(int column) const { return FromLocal(given(column)); }

private:
    // A board heard again keeps the size of its texts (a clock time for a clock time), so the
    // block is rewritten in place.
    void store(const BoardRow& source, std::size_t size) {
        // Longer texts than a row ever holds are cut, so the offsets always fit.
        size = std::min<std::size_t>(size, kMostText);
        if (!texts || size != ends[kBoardColumnCount - 1])
            texts = std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(size, 1));
        std::size_t at = 0;
        for (int c = 0; c < kBoardColumnCount; ++c) {
            const std::string& text = source.Text(static_cast<BoardColumn>(c));
            const std::size_t n = std::min(text.size(), size - at);
            std::memcpy(texts.get() + at, text.data(), n);
            at += n;
            ends[c] = static_cast<std::uint16_t>(at);
        }
    }
};

BoardListModel::BoardListModel(QObject* parent) : QAbstractTableModel(parent) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    publishTimer_.setSingleShot(true);
    QObject::connect(&publishTimer_, &QTimer::timeout, this, [this] { publish(); });
    quietTimer_.setSingleShot(true);
    QObject::connect(&quietTimer_, &QTimer::timeout, this, [this] {
        // Once a window at most, so a steady trickle keeps to the window's pace.
        if (!pending_ || quietInWindow_) return;
        quietInWindow_ = true;
        publish();
    });
}

BoardListModel::~BoardListModel() = default;

const QCollatorSortKey& BoardListModel::keyOf(const Entry& entry) const {
    // Of the folded text: in the C locale the keys ignore the collator's case setting.
    if (!entry.key) entry.key = collator_.sortKey(entry.text(sortColumn_).toCaseFolded());
    return *entry.key;
}

bool BoardListModel::before(const Entry* a, const Entry* b) const {
    int order = 0;
    switch (static_cast<BoardColumn>(sortColumn_)) {
    case BoardColumn::Address: order = Compare(a->addressOrder, b->addressOrder); break;
    case BoardColumn::LastHeard: order = Compare(a->lastHeardOrder, b->lastHeardOrder); break;
    case BoardColumn::State: order = Compare(a->stateOrder, b->stateOrder); break;
    default: order = keyOf(*a).compare(keyOf(*b)); break;
    }
    if (order != 0) return sortOrder_ == Qt::AscendingOrder ? order < 0 : order > 0;
    // Equal states in a fixed order, whichever way the column sorts.
    if (sortColumn_ == kState)
        if (const int tie = CompareEqualStates(a->given(kHostName), a->addressOrder, b->given(kHostName), b->addressOrder))
            return tie < 0;
    // Equal keys stay in the order they came, whichever way the column sorts.
    return a->arrival < b->arrival;
}

void BoardListModel::show(const std::vector<BoardRow>& rows) {
    const auto less = [this](const Entry* a, const Entry* b) { return before(a, b); };
    bool changed = false;
    std::vector<ChangedRow> cells;
    for (const BoardRow& row : rows) {
        const auto [held, added] = entries_.try_emplace(row.board.serial);
        Entry* entry = &held->second;
        if (added) {
            entry->board = row.board;
            entry->arrival = arrivals_++;
            entry->take(row, sortColumn_);
            arrived_.push_back(entry);
            changed = changed || entry->shown;
            continue;
        }
        if (!entry->placed) {
            entry->take(row, sortColumn_);
            changed = changed || entry->shown;
            continue;
        }
        // Found by its old keys: the order is total, so this is its own place.
        const auto at = std::lower_bound(order_.begin(), order_.end(), entry, less);
        Q_ASSERT(at != order_.end() && *at == entry);
        const bool wasShown = entry->shown;
        const std::uint32_t columns = entry->take(row, sortColumn_);
        const bool inPlace = (at == order_.begin() || before(*(at - 1), entry)) &&
                             (at + 1 == order_.end() || before(entry, *(at + 1)));
        if (!inPlace) {
            order_.erase(at);
            order_.insert(std::lower_bound(order_.begin(), order_.end(), entry, less), entry);
        }
        if (wasShown != entry->shown || (!inPlace && entry->shown)) changed = true;
        // Until the next layout change it is drawn where it stands, with its new texts.
        if (columns != 0 && entry->row >= 0) cells.push_back({entry->row, columns});
    }
    emitChanged(cells);
    if (!changed) return;
    pending_ = true;
    schedulePublish();
}

// Neighbouring rows with the same changed columns make one span, and each run of neighbouring
// columns in it one signal: the view repaints those cells and no others.
void BoardListModel::emitChanged(std::vector<ChangedRow>& cells) {
    if (cells.empty()) return;
    std::sort(cells.begin(), cells.end(), [](const ChangedRow& a, const ChangedRow& b) { return a.row < b.row; });
    std::size_t first = 0;
    while (first < cells.size()) {
        std::uint32_t columns = cells[first].columns;
        std::size_t last = first;
        while (last + 1 < cells.size() && cells[last + 1].row <= cells[last].row + 1) {
            const std::uint32_t joined = columns | cells[last + 1].columns;
            // The same row twice joins always; the next row only with the same columns.
            if (cells[last + 1].row != cells[last].row && joined != columns) break;
            columns = joined;
            ++last;
        }
        for (int column = 0; column < kBoardColumnCount;) {
            if (!(columns & (1u << column))) {
                ++column;
                continue;
            }
            int end = column;
            while (end + 1 < kBoardColumnCount && (columns & (1u << (end + 1)))) ++end;
            emit dataChanged(index(cells[first].row, column), index(cells[last].row, end));
            column = end + 1;
        }
        first = last + 1;
    }
}

void BoardListModel::remove(const std::vector<discovery::BoardId>& boards) {
    // Kept alive until the view has let go of their rows.
    std::vector<decltype(entries_)::node_type> gone;
    for (discovery::BoardId board : boards)
        if (auto node = entries_.extract(board.serial)) gone.push_back(std::move(node));
    if (gone.empty()) return;
    const auto goneFromList = [this](const Entry* e) { return !entries_.contains(e->board.serial); };
    std::erase_if(order_, goneFromList);
    std::erase_if(arrived_, goneFromList);
    publish();
}

void BoardListModel::filter(const std::vector<discovery::BoardId>& shown) {
    placeArrivals();
    bool changed = false;
    for (Entry* entry : order_) {
        const bool passes = std::binary_search(shown.begin(), shown.end(), entry->board);
        changed = changed || passes != entry->shown;
        entry->shown = passes;
    }
    if (changed || pending_) publish();
}

void BoardListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kBoardColumnCount) return;
    if (column != sortColumn_)
        for (auto& [serial, entry] : entries_) entry.key.reset();
    sortColumn_ = column;
    sortOrder_ = order;
    placeArrivals();
    std::sort(order_.begin(), order_.end(), [this](const Entry* a, const Entry* b) { return before(a, b); });
    publish();
}

// A flood of boards is placed by one sort and merge per batch rather than one insertion into
// the middle of the order for each board.
void BoardListModel::placeArrivals() {
    if (arrived_.empty()) return;
    const auto less = [this](const Entry* a, const Entry* b) { return before(a, b); };
    std::sort(arrived_.begin(), arrived_.end(), less);
    const auto placedCount = static_cast<std::ptrdiff_t>(order_.size());
    order_.insert(order_.end(), arrived_.begin(), arrived_.end());
    std::inplace_merge(order_.begin(), order_.begin() + placedCount, order_.end(), less);
    for (Entry* entry : arrived_) entry->placed = true;
    arrived_.clear();
}

void BoardListModel::schedulePublish() {
    if (!window_.isValid() || window_.elapsed() >= kWindowMs) {
        window_.restart();
        publishedInWindow_ = 0;
        rowsInWindow_ = 0;
        quietInWindow_ = false;
    }
    const bool withinRows = publishedInWindow_ == 0 || rowsInWindow_ + boardCount() <= kImmediateRowsPerWindow;
    if (publishedInWindow_ < kImmediatePerWindow && withinRows) {
        ++publishedInWindow_;
        rowsInWindow_ += boardCount();
        publish();
        return;
    }
    if (!publishTimer_.isActive())
        publishTimer_.start(std::max<int>(1, kWindowMs - static_cast<int>(window_.elapsed())));
    quietTimer_.start(kQuietMs);
}

// One layout change: the view's rows become the shown ones in sort order, and the indexes the
// view holds (the chosen row, the current one) follow their boards, or go with a hidden row.
void BoardListModel::publish() {
    publishTimer_.stop();
    quietTimer_.stop();
    pending_ = false;
    placeArrivals();
    emit layoutAboutToBeChanged();
    const QModelIndexList was = persistentIndexList();
    std::vector<const Entry*> boards;
    boards.reserve(static_cast<std::size_t>(was.size()));
    for (const QModelIndex& index : was)
        boards.push_back(index.row() < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(index.row())]
                                                                       : nullptr);
    for (Entry* entry : rows_) entry->row = -1;
    rows_.clear();
    for (Entry* entry : order_) {
        if (!entry->shown) continue;
        entry->row = static_cast<int>(rows_.size());
        rows_.push_back(entry);
    }
    QModelIndexList now;
    now.reserve(was.size());
    for (qsizetype i = 0; i < was.size(); ++i) {
        const Entry* entry = boards[static_cast<std::size_t>(i)];
        now << (entry && entry->row >= 0 ? index(entry->row, was[i].column()) : QModelIndex());
    }
    changePersistentIndexList(was, now);
    emit layoutChanged();
}

void BoardListModel::clear() {
    publishTimer_.stop();
    quietTimer_.stop();
    beginResetModel();
    rows_.clear();
    order_.clear();
    arrived_.clear();
    entries_.clear();
    pending_ = false;
    endResetModel();
}

std::optional<int> BoardListModel::rowOf(discovery::BoardId board) const {
    const auto found = entries_.find(board.serial);
    if (found == entries_.end() || found->second.row < 0) return std::nullopt;
    return found->second.row;
}

int BoardListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BoardListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kBoardColumnCount; }

QVariant BoardListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const Entry& entry = *rows_[static_cast<std::size_t>(index.row())];
    const bool hasState = !entry.given(kState).empty();
    switch (role) {
    case Qt::DisplayRole: return entry.text(index.column());
    case Qt::UserRole: return QVariant::fromValue(entry.board);
    case GreyedRole: return entry.greyed;
    // A screen reader hears why a row is greyed or marked wherever the focus is in the row.
    case Qt::AccessibleDescriptionRole: return hasState ? QVariant(entry.text(kState)) : QVariant();
    case Qt::AccessibleTextRole:
        if (entry.greyed && index.column() == kHostName && hasState)
            return entry.text(kHostName) + QStringLiteral(", ") + entry.text(kState);
        return {};
    default: return {};
    }
}

QVariant BoardListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kBoardColumnCount) return {};
    // A column first clicked sorts up, whatever the header's own habit.
    if (role == Qt::InitialSortOrderRole) return static_cast<int>(Qt::AscendingOrder);
    if (role != Qt::DisplayRole) return {};
    return QString::fromLatin1(BoardColumnLooks()[static_cast<std::size_t>(section)].title);
}

}  // namespace ui::qt

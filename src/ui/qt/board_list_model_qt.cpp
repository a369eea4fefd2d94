#include "ui/qt/board_list_model_qt.h"

#include <algorithm>

namespace ui::qt {

namespace {
// Rows shown at once within one window; beyond that the rest wait for the window's end.
// A person adding boards by hand never waits; a flood costs one layout per window.
constexpr int kImmediatePerWindow = 8;
constexpr int kWindowMs = 40;

template <class Vector, class T>
void InsertAt(Vector& v, int index, T value) {
    v.insert(v.begin() + index, std::move(value));
}
}  // namespace

BoardListModel::BoardListModel(QObject* parent) : QAbstractListModel(parent) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    publishTimer_.setSingleShot(true);
    QObject::connect(&publishTimer_, &QTimer::timeout, this, [this] { publish(); });
}

void BoardListModel::add(discovery::BoardId board, const QString& text) {
    // QCollator::compare, not sort keys: in the C locale the keys ignore the case setting.
    const auto at = std::upper_bound(texts_.cbegin(), texts_.cend(), text,
                                     [this](const QString& t, const QString& e) { return collator_.compare(t, e) < 0; });
    const int index = static_cast<int>(at - texts_.cbegin());
    texts_.insert(index, text);
    InsertAt(boards_, index, board);
    InsertAt(shown_, index, char{0});
    ++pending_;
    schedulePublish();
}

void BoardListModel::schedulePublish() {
    if (!window_.isValid() || window_.elapsed() >= kWindowMs) {
        window_.restart();
        publishedInWindow_ = 0;
    }
    if (publishedInWindow_ < kImmediatePerWindow) {
        ++publishedInWindow_;
        publish();
    } else if (!publishTimer_.isActive()) {
        publishTimer_.start(std::max<int>(1, kWindowMs - static_cast<int>(window_.elapsed())));
    }
}

void BoardListModel::publish() {
    publishTimer_.stop();
    // Rows stand in their final order; inserting the unseen ones front to back puts each at
    // its own index, since everything before it is shown by then.
    for (int i = 0; i < boardCount() && pending_ > 0; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (shown_[at]) continue;
        beginInsertRows(QModelIndex(), i, i);
        InsertAt(rowBoards_, i, boards_[at]);
        rowTexts_.insert(i, texts_[i]);
        shown_[at] = 1;
        --pending_;
        endInsertRows();
    }
}

void BoardListModel::clear() {
    publishTimer_.stop();
    beginResetModel();
    texts_.clear();
    boards_.clear();
    shown_.clear();
    rowTexts_.clear();
    rowBoards_.clear();
    pending_ = 0;
    endResetModel();
}

int BoardListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rowBoards_.size());
}

QVariant BoardListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowTexts_.size()) return {};
    if (role == Qt::DisplayRole) return rowTexts_[index.row()];
    if (role == Qt::UserRole) return QVariant::fromValue(rowBoards_[static_cast<std::size_t>(index.row())]);
    return {};
}

}  // namespace ui::qt

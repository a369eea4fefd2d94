#include "platform/qt/list_box_model_qt.h"

#include <algorithm>

namespace platform::qt {

namespace {
// Inserts shown at once within one window; beyond that the rest wait for the window's end.
// A person adding boards by hand never waits; a flood costs one layout per window.
constexpr int kImmediatePerWindow = 8;
constexpr int kWindowMs = 40;

template <class Vector, class T>
void InsertAt(Vector& v, int index, T value) {
    v.insert(v.begin() + index, std::move(value));
}
}  // namespace

ListBoxModel::ListBoxModel(bool sorted, QObject* parent) : QAbstractListModel(parent), sorted_(sorted) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    publishTimer_.setSingleShot(true);
    QObject::connect(&publishTimer_, &QTimer::timeout, this, [this] { publish(); });
}

ListBoxModel::~ListBoxModel() = default;

int ListBoxModel::insert(const QString& text) {
    int index = count();
    if (sorted_) {
        // QCollator::compare, not sort keys: in the C locale the keys ignore the case setting.
        const auto at = std::upper_bound(texts_.cbegin(), texts_.cend(), text,
                                         [this](const QString& t, const QString& e) {
                                             return collator_.compare(t, e) < 0;
                                         });
        index = static_cast<int>(at - texts_.cbegin());
    }
    texts_.insert(index, text);
    InsertAt(values_, index, std::uintptr_t{0});
    InsertAt(ids_, index, nextId_++);
    InsertAt(shown_, index, char{0});
    ++pending_;
    schedulePublish();
    return index;
}

void ListBoxModel::schedulePublish() {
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

void ListBoxModel::publish() {
    publishTimer_.stop();
    // Entries stand in their final order; inserting the unseen ones front to back puts each at
    // its own entry index, since everything before it is shown by then.
    for (int i = 0; i < count() && pending_ > 0; ++i) {
        if (shown_[static_cast<std::size_t>(i)]) continue;
        beginInsertRows(QModelIndex(), i, i);
        InsertAt(rowIds_, i, ids_[static_cast<std::size_t>(i)]);
        rowTexts_.insert(i, texts_[i]);
        shown_[static_cast<std::size_t>(i)] = 1;
        --pending_;
        endInsertRows();
    }
}

bool ListBoxModel::setValue(int index, std::uintptr_t value) {
    if (index < 0 || index >= count()) return false;
    values_[static_cast<std::size_t>(index)] = value;
    return true;
}

void ListBoxModel::clear() {
    publishTimer_.stop();
    beginResetModel();
    texts_.clear();
    values_.clear();
    ids_.clear();
    shown_.clear();
    rowIds_.clear();
    rowTexts_.clear();
    pending_ = 0;
    endResetModel();
}

std::uint64_t ListBoxModel::identityOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(rowIds_.size())) return 0;
    return rowIds_[static_cast<std::size_t>(row)];
}

int ListBoxModel::entryOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(rowIds_.size())) return -1;
    if (pending_ == 0) return row;
    const auto at = std::find(ids_.begin(), ids_.end(), rowIds_[static_cast<std::size_t>(row)]);
    return at == ids_.end() ? -1 : static_cast<int>(at - ids_.begin());
}

int ListBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rowIds_.size());
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowTexts_.size()) return {};
    if (role == Qt::DisplayRole) return rowTexts_[index.row()];
    return {};
}

}  // namespace platform::qt

#pragma once
// The entries of a list box and the model its view shows. The entries (text, item value) are
// the truth every list-box operation reads at once. The view sees them through a published
// copy of the row order: a few inserts are published as they happen, a flood is published in
// batches, so the view lays itself out once per batch instead of once per event-loop turn.

#include <QAbstractListModel>
#include <QCollator>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <vector>

namespace platform::qt {

class ListBoxModel : public QAbstractListModel {
public:
    explicit ListBoxModel(bool sorted, QObject* parent = nullptr);
    ~ListBoxModel() override;

    int count() const { return static_cast<int>(values_.size()); }
    // Inserts at the sorted place (after equal texts), or at the end when not sorted.
    int insert(const QString& text);
    // Item values sit in one contiguous array: a linear scan over them is the hot path.
    std::uintptr_t value(int index) const {
        return static_cast<unsigned>(index) < values_.size() ? values_[static_cast<std::size_t>(index)] : 0;
    }
    bool setValue(int index, std::uintptr_t value);
    void clear();

    // Names the entry on a published row for as long as it exists; 0 when there is none.
    std::uint64_t identityOfRow(int row) const;
    // The entry index of a published row; -1 when there is none.
    int entryOfRow(int row) const;
    // Shows every pending insert now.
    void publish();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void schedulePublish();

    bool sorted_;
    QCollator collator_;
    // One entry per index, in the list box's order.
    QList<QString> texts_;
    std::vector<std::uintptr_t> values_;
    std::vector<std::uint64_t> ids_;
    std::vector<char> shown_;
    std::uint64_t nextId_ = 1;
    // The rows the view has been told of.
    std::vector<std::uint64_t> rowIds_;
    QList<QString> rowTexts_;
    int pending_ = 0;
    QTimer publishTimer_;
    QElapsedTimer window_;  // the current throttling window
    int publishedInWindow_ = 0;
};

}  // namespace platform::qt

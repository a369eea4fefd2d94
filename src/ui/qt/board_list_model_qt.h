#pragma once
// The rows of the device list: each a board's text and its BoardId (Qt::UserRole), kept in
// the user's collation order, letter case not significant, equal texts in the order they
// came. A few rows reach the view as they are added; a flood reaches it in batches, so the
// view lays itself out once per batch instead of once per event-loop turn.

#include "discovery/board_id.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QElapsedTimer>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTimer>

#include <vector>

Q_DECLARE_METATYPE(discovery::BoardId)

namespace ui::qt {

class BoardListModel final : public QAbstractListModel {
public:
    explicit BoardListModel(QObject* parent = nullptr);

    void add(discovery::BoardId board, const QString& text);
    void clear();
    // Shows every row added so far now.
    void publish();
    // Rows added, shown or not yet.
    int boardCount() const { return static_cast<int>(boards_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void schedulePublish();

    QCollator collator_;
    // Every row added, in order.
    QList<QString> texts_;
    std::vector<discovery::BoardId> boards_;
    std::vector<char> shown_;
    // The rows the view has been told of.
    QList<QString> rowTexts_;
    std::vector<discovery::BoardId> rowBoards_;
    int pending_ = 0;
    QTimer publishTimer_;
    QElapsedTimer window_;  // the current batching window
    int publishedInWindow_ = 0;
};

}  // namespace ui::qt

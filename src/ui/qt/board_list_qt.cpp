#include "ui/qt/board_list_qt.h"

#include "ui/qt/board_list_model_qt.h"

#include <QKeyEvent>

namespace ui::qt {

BoardList::BoardList(QWidget* parent) : QListView(parent), model_(new BoardListModel(this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionMoved(); });
    // Reported for a row only: the view never reports a double click on empty space.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (onActivated) onActivated();
    });
}

void BoardList::addBoard(discovery::BoardId board, const QString& text) { model_->add(board, text); }

void BoardList::clearBoards() {
    clearing_ = true;
    model_->clear();
    selectionModel()->clear();
    clearing_ = false;
    chosen_.reset();
}

std::optional<discovery::BoardId> BoardList::chosen() const { return chosen_; }

void BoardList::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        if (onCopyKey) onCopyKey();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags BoardList::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    if (event && event->type() == QEvent::MouseMove && selectionModel()->isSelected(index))
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

// The selection model also reports rows moving under the chosen one; only a change of the
// chosen board is the user's doing.
void BoardList::selectionMoved() {
    if (clearing_) return;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        chosen_.reset();
        return;
    }
    const auto board = rows.first().data(Qt::UserRole).value<discovery::BoardId>();
    if (chosen_ == board) return;
    chosen_ = board;
    if (onChosen) onChosen(board);
}

}  // namespace ui::qt

#pragma once
// The device list: a list view over BoardListModel with uniform row sizes, one row chosen at
// a time. Only the user's hand moves the choice: a click on empty space or with Ctrl held
// never takes it away, and rows added or cleared never count as a choice.

#include "discovery/board_id.h"

#include <QListView>

#include <functional>
#include <optional>

namespace ui::qt {

class BoardListModel;

class BoardList final : public QListView {
public:
    explicit BoardList(QWidget* parent);

    void addBoard(discovery::BoardId board, const QString& text);
    void clearBoards();
    // The board of the chosen row, if one is.
    std::optional<discovery::BoardId> chosen() const;
    BoardListModel* boards() const { return model_; }

    // The user chose the row of this board.
    std::function<void(discovery::BoardId)> onChosen;
    // A double click on a row.
    std::function<void()> onActivated;
    // The Copy key, in place of the view's own copy of the row's text.
    std::function<void()> onCopyKey;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void selectionMoved();

    BoardListModel* model_;
    bool clearing_ = false;
    std::optional<discovery::BoardId> chosen_;
};

}  // namespace ui::qt

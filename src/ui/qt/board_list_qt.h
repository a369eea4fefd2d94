#pragma once
// The device list: a table of the boards' columns over BoardListModel, one row chosen at a
// time, sorted by the column whose header the user clicks, or whose number the user presses
// with Ctrl (host name first). Only the user's
// hand moves the choice: a click on empty space or with Ctrl held never takes it away, and
// rows added, replaced, re-sorted or cleared never count as a choice. The one exception is a
// chosen row the filter hides: the first row shown is chosen in its place and reported, or,
// with none shown, that nothing is chosen. Greyed rows are drawn as disabled ones. Columns
// start wide enough for usual texts and widen to what they show until the user sizes one by
// hand; an empty list says why it is empty. With no row chosen, Up or Down chooses the row
// with the focus mark (the first, when it has none) rather than passing it by.

#include "discovery/board_id.h"
#include "ui/main_view.h"

#include <QTreeView>

#include <functional>
#include <optional>
#include <vector>

namespace ui::qt {

class BoardListModel;

class BoardList final : public QTreeView {
public:
    explicit BoardList(QWidget* parent);

    void showBoards(const std::vector<BoardRow>& rows);
    void removeBoards(const std::vector<discovery::BoardId>& boards);
    void filterBoards(const std::vector<discovery::BoardId>& shown);
    void clearBoards();
    // The board of the chosen row, if one is.
    std::optional<discovery::BoardId> chosen() const;
    // Chooses the first row shown, reported unless it was chosen already; nothing when none is.
    void chooseFirstShown();
    // The chosen row's place in the viewport, scrolled into view first; nothing when none is.
    std::optional<QRect> chosenRowRect();
    BoardListModel* boards() const { return model_; }
    void doItemsLayout() override;
    ListColumns columns() const;
    void restoreColumns(const ListColumns& columns);
    // The Site column; hidden until shown.
    void showSiteColumn(bool shown);
    // Every column whole at its usual texts, and a rack's rows.
    QSize sizeHint() const override;

    // The user chose the row of this board, or the filter moved the choice there.
    std::function<void(discovery::BoardId)> onChosen;
    // The filter hid the chosen row and shows none.
    std::function<void()> onNothingChosen;
    // A double click on a row.
    std::function<void()> onActivated;
    // The Copy key, in place of the view's own copy of the row's text.
    std::function<void()> onCopyKey;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void selectionMoved();
    // Makes the row the chosen one, as the user's choice.
    void choose(const QModelIndex& row);
    // After the rows changed under it: a chosen row no longer shown gives way.
    void keepChoiceShown();
    // Widens the columns to their texts at the list's next turn, while the user has sized none.
    void fitColumnsSoon();
    void fitColumns();
    int usualWidth(int column) const;
    // The last column shown, which takes the room the others leave: State, or Site with it.
    int lastColumn() const;

    BoardListModel* model_;
    bool quiet_ = false;  // the model, not the user, is moving rows
    bool layoutPending_ = false;  // the rows changed and the view lays them out at its next turn
    std::optional<discovery::BoardId> chosen_;
    bool fitting_ = false;      // the list, not the user, is sizing columns
    bool fitPending_ = false;
    bool sizedByUser_ = false;  // by hand, or as the user left them last time
    bool siteShown_ = false;
};

}  // namespace ui::qt

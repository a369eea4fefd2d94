#include "ui/qt/board_list_qt.h"

#include "ui/board_columns.h"
#include "ui/qt/board_list_model_qt.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace ui::qt {

namespace {

// Draws a greyed row as the style draws a disabled one; it stays choosable.
class GreyedRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(BoardListModel::GreyedRole).toBool()) return;
        option->state &= ~QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    }
};

}  // namespace

BoardList::BoardList(QWidget* parent) : QTreeView(parent), model_(new BoardListModel(this)) {
    setModel(model_);
    setItemDelegate(new GreyedRowDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(true);
    showSiteColumn(false);
    // The last column shown follows the list's width: only the others are sized by a hand.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (!fitting_ && column < lastColumn()) sizedByUser_ = true;
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { fitColumnsSoon(); });
    header()->setSortIndicator(static_cast<int>(BoardColumn::HostName), Qt::AscendingOrder);
    setSortingEnabled(true);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionMoved(); });
    // The selection model repairs itself on these first: it was connected before.
    connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { quiet_ = true; });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        quiet_ = false;
        layoutPending_ = true;
        keepChoiceShown();
        fitColumnsSoon();
    });
    // Reported for a row only: the view never reports a double click on empty space.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (onActivated) onActivated();
    });
}

void BoardList::showBoards(const std::vector<BoardRow>& rows) { model_->show(rows); }

void BoardList::removeBoards(const std::vector<discovery::BoardId>& boards) {
    // A chosen row removed leaves nothing chosen, unreported: the presenter removed it.
    if (chosen_ && std::find(boards.begin(), boards.end(), *chosen_) != boards.end()) chosen_.reset();
    model_->remove(boards);
}

void BoardList::filterBoards(const std::vector<discovery::BoardId>& shown) { model_->filter(shown); }

void BoardList::clearBoards() {
    quiet_ = true;
    model_->clear();
    selectionModel()->clear();
    quiet_ = false;
    chosen_.reset();
}

std::optional<discovery::BoardId> BoardList::chosen() const { return chosen_; }

void BoardList::chooseFirstShown() {
    if (model_->rowCount() > 0) choose(model_->index(0, 0));
}

void BoardList::choose(const QModelIndex& row) {
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(row);
}

std::optional<QRect> BoardList::chosenRowRect() {
    const std::optional<int> row = chosen_ ? model_->rowOf(*chosen_) : std::nullopt;
    if (!row) return std::nullopt;
    const QModelIndex index = model_->index(*row, 0);
    scrollTo(index);
    return visualRect(index);
}

void BoardList::keepChoiceShown() {
    if (!chosen_) {
        // A removed row may leave its selection behind in the model's place of another.
        if (selectionModel()->hasSelection()) {
            quiet_ = true;
            selectionModel()->clear();
            quiet_ = false;
        }
        return;
    }
    if (model_->rowOf(*chosen_)) return;
    quiet_ = true;
    if (model_->rowCount() == 0) {
        selectionModel()->clear();
        quiet_ = false;
        chosen_.reset();
        if (onNothingChosen) onNothingChosen();
        return;
    }
    const QModelIndex first = model_->index(0, 0);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    quiet_ = false;
    chosen_ = first.data(Qt::UserRole).value<discovery::BoardId>();
    if (onChosen) onChosen(*chosen_);
}

// QTreeView finds the changed rows by a walk over its items, most of a re-heard board's cost
// in a long list, and repaints the whole viewport for a span. In this flat list of rows of one
// height a row's place follows from its number, so only the cells shown are repainted.
void BoardList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>&) {
    if (!topLeft.isValid() || !bottomRight.isValid()) return;
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setFirstColumn(topLeft.column());
        event.setLastRow(bottomRight.row());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
    // A layout to come repaints every row; looking one up now would lay them out at once, and
    // again for the next batch of the same turn.
    if (!isVisible() || layoutPending_) return;
    const QModelIndex top = indexAt(QPoint(0, 0));
    if (!top.isValid()) return;
    // The view looks the row up from the one it looked up last: the top row again costs nothing.
    const QRect topRect = visualRect(top);
    const int height = topRect.height();
    if (height <= 0) return;
    const int first = std::max(topLeft.row(), top.row());
    const int last = std::min(bottomRight.row(), top.row() + viewport()->height() / height + 1);
    if (first > last) return;
    // Sections may have been moved: the span's columns need not stand side by side.
    int left = viewport()->width();
    int right = 0;
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
        if (header()->isSectionHidden(column)) continue;
        const int x = columnViewportPosition(column);
        left = std::min(left, x);
        right = std::max(right, x + columnWidth(column));
    }
    if (left >= right) return;
    viewport()->update(QRect(left, topRect.top() + (first - top.row()) * height, right - left,
                             (last - first + 1) * height));
}

void BoardList::doItemsLayout() {
    layoutPending_ = false;
    QTreeView::doItemsLayout();
}

void BoardList::fitColumnsSoon() {
    if (sizedByUser_ || fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] { fitColumns(); });
}

// Only wider: a column that narrowed as rows came and went would shift the ones after it.
void BoardList::fitColumns() {
    fitPending_ = false;
    if (sizedByUser_) return;
    fitting_ = true;
    for (int column = 0; column < lastColumn(); ++column) {
        const int wanted = std::max(header()->sectionSizeHint(column), sizeHintForColumn(column));
        if (wanted > header()->sectionSize(column)) header()->resizeSection(column, wanted);
    }
    fitting_ = false;
}

ListColumns BoardList::columns() const {
    ListColumns columns;
    if (sizedByUser_)
        // A hidden column's width is its usual one, for when it shows again.
        for (int column = 0; column < kBoardColumnCount; ++column)
            columns.widths.push_back(isColumnHidden(column) ? usualWidth(column) : header()->sectionSize(column));
    columns.sortColumn = static_cast<BoardColumn>(header()->sortIndicatorSection());
    columns.descending = header()->sortIndicatorOrder() == Qt::DescendingOrder;
    return columns;
}

void BoardList::restoreColumns(const ListColumns& columns) {
    if (columns.widths.size() == static_cast<std::size_t>(kBoardColumnCount)) {
        fitting_ = true;
        for (int column = 0; column < kBoardColumnCount; ++column)
            header()->resizeSection(column, columns.widths[static_cast<std::size_t>(column)]);
        fitting_ = false;
        sizedByUser_ = true;
    }
    header()->setSortIndicator(static_cast<int>(columns.sortColumn),
                               columns.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void BoardList::showSiteColumn(bool shown) {
    // The column that stretches changes: no hand sized it.
    const bool fitting = std::exchange(fitting_, true);
    siteShown_ = shown;
    setColumnHidden(static_cast<int>(BoardColumn::Site), !shown);
    // The last column shown takes what the others leave; the others start at their usual
    // widths, or keep the wider ones they have.
    for (int column = 0; column < lastColumn(); ++column)
        header()->resizeSection(column, std::max(usualWidth(column), header()->sectionSize(column)));
    fitting_ = fitting;
}

int BoardList::lastColumn() const {
    return siteShown_ ? static_cast<int>(BoardColumn::Site) : static_cast<int>(BoardColumn::Notes);
}

int BoardList::usualWidth(int column) const {
    return std::max(header()->sectionSizeHint(column),
                    fontMetrics().horizontalAdvance(QString::fromUtf8(BoardColumnLooks()[static_cast<std::size_t>(column)].usualText)) +
                        2 * fontMetrics().averageCharWidth());
}

QSize BoardList::sizeHint() const {
    constexpr int kRows = 24;
    const int last = lastColumn();
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + usualWidth(last);
    for (int column = 0; column < last; ++column)
        width += std::max(usualWidth(column), header()->sectionSize(column));
    const int row = model_->rowCount() > 0 ? rowHeight(model_->index(0, 0)) : fontMetrics().height() + 4;
    return {width, 2 * frameWidth() + header()->sizeHint().height() + kRows * row};
}

void BoardList::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (model_->rowCount() > 0) return;
    const QString hint = model_->boardCount() > 0 ? QStringLiteral("No listed board matches the text in Find.")
                                                  : QStringLiteral("No board has announced itself yet.");
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const int margin = fontMetrics().height();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, hint);
}

void BoardList::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        if (onCopyKey) onCopyKey();
        event->accept();
        return;
    }
    // Ctrl+1 to Ctrl+9 do what a click on that column's header does: the header takes no focus.
    const int column = event->key() - Qt::Key_1;
    if (event->modifiers() == Qt::ControlModifier && column >= 0 && column < kBoardColumnCount &&
        !isColumnHidden(column)) {
        const bool again = header()->sortIndicatorSection() == column;
        const bool up = !again || header()->sortIndicatorOrder() == Qt::DescendingOrder;
        header()->setSortIndicator(column, up ? Qt::AscendingOrder : Qt::DescendingOrder);
        event->accept();
        return;
    }
    // The focus mark on a row not chosen (the list was tabbed into, or the filter hid the
    // chosen row): the first arrow chooses that row, so a single match can be chosen too.
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (arrow && !chosen_ && !(event->modifiers() & ~Qt::KeypadModifier) && model_->rowCount() > 0) {
        const QModelIndex current = currentIndex();
        choose(current.isValid() ? current : model_->index(0, 0));
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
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
    if (quiet_) return;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    const auto board = rows.first().data(Qt::UserRole).value<discovery::BoardId>();
    if (chosen_ == board) return;
    chosen_ = board;
    if (onChosen) onChosen(board);
}

}  // namespace ui::qt

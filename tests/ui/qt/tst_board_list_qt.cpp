// The device list as a table in the main window's Qt view: sorted by the header the user
// clicks, rows the filter hides with the choice following the rows shown, rows removed and
// replaced, and greyed rows drawn and read out as such.

#include "main_window_fixture.h"
#include "support/qt_widget_checks.h"

#include <QAccessible>
#include <QHeaderView>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Log = std::vector<std::string>;
using Boards = std::vector<std::uint64_t>;
using ui::BoardColumn;

ui::BoardRow Row(std::uint64_t serial, const char* host, const char* address, std::uint32_t addressOrder,
                 const char* mac, const char* info, const char* name, const char* heard, std::int64_t heardOrder,
                 const char* state) {
    ui::BoardRow row;
    row.board = {serial};
    row.hostName = host;
    row.address = address;
    row.addressOrder = addressOrder;
    row.mac = mac;
    row.info = info;
    row.name = name;
    row.lastHeard = heard;
    row.lastHeardOrder = heardOrder;
    row.state = state;
    return row;
}

ui::BoardRow InState(ui::BoardRow row, ui::StateOrder order) {
    row.stateOrder = order;
    return row;
}

// Four boards whose columns each sort them differently. Texts differ in letter case only where
// case must not count, the addresses and times are in an order their texts do not have, and
// boards 1 and 4 tie in host name and last heard. The states' order is not their texts'.
const std::vector<ui::BoardRow> kBench = {
    Row(1, "beta", "10.0.0.10", 0x0A00000A, "02:00:00:00:00:03", "ARM64", "Rack b", "10:00:00", 36000, ""),
    InState(Row(2, "Alpha", "10.0.0.9", 0x0A000009, "02:00:00:00:00:01", "cortex", "rack A", "", 0, "silent"),
            ui::StateOrder::Silent),
    Row(3, "gamma", "192.168.0.1", 0xC0A80001, "02:00:00:00:00:02", "ARM64", "Rack c", "9:00:00", 32400, ""),
    InState(Row(4, "beta", "10.0.0.2", 0x0A000002, "02:00:00:00:00:04", "Cortex", "rack a", "10:00:00", 36000,
                "conflict"),
            ui::StateOrder::Conflict),
};

class BoardListTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window.ShowBoards(kBench);
        ASSERT_TRUE(caughtUp());
    }
    QHeaderView* header() const { return window.boardList()->header(); }
    void clickHeader(BoardColumn column) {
        const int section = static_cast<int>(column);
        const QPoint at(header()->sectionViewportPosition(section) + header()->sectionSize(section) / 2,
                        header()->height() / 2);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, at);
    }
    // Everyone shown but these.
    void showAllBut(Boards hidden) {
        std::vector<discovery::BoardId> shown;
        for (std::uint64_t serial = 1; serial <= 4; ++serial)
            if (std::find(hidden.begin(), hidden.end(), serial) == hidden.end()) shown.push_back({serial});
        window.FilterBoards(shown);
    }
};

// Host name first, up; a click on another header sorts by it, up; a second click turns it
// round. Equal keys keep the order the boards came in, either way round. Ctrl and the
// column's number do the same from the keyboard.
TEST_F(BoardListTest, SortsByTheHeaderClicked) {
    EXPECT_EQ(shownBoards(), (Boards{2, 1, 4, 3}));
    EXPECT_EQ(header()->sortIndicatorSection(), 0);
    const struct {
        const char* name;
        std::vector<BoardColumn> clicks;
        Boards expected;
    } cases[] = {
        {"host_name_down_ties_in_arrival_order", {BoardColumn::HostName}, {3, 1, 4, 2}},
        // As numbers: as text 10.0.0.10 would come before 10.0.0.2.
        {"address_as_a_number", {BoardColumn::Address}, {4, 2, 1, 3}},
        {"address_down", {BoardColumn::Address, BoardColumn::Address}, {3, 1, 2, 4}},
        {"mac", {BoardColumn::Mac}, {2, 3, 1, 4}},
        {"info_case_not_significant", {BoardColumn::Info}, {1, 3, 2, 4}},
        {"device_name_case_not_significant", {BoardColumn::Name}, {2, 4, 1, 3}},
        // By time: as text 10:00:00 would come before 9:00:00. Never heard comes first.
        {"last_heard_by_time", {BoardColumn::LastHeard}, {2, 3, 1, 4}},
        {"last_heard_down_ties_in_arrival_order", {BoardColumn::LastHeard, BoardColumn::LastHeard}, {1, 4, 3, 2}},
        // Problems first; equal states by host name, then address, either way round.
        {"state_problems_first", {BoardColumn::State}, {4, 2, 1, 3}},
        {"state_down", {BoardColumn::State, BoardColumn::State}, {1, 3, 2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        header()->setSortIndicator(0, Qt::AscendingOrder);
        for (BoardColumn column : c.clicks) clickHeader(column);
        EXPECT_EQ(shownBoards(), c.expected);
        header()->setSortIndicator(0, Qt::AscendingOrder);
        for (BoardColumn column : c.clicks)
            QTest::keyClick(list(), static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(column)), Qt::ControlModifier);
        EXPECT_EQ(shownBoards(), c.expected) << "from the keyboard";
    }
    EXPECT_TRUE(events.log.empty());
}

// Equal states keep host name, then address order, whatever order the rows came in; a row
// whose state changes moves to its state's place.
TEST_F(BoardListTest, EqualStatesSortByHostNameThenAddress) {
    window.ShowBoards({Row(5, "Beta", "10.0.0.1", 0x0A000001, "", "", "", "", 0, "")});
    ASSERT_TRUE(caughtUp());
    clickHeader(BoardColumn::State);
    EXPECT_EQ(shownBoards(), (Boards{4, 2, 5, 1, 3}));
    window.ShowBoards({InState(Row(3, "gamma", "192.168.0.1", 0xC0A80001, "", "", "", "", 0, "Silent"),
                               ui::StateOrder::Silent)});
    ASSERT_TRUE(caughtUp());
    EXPECT_EQ(shownBoards(), (Boards{4, 2, 3, 5, 1}));
}

// The Site column shows only while a broker is set; Ctrl+9 does nothing without it.
TEST_F(BoardListTest, TheSiteColumnShowsOnlyWhenAsked) {
    const int site = static_cast<int>(BoardColumn::Site);
    EXPECT_TRUE(window.boardList()->isColumnHidden(site));
    QTest::keyClick(list(), Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(header()->sortIndicatorSection(), 0);
    window.ShowSiteColumn(true);
    EXPECT_FALSE(window.boardList()->isColumnHidden(site));
    EXPECT_EQ(header()->model()->headerData(site, Qt::Horizontal).toString(), "Site");
    window.ShowSiteColumn(false);
    EXPECT_TRUE(window.boardList()->isColumnHidden(site));
}

// New rows land at their place in the order chosen; a replaced row moves to its new place,
// stays chosen and is not reported again.
TEST_F(BoardListTest, RowsAddedOrReplacedFollowTheOrderChosen) {
    clickHeader(BoardColumn::LastHeard);
    clickHeader(BoardColumn::LastHeard);  // latest first
    clickRow(3);
    ASSERT_EQ(events.log, Log{"chosen 2"});
    window.ShowBoards({Row(5, "delta", "10.0.0.5", 0x0A000005, "", "", "", "9:30:00", 34200, "")});
    ASSERT_TRUE(caughtUp());
    EXPECT_EQ(shownBoards(), (Boards{1, 4, 5, 3, 2}));
    ui::BoardRow heard = kBench[1];
    heard.lastHeard = "11:00:00";
    heard.lastHeardOrder = 39600;
    heard.state = "";
    window.ShowBoards({heard});
    ASSERT_TRUE(caughtUp());
    EXPECT_EQ(shownBoards(), (Boards{2, 1, 4, 5, 3}));
    EXPECT_EQ(shownTexts(static_cast<int>(BoardColumn::LastHeard)).first(), "11:00:00");
    EXPECT_EQ(list()->selectionModel()->selectedRows().value(0).row(), 0);
    EXPECT_EQ(window.boardList()->chosen(), discovery::BoardId{2});
    EXPECT_EQ(events.log, Log{"chosen 2"});
}

// The filter shows exactly the boards it is given. A chosen row it hides gives way to the
// first row shown, reported as chosen; with none shown, nothing is chosen; a chosen row it
// keeps is not reported again.
TEST_F(BoardListTest, FilterHidesRowsAndTheChoiceFollowsTheRowsShown) {
    clickRow(2);  // board 4
    events.log.clear();
    const struct {
        const char* name;
        Boards hidden;
        Boards shown;
        Log reported;
    } steps[] = {
        {"chosen_row_stays", {2}, {1, 4, 3}, {}},
        {"chosen_row_hidden_first_shown_chosen", {2, 4}, {1, 3}, {"chosen 1"}},
        {"nothing_shown", {1, 2, 3, 4}, {}, {"nothing chosen"}},
        {"all_shown_again_nothing_chosen", {}, {2, 1, 4, 3}, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        events.log.clear();
        showAllBut(step.hidden);
        EXPECT_EQ(shownBoards(), step.shown);
        EXPECT_EQ(events.log, step.reported);
        const std::optional<discovery::BoardId> chosen = window.boardList()->chosen();
        const QModelIndexList selected = list()->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), chosen ? 1 : 0);
        if (chosen) {
            EXPECT_EQ(selected[0].data(Qt::UserRole).value<discovery::BoardId>(), *chosen);
        }
    }
    // A row added hidden stays out of sight until the filter lets it in.
    ui::BoardRow hidden = Row(5, "aaa", "10.0.0.5", 0x0A000005, "", "", "", "", 0, "");
    hidden.shown = false;
    window.ShowBoards({hidden});
    ASSERT_TRUE(caughtUp());
    EXPECT_EQ(shownBoards(), (Boards{2, 1, 4, 3}));
    window.FilterBoards({{5}});
    EXPECT_EQ(shownBoards(), Boards{5});
    EXPECT_TRUE(events.log.empty());
}

// Removed rows go; a chosen one among them leaves nothing chosen, unreported (the presenter
// removed it); the user chooses again as before.
TEST_F(BoardListTest, RemovedRowsGoAndTakeTheChoiceWithThem) {
    clickRow(1);  // board 1
    window.RemoveBoards({{1}, {3}, {99}});
    EXPECT_EQ(shownBoards(), (Boards{2, 4}));
    EXPECT_EQ(window.boardList()->chosen(), std::nullopt);
    EXPECT_TRUE(list()->selectionModel()->selectedRows().isEmpty());
    clickRow(1);
    EXPECT_EQ(events.log, (Log{"chosen 1", "chosen 4"}));
    window.ShowBoards({kBench[0]});  // listed anew: it came last
    ASSERT_TRUE(caughtUp());
    EXPECT_EQ(shownBoards(), (Boards{2, 4, 1}));
    EXPECT_EQ(window.boardList()->chosen(), discovery::BoardId{4});
}

// A greyed row looks disabled and says why to a screen reader, in its host name and in the
// description of each of its cells; heard again, it is as any other.
TEST_F(BoardListTest, GreyedRowsLookDisabledAndSayWhy) {
    ui::BoardRow silent = kBench[1];  // row 0
    silent.greyed = true;
    window.ShowBoards({silent});
    ASSERT_TRUE(caughtUp());
    QCoreApplication::processEvents();  // the view lays its rows out
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list());
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->tableInterface(), nullptr);
    auto cellText = [&](int row, BoardColumn column, QAccessible::Text text) {
        QAccessibleInterface* cell = face->tableInterface()->cellAt(row, static_cast<int>(column));
        return cell ? cell->text(text).toStdString() : std::string("no cell");
    };
    EXPECT_EQ(cellText(0, BoardColumn::HostName, QAccessible::Name), "Alpha, silent");
    EXPECT_EQ(cellText(0, BoardColumn::Address, QAccessible::Description), "silent");
    EXPECT_EQ(cellText(1, BoardColumn::HostName, QAccessible::Name), "beta");
    EXPECT_EQ(cellText(1, BoardColumn::HostName, QAccessible::Description), "");

    auto hostCell = [&](int row) { return list()->visualRect(list()->model()->index(row, 0)); };
    const double greyed = DrawnContrast(list()->viewport(), hostCell(0));
    const double normal = DrawnContrast(list()->viewport(), hostCell(1));
    EXPECT_LT(greyed, normal);
    silent.greyed = false;
    window.ShowBoards({silent});
    ASSERT_TRUE(caughtUp());
    EXPECT_EQ(cellText(0, BoardColumn::HostName, QAccessible::Name), "Alpha");
    EXPECT_NEAR(DrawnContrast(list()->viewport(), hostCell(0)), normal, 0.5);
}

// Paint events of a widget, as the regions asked for.
class PaintLog final : public QObject {
public:
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A board heard again tells the view of the cells that changed and no others: nothing when
// its row looks the same, the last-heard cell for a new time, the whole row when it greys
// (every cell is drawn so) or its state words change (every cell's description says them).
// Neighbouring rows changed together make one span.
TEST_F(BoardListTest, BoardsHeardAgainChangeOnlyTheirChangedCells) {
    QCoreApplication::processEvents();  // the view lays its rows out and paints
    const int lastHeard = static_cast<int>(BoardColumn::LastHeard);
    const auto heardAt = [](ui::BoardRow row, const char* time) {
        row.lastHeard = time;
        return row;
    };
    ui::BoardRow greyed = kBench[2];
    greyed.greyed = true;
    ui::BoardRow marked = heardAt(greyed, "9:00:02");
    marked.state = "Silent";
    using Span = std::array<int, 4>;  // first row, first column, last row, last column
    const struct {
        const char* name;
        std::vector<ui::BoardRow> heard;
        std::vector<Span> spans;
    } cases[] = {
        {"same_texts_nothing", {kBench[0], kBench[3]}, {}},
        {"new_time_its_cell", {heardAt(kBench[2], "9:00:02")}, {{3, lastHeard, 3, lastHeard}}},
        // Rows 1 and 2 (boards 1 and 4) stand side by side; row 3 (board 3) changes otherwise.
        {"neighbours_one_span",
         {heardAt(kBench[0], "10:00:02"), heardAt(kBench[3], "10:00:02"), greyed},
         {{1, lastHeard, 2, lastHeard}, {3, 0, 3, ui::kBoardColumnCount - 1}}},
        {"state_words_whole_row", {marked}, {{3, 0, 3, ui::kBoardColumnCount - 1}}},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.name);
        QSignalSpy changed(list()->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy laidOut(list()->model(), &QAbstractItemModel::layoutChanged);
        window.ShowBoards(step.heard);
        std::vector<Span> spans;
        for (const QList<QVariant>& signal : changed) {
            const auto from = signal[0].value<QModelIndex>();
            const auto to = signal[1].value<QModelIndex>();
            spans.push_back({from.row(), from.column(), to.row(), to.column()});
        }
        EXPECT_EQ(spans, step.spans);
        EXPECT_EQ(laidOut.count(), 0);
    }
    EXPECT_EQ(shownBoards(), (Boards{2, 1, 4, 3}));
    EXPECT_EQ(shownTexts(lastHeard), (QStringList{"", "10:00:02", "10:00:02", "9:00:02"}));

    // The view repaints that cell only, not the table.
    list()->scrollTo(list()->model()->index(0, lastHeard));
    QTest::qWait(50);  // the repaints asked for above: a window paints at its next frame
    PaintLog paints(list()->viewport());
    window.ShowBoards({heardAt(kBench[1], "10:30:00")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.painted.isEmpty(); }, 5000));
    const QRect cell = list()->visualRect(list()->model()->index(0, lastHeard));
    EXPECT_TRUE(QRegion(cell).united(paints.painted) == QRegion(cell))
        << "painted " << paints.painted.boundingRect().width() << "x" << paints.painted.boundingRect().height()
        << " for a cell of " << cell.width() << "x" << cell.height();
    EXPECT_EQ(shownTexts(lastHeard).first(), "10:30:00");
}

}  // namespace

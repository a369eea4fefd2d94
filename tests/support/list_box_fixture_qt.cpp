/*
 * Reads and clicks the fixture's list through the QListView behind it, which the methods reach
 * with ListViewOf().
 */
#include "support/list_box_fixture_qt.h"

#include "platform/qt/qt_control.h"

#include <QTest>

QListView* ListViewOf(const ListBoxFixture& fixture) {
    return qobject_cast<QListView*>(platform::qt::WidgetOf(fixture.box));
}

bool ListBoxFixture::viewCaughtUp() const {
    // Events run during this wait of up to 5 seconds, so batches still on their way can arrive.
    return QTest::qWaitFor([&] { return ListViewOf(*this)->model()->rowCount() == box->Count(); }, 5000);
}

std::string ListBoxFixture::shownText(int row) const {
    return ListViewOf(*this)->model()->index(row, 0).data().toString().toStdString();
}

void ListBoxFixture::userClicksRow(int row, Click click) {
    QListView* view = ListViewOf(*this);
    const QModelIndex index = view->model()->index(row, 0);
    // visualRect() depends on the scroll position, so the scrolling comes before the centre is
    // taken.
    view->scrollTo(index);
    const Qt::KeyboardModifiers modifiers = click == Click::WithControl ? Qt::ControlModifier : Qt::NoModifier;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
}

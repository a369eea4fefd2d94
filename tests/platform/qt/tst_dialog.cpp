// The template-built dialog: layout, focus and tab order, keys, close box, menu and modal run.
#include "platform/dialog.h"
#include "platform/error_codes.h"
#include "platform/qt/dialog_units_qt.h"
#include "platform/qt/qt_control.h"
#include "probe_templates.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace platform;
using Command = std::pair<int, Notification>;

namespace {

// Records what the dialog reports, and reacts only where endOn or menuOn asks for it. Left at 0,
// these match no control of the template, so the dialog stays open and declines every context
// menu.
class ProbeDialog : public Dialog {
public:
    ProbeDialog() : Dialog(probe::kDialog) {}
    using Dialog::ShowPopupMenu;
    std::vector<Command> commands;
    int closes = 0;
    int endOn = 0;  // a command id that ends the dialog with 42
    std::vector<int> contextRequests;
    int menuOn = 0;  // the control whose context menu is ours (menu kMenu)
    Window* edit = nullptr;
    IpAddressControl* address = nullptr;
    // Starts as a non-null dummy that is never dereferenced: only if BindControl really writes
    // null does the test find null here.
    IpAddressControl* editAsAddress = reinterpret_cast<IpAddressControl*>(1);
    Window* missing = reinterpret_cast<Window*>(1);

    QWidget* widget() const { return qt::DialogWidget(*this); }
    QWidget* widgetOf(int id) const { return qt::WidgetOf(ControlById(id)); }

protected:
    // Binds the edit field twice, once under its own type and once under a wrong one, and then an
    // id the template does not have.
    void BindControls() override {
        BindControl(probe::kEdit, edit);
        BindControl(probe::kAddress, address);
        BindControl(probe::kEdit, editAsAddress);
        BindControl(4711, missing);
    }
    void OnCommand(int id, Notification code) override {
        // Recorded before End, so the command that ends the dialog is in the list too.
        commands.emplace_back(id, code);
        if (id == endOn) End(42);
    }
    // Does not call the base class, whose handling would end the dialog.
    void OnClose() override { ++closes; }
    bool OnContextMenu(int id, ScreenPoint at) override {
        contextRequests.push_back(id);
        // The menu is opened only for the chosen control. False, also when the menu cannot be
        // shown, declines the request.
        return id == menuOn && ShowPopupMenu(probe::kMenu, at);
    }
};

// Each test gets a new dialog, not yet created; the templates are registered once for the whole
// suite.
class DialogTest : public testing::Test {
protected:
    static void SetUpTestSuite() { probe::RegisterTemplates(); }

    // Keyboard tests need the active window, as there is no focus widget to send keys to before
    // that. A failed assertion leaves only this helper, not the test that called it.
    void CreateActive() {
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.widget()));
    }
    // The id of the control that holds the keyboard focus (a field inside one counts).
    int FocusedId() const {
        QWidget* focus = QApplication::focusWidget();
        for (int id : {probe::kReadOnlyEdit, probe::kAddress, probe::kButton, probe::kDisabledButton,
                       probe::kHiddenButton, probe::kGroup, probe::kEdit, probe::kList}) {
            QWidget* w = dialog.widgetOf(id);
            // The address control keeps the focus in one of its inner fields, hence the ancestor
            // check.
            if (focus && (w == focus || w->isAncestorOf(focus))) return id;
        }
        return 0;
    }

    ProbeDialog dialog;
};

TEST_F(DialogTest, CreateFailsForUnregisteredTemplateOrMenu) {
    Dialog unknown(probe::kUnknown);
    EXPECT_EQ(unknown.Create().error(), errors::kNotFound);
    // A missing template must make RunModal return at once with the error instead of waiting for
    // an end.
    EXPECT_EQ(unknown.RunModal().error(), errors::kNotFound);
    EXPECT_EQ(qt::DialogWidget(unknown), nullptr);
    Dialog noMenu(probe::kNoMenuDialog);
    EXPECT_EQ(noMenu.Create().error(), errors::kNotFound);
}

TEST_F(DialogTest, LaysOutControlsInDialogUnitsOfTheDialogFont) {
    ASSERT_TRUE(dialog.Create());
    QFont font = QApplication::font();
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    // The horizontal base unit is the average width of the 52 letters, the vertical one the font
    // height. A dialog unit is a quarter of the first and an eighth of the second. With bases of 6
    // and 13 pixels, the edit field at 60, 66 sized 80 by 14 lands at 90, 107 and measures 120 by
    // 22, with fractions dropped.
    const int baseX = qRound(metrics.horizontalAdvance(
                                 QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0);
    const int baseY = metrics.height();
    EXPECT_EQ(dialog.widgetOf(probe::kEdit)->geometry(),
              QRect(60 * baseX / 4, 66 * baseY / 8, 80 * baseX / 4, 14 * baseY / 8));
    EXPECT_EQ(dialog.widgetOf(probe::kEdit)->font().pointSize(), 8);

    // Fixed size: the client area in dialog units, plus the menu bar above it.
    QWidget* window = dialog.widget();
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->width(), 160 * baseX / 4);
    // Only a lower bound, since the height of the menu bar depends on the widget style.
    EXPECT_GT(window->height(), 100 * baseY / 8);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dialog.Text(), "Probe");
}

// The disabled button differs from kButton by one added style and the hidden one by the missing
// Visible, so each expectation rests on a single flag.
TEST_F(DialogTest, HonoursVisibleAndDisabledStyles) {
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.ControlById(probe::kButton)->IsVisible());
    EXPECT_TRUE(dialog.ControlById(probe::kButton)->IsEnabled());
    EXPECT_FALSE(dialog.ControlById(probe::kDisabledButton)->IsEnabled());
    EXPECT_FALSE(dialog.ControlById(probe::kHiddenButton)->IsVisible());
    EXPECT_EQ(dialog.ControlById(probe::kGroup)->Text(), "Frame");
    EXPECT_EQ(dialog.ControlById(4711), nullptr);
}

// Create runs the bindings. A control of another kind and an unknown id both end as null.
TEST_F(DialogTest, BindControlChecksTheControlKind) {
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.edit, dialog.ControlById(probe::kEdit));
    EXPECT_NE(dialog.address, nullptr);
    EXPECT_EQ(dialog.editAsAddress, nullptr);
    EXPECT_EQ(dialog.missing, nullptr);
}

TEST_F(DialogTest, TabOrderFollowsTemplateSkippingDisabledAndHidden) {
    CreateActive();
    EXPECT_EQ(FocusedId(), probe::kReadOnlyEdit);  // the first tab stop, after the group box
    std::vector<int> visited;
    // Four steps visit the remaining tab stops and the fifth wraps to the first. The address
    // control counts as one stop: a single Tab leaves it whatever its inner fields are.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(FocusedId());
    }
    EXPECT_EQ(visited, (std::vector<int>{probe::kAddress, probe::kButton, probe::kEdit, probe::kList,
                                         probe::kReadOnlyEdit}));
    // Backwards from the first stop wraps to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedId(), probe::kList);
}

TEST_F(DialogTest, EnterAndEscapeBecomeCommands) {
    struct Case {
        const char* name;
        int focus;
        Qt::Key key;
        Command expected;
    };
    const Case cases[] = {
        {"enter_in_edit_is_ok", probe::kEdit, Qt::Key_Return, {kCommandOk, Notification::Clicked}},
        {"enter_in_list_is_ok", probe::kList, Qt::Key_Return, {kCommandOk, Notification::Clicked}},
        {"enter_in_address_is_ok", probe::kAddress, Qt::Key_Return, {kCommandOk, Notification::Clicked}},
        {"enter_on_button_clicks_it", probe::kButton, Qt::Key_Return, {probe::kButton, Notification::Clicked}},
        {"keypad_enter_on_button_clicks_it", probe::kButton, Qt::Key_Enter,
         {probe::kButton, Notification::Clicked}},
        {"escape_in_edit_is_cancel", probe::kEdit, Qt::Key_Escape, {kCommandCancel, Notification::Clicked}},
        {"escape_in_list_is_cancel", probe::kList, Qt::Key_Escape, {kCommandCancel, Notification::Clicked}},
        {"escape_on_button_is_cancel", probe::kButton, Qt::Key_Escape, {kCommandCancel, Notification::Clicked}},
    };
    // One dialog serves all cases, because recording OK or Cancel does not end it.
    CreateActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.widgetOf(c.focus)->setFocus();
        ASSERT_EQ(FocusedId(), c.focus);
        // Cleared after the focus change, so that only what the key causes is compared.
        dialog.commands.clear();
        // Sent to the widget that has the focus, which for the address control is an inner field
        // and not the control itself.
        QTest::keyClick(QApplication::focusWidget(), c.key);
        // Exactly one command is expected, so a key handled both as a click and as OK would fail.
        EXPECT_EQ(dialog.commands, std::vector<Command>{c.expected});
    }
}

TEST_F(DialogTest, CloseBoxCallsOnCloseAndLeavesTheWindowOpen) {
    CreateActive();
    // OnClose of ProbeDialog only counts, so the window must still be there afterwards.
    dialog.widget()->close();
    EXPECT_EQ(dialog.closes, 1);
    EXPECT_TRUE(dialog.commands.empty());
    EXPECT_TRUE(dialog.widget()->isVisible());

    // The default close handling cancels.
    Dialog plain(probe::kDialog);
    ASSERT_TRUE(plain.Create());
    qt::DialogWidget(plain)->close();
    EXPECT_TRUE(plain.IsEnded());
    EXPECT_EQ(plain.EndResult(), kCommandCancel);
    EXPECT_FALSE(qt::DialogWidget(plain)->isVisible());
}

TEST_F(DialogTest, MenuItemSendsItsCommandWithCodeZero) {
    ASSERT_TRUE(dialog.Create());
    QAction* run = nullptr;
    // The menu bar's items are actions below the dialog's widget, so the entry can be found by its
    // text without opening a menu.
    for (QAction* action : dialog.widget()->findChildren<QAction*>())
        if (action->text() == QStringLiteral("Run")) run = action;
    ASSERT_NE(run, nullptr);
    run->trigger();
    EXPECT_EQ(dialog.commands, (std::vector<Command>{{probe::kMenuCommand, Notification::Clicked}}));
}

// The menus carry no mnemonics: Alt alone, or F10, is the keyboard's way into them.
TEST_F(DialogTest, AltAloneOrF10OpensTheMenuBar) {
    CreateActive();
    auto* bar = dialog.widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);

    QTest::keyClick(focus, Qt::Key_A, Qt::AltModifier);  // Alt with another key: no menu
    EXPECT_EQ(bar->activeAction(), nullptr);

    // Press and release are sent as two events, with no other key between them.
    QTest::keyPress(focus, Qt::Key_Alt);
    QTest::keyRelease(focus, Qt::Key_Alt);
    EXPECT_NE(bar->activeAction(), nullptr);
    // Closes the menu bar again, or the F10 check would pass on the action left active by Alt.
    bar->setActiveAction(nullptr);

    QTest::keyClick(focus, Qt::Key_F10);
    EXPECT_NE(bar->activeAction(), nullptr);
    bar->setActiveAction(nullptr);
    EXPECT_TRUE(dialog.commands.empty());
}

// A context menu asked for on a control, from the mouse on any widget inside it or from the
// keyboard, reaches OnContextMenu with the control's id; the dialog's pop-up sends the chosen
// item as a command, and a request it declines leaves the control its own menu.
TEST_F(DialogTest, ContextMenuRequestsReachTheDialog) {
    CreateActive();
    auto rightClick = [](QWidget* target) {
        const QPoint pos = target->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
        // Delivered at once, so the pop-up is already open when the call returns.
        QApplication::sendEvent(target, &request);
    };
    const struct {
        const char* name;
        // The widgets are looked up when the case runs, not when the table is built.
        std::function<void()> ask;
        int id;
    } cases[] = {
        {"edit", [&] { rightClick(dialog.widgetOf(probe::kEdit)); }, probe::kEdit},
        {"address_inner_field",
         [&] { rightClick(dialog.widgetOf(probe::kAddress)->findChildren<QLineEdit*>().value(3)); }, probe::kAddress},
        {"list_viewport",
         [&] { rightClick(qobject_cast<QAbstractItemView*>(dialog.widgetOf(probe::kList))->viewport()); }, probe::kList},
        {"shift_f10_on_button", [&] {
             dialog.widgetOf(probe::kButton)->setFocus();
             QTest::keyClick(dialog.widgetOf(probe::kButton), Qt::Key_F10, Qt::ShiftModifier);
         }, probe::kButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.menuOn = c.id;
        dialog.contextRequests.clear();
        dialog.commands.clear();
        c.ask();
        ASSERT_FALSE(dialog.contextRequests.empty());
        // Further requests may follow, but the first one must carry the id of the control, not
        // that of an inner widget.
        EXPECT_EQ(dialog.contextRequests.front(), c.id);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The only entry is Run itself and not the Tools heading, as clicking it must send the
        // command directly.
        ASSERT_EQ(menu->actions().size(), 1);
        // Choosing the entry also closes the pop-up, so the next case starts without one.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
        EXPECT_EQ(dialog.commands, (std::vector<Command>{{probe::kMenuCommand, Notification::Clicked}}));
    }

    // No control has id 0, so OnContextMenu returns false and the field shows its own menu.
    dialog.menuOn = 0;
    rightClick(dialog.widgetOf(probe::kEdit));
    auto* own = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(own, nullptr);  // the edit field's own menu
    for (QAction* action : own->actions()) EXPECT_NE(action->text(), QStringLiteral("Run"));
    own->close();
    // An unknown menu id is reported as false, with nothing opened.
    EXPECT_FALSE(dialog.ShowPopupMenu(probe::kUnknown, {}));
}

// With ListStyle::Notify a list reports a double click on an entry and the Copy key; the Copy key
// no longer copies the entry's text by itself.
TEST_F(DialogTest, ListReportsDoubleClickAndCopyKey) {
    CreateActive();
    auto* list = dynamic_cast<ListBox*>(dialog.ControlById(probe::kList));
    list->AddText("alpha");
    auto* view = qobject_cast<QAbstractItemView*>(dialog.widgetOf(probe::kList));
    const QPoint entry = view->visualRect(view->model()->index(0, 0)).center();
    // The plain click comes first and its notifications are thrown away, so that the list below
    // holds only the double click and the Copy key.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry);
    dialog.commands.clear();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, entry);
    // A known text in the clipboard shows afterwards that the Copy key did not replace it with
    // "alpha".
    QApplication::clipboard()->setText("before");
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(dialog.commands, (std::vector<Command>{{probe::kList, Notification::DoubleClicked},
                                                     {probe::kList, Notification::CopyKey}}));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(DialogTest, RunModalGivesTheEndResultAndDropsLaterCommands) {
    dialog.endOn = probe::kButton;
    // Queued beforehand because RunModal blocks: the timer fires inside its loop, when the
    // controls exist.
    QTimer::singleShot(0, [this] {
        auto* button = qobject_cast<QPushButton*>(dialog.widgetOf(probe::kButton));
        button->click();
        // The first click ends the dialog with 42 through endOn. This second one must not reach
        // OnCommand, so a single command is expected below.
        button->click();  // after End, before the loop has returned
    });
    EXPECT_EQ(dialog.RunModal().value(), 42);
    EXPECT_EQ(dialog.commands, (std::vector<Command>{{probe::kButton, Notification::Clicked}}));
    EXPECT_FALSE(dialog.widget()->isVisible());

    // The default message map ends with kCommandOk on Enter.
    Dialog plain(probe::kDialog);
    // The edit field is looked up inside the timer, as plain has no controls until RunModal has
    // created them.
    QTimer::singleShot(0, [&plain] {
        QTest::keyClick(qt::WidgetOf(plain.ControlById(probe::kEdit)), Qt::Key_Return);
    });
    EXPECT_EQ(plain.RunModal().value(), kCommandOk);
}

TEST_F(DialogTest, TypingLeavesReadOnlyEditUnchanged) {
    CreateActive();
    // The keys go straight to each widget, so the focus plays no part. The second field proves
    // that typing works at all.
    QTest::keyClicks(dialog.widgetOf(probe::kReadOnlyEdit), "xyz");
    QTest::keyClicks(dialog.widgetOf(probe::kEdit), "xyz");
    EXPECT_EQ(dialog.ControlById(probe::kReadOnlyEdit)->Text(), "fixed");
    EXPECT_EQ(dialog.ControlById(probe::kEdit)->Text(), "xyz");
}

TEST_F(DialogTest, SetIconTakesTheRegisteredGroup) {
    ASSERT_TRUE(dialog.Create());
    // An unknown icon id leaves the window without an icon; it has to come before the valid one,
    // which would hide a failure.
    dialog.SetIcon(probe::kUnknown, true);
    EXPECT_TRUE(dialog.widget()->windowIcon().isNull());
    dialog.SetIcon(probe::kIcon, true);
    EXPECT_FALSE(dialog.widget()->windowIcon().isNull());
}

}  // namespace

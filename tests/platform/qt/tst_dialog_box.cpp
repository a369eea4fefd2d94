// Handler-driven dialogs: what reaches the handler, the result, the edit text as UTF-16, and
// that the program's other windows stay usable meanwhile.
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/dialog_box.h"
#include "platform/error_codes.h"
#include "platform/qt/qt_control.h"
#include "probe_templates.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Differs from the ids in probe_templates.h, whose templates are registered in the same program.
constexpr int kNameDialog = 9010;
constexpr int kNameEdit = 1012;

void RegisterNameDialog() {
    DialogTemplate dialog;
    dialog.cx = 125;
    dialog.cy = 63;
    dialog.style =
        DialogStyle::Popup | DialogStyle::Caption | DialogStyle::SystemMenu | DialogStyle::ModalFrame;
    dialog.caption = "Name";
    // OK stands first although the edit field is above it on screen: the initial focus follows
    // this order, not the positions.
    dialog.controls = {
        {ControlKind::PushButton, kCommandOk, "OK", 7, 42, 50, 14,
         Style::Visible | Style::TabStop | ButtonStyle::Default},
        {ControlKind::PushButton, kCommandCancel, "Cancel", 68, 42, 50, 14, Style::Visible | Style::TabStop},
        {ControlKind::StaticText, -1, "Name", 7, 7, 82, 8, Style::Visible | Style::Group},
        {ControlKind::Edit, kNameEdit, "", 7, 20, 111, 14,
         Style::Visible | Style::Border | Style::TabStop | EditStyle::AutoHorizontalScroll},
    };
    RegisterDialog(kNameDialog, dialog);
}

using Command = std::pair<int, Notification>;

// What the handler saw, and what it does: the test sets the two hooks.
struct RecordingHandler : DialogHandler {
    bool OnInit(DialogWindow& dialog) override {
        // Counted before the hook runs, as the hook may already end the dialog.
        ++inits;
        if (onInit) onInit(dialog);
        // After true, the focus is expected on the first tab stop.
        return true;
    }
    void OnCommand(DialogWindow& dialog, int id, Notification code) override {
        // Recorded before the hook, so the command that ends the dialog is seen as well.
        commands.emplace_back(id, code);
        if (onCommand) onCommand(dialog, id);
    }

    int inits = 0;
    std::vector<Command> commands;
    // Both hooks may stay empty; the handler checks them before calling.
    std::function<void(DialogWindow&)> onInit;
    std::function<void(DialogWindow&, int id)> onCommand;
};

// Finds the open dialog by its title, because RunDialog does not hand out the window. The probe
// dialog is titled "Probe" and so never matches. Null means that no such dialog is on screen,
// which the tests also use to check that it has closed.
QWidget* TopDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Name")) return w;
    return nullptr;
}

// Matches the exact button text and gives null when no button has it.
QWidget* ControlIn(QWidget* dialog, const QString& buttonText) {
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->text() == buttonText) return button;
    return nullptr;
}

class DialogBoxTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        probe::RegisterTemplates();
        RegisterNameDialog();
    }
    // Runs the dialog; action runs once it is open and active.
    std::intptr_t Run(std::function<void(QWidget*)> action) {
        // Queued before RunDialog blocks and run from inside its loop. The action has to lead to a
        // command on which the handler calls End, as RunDialog returns only then.
        QTimer::singleShot(0, [action] {
            QWidget* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            action(dialog);
        });
        const Result<std::intptr_t> result = RunDialog(kNameDialog, handler);
        EXPECT_TRUE(result.ok());
        // Stands for a failed run, which has already been reported by the line above.
        return result.ok() ? result.value() : -1;
    }

    RecordingHandler handler;
};

TEST_F(DialogBoxTest, UnknownTemplateIsNotFoundWithoutCallingTheHandler) {
    const Result<std::intptr_t> result = RunDialog(probe::kUnknown, handler);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), errors::kNotFound);
    EXPECT_EQ(handler.inits, 0);
    EXPECT_TRUE(handler.commands.empty());
}

TEST_F(DialogBoxTest, InitialisesOnceThenFocusesTheFirstTabStop) {
    handler.onInit = [](DialogWindow& d) { d.SetItemText(kNameEdit, "Qel"); };
    // Adding 100 shows that the result is the value given to End and not the command id: OK is 1,
    // so 101 is expected.
    handler.onCommand = [](DialogWindow& d, int id) { d.End(id + 100); };
    QString focused;
    QString shown;
    const std::intptr_t result = Run([&](QWidget* dialog) {
        // Null if the focus is on anything but a push button; the text then stays empty and the
        // comparison fails instead of the test crashing.
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        focused = button ? button->text() : QString();
        shown = dialog->findChild<QLineEdit*>()->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(focused, QStringLiteral("OK"));
    EXPECT_EQ(shown, QStringLiteral("Qel"));
    EXPECT_EQ(result, 101);
    EXPECT_EQ(handler.inits, 1);
    EXPECT_EQ(handler.commands, (std::vector<Command>{{kCommandOk, Notification::Clicked}}));
}

TEST_F(DialogBoxTest, EveryWayOfLeavingReachesTheHandlerAsItsCommand) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> action;
        int command;
    };
    const std::vector<Case> cases = {
        {"enter_in_edit_is_ok",
         [](QWidget* d) { QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return); }, kCommandOk},
        {"enter_on_cancel_clicks_cancel",
         [](QWidget* d) {
             ControlIn(d, "Cancel")->setFocus();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         kCommandCancel},
        {"escape_is_cancel", [](QWidget* d) { QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Escape); },
         kCommandCancel},
        {"close_box_is_cancel", [](QWidget* d) { d->close(); }, kCommandCancel},
        {"ok_click", [](QWidget* d) { QTest::mouseClick(ControlIn(d, "OK"), Qt::LeftButton); }, kCommandOk},
    };
    // Ending with the command's id turns the result into the command that arrived.
    handler.onCommand = [](DialogWindow& d, int id) { d.End(id); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.action), c.command);
        // The dialog must be gone before the next case, whose search by title could otherwise find
        // the old one.
        EXPECT_EQ(TopDialog(), nullptr);
    }
}

TEST_F(DialogBoxTest, CopyItemTextCutsAtCapacityAndAlwaysTerminates) {
    struct Case {
        const char* name;
        int capacity;
        std::u16string expected;
    };
    // The text has five UTF-16 units, since the last character takes a surrogate pair. Capacity
    // counts the closing zero: 3 leaves room for two units, 1 for the zero alone. The returned
    // count leaves the zero out.
    const Case cases[] = {
        {"fits", 100, u"Zo\u00eb\U0001F600"},
        {"cut_to_capacity_minus_one", 3, u"Zo"},
        {"room_for_the_zero_only", 1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char16_t buffer[128];
        // The filler makes any write past the capacity visible; the largest index checked, 100, is
        // still inside the buffer.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        int copied = -1;
        handler.onInit = [&](DialogWindow& d) {
            d.SetItemText(kNameEdit, "Zo\xc3\xab\xf0\x9f\x98\x80");  // UTF-8 locale text
            copied = d.CopyItemText(kNameEdit, buffer, c.capacity);
            // Ending from within OnInit makes RunDialog return without any input, so no timer is
            // needed here.
            d.End(0);
        };
        const Result<std::intptr_t> result = RunDialog(kNameDialog, handler);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.value(), 0);
        EXPECT_EQ(copied, static_cast<int>(c.expected.size()));
        EXPECT_EQ(std::u16string(buffer), c.expected);
        EXPECT_EQ(buffer[c.capacity], u'#');  // nothing written past the capacity
    }
}

// Only records and never ends, so Escape leaves this dialog open.
class RecordingDialog : public Dialog {
public:
    RecordingDialog() : Dialog(probe::kDialog) {}
    std::vector<int> commands;

protected:
    void OnCommand(int id, Notification) override { commands.push_back(id); }
};

TEST_F(DialogBoxTest, MainDialogStaysUsableAndGetsTheFocusBack) {
    RecordingDialog main;
    ASSERT_TRUE(main.Create().ok());
    SetMainDialog(&main);
    QWidget* mainWidget = qt::DialogWidget(main);
    // Starts as true, so the test also fails if the action never runs.
    bool anyModal = true;
    handler.onCommand = [](DialogWindow& d, int id) { d.End(id); };
    Run([&](QWidget* dialog) {
        anyModal = QGuiApplication::modalWindow() != nullptr;
        // Through the window system, where input to a blocked window would be dropped.
        QTest::keyClick(mainWidget->windowHandle(), Qt::Key_Escape);
        // Second in order, because this Escape ends the dialog; the one before it must reach the
        // main window while the dialog is still open.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
    });
    // Taken back while main still exists, as main is local to this test.
    SetMainDialog(nullptr);
    EXPECT_FALSE(anyModal);
    EXPECT_EQ(main.commands, std::vector<int>{kCommandCancel});
    // With the dialog closed, the main window must become active by itself.
    EXPECT_TRUE(QTest::qWaitForWindowActive(mainWidget));
}

}  // namespace

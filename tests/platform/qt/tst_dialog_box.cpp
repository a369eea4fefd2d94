// Procedure-driven dialogs: messages to the procedure, the result, the edit text as UTF-16,
// and that the program's other windows stay usable meanwhile.
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/dialog_box.h"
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

constexpr int kNameDialog = 9010;
constexpr int kNameEdit = 1012;

void RegisterNameDialog() {
    DialogTemplate dialog;
    dialog.cx = 125;
    dialog.cy = 63;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.caption = "Name";
    dialog.controls = {
        {ControlKind::PushButton, IDOK, "OK", 7, 42, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {ControlKind::PushButton, IDCANCEL, "Cancel", 68, 42, 50, 14, WS_VISIBLE | WS_TABSTOP},
        {ControlKind::StaticText, -1, "Name", 7, 7, 82, 8, WS_VISIBLE | WS_GROUP},
        {ControlKind::Edit, kNameEdit, "", 7, 20, 111, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    };
    RegisterDialog(kNameDialog, dialog);
}

// What the procedure saw, and what it does: the test sets the two hooks.
struct Procedure {
    std::vector<std::pair<int, std::intptr_t>> messages;  // message, wParam
    std::function<void(DialogWindow&)> onInit;
    std::function<void(DialogWindow&, std::intptr_t)> onCommand;
};
Procedure* current = nullptr;

bool Proc(DialogWindow& dialog, int message, std::intptr_t wParam, std::intptr_t lParam) {
    current->messages.emplace_back(message, message == WM_INITDIALOG ? lParam : wParam);
    if (message == WM_INITDIALOG) {
        if (current->onInit) current->onInit(dialog);
        return true;
    }
    if (message == WM_COMMAND && current->onCommand) current->onCommand(dialog, wParam);
    return message == WM_COMMAND;
}

QWidget* TopDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Name")) return w;
    return nullptr;
}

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
    void SetUp() override { current = &procedure; }
    void TearDown() override { current = nullptr; }

    // Runs the dialog; action runs once it is open and active.
    std::intptr_t Run(std::function<void(QWidget*)> action) {
        QTimer::singleShot(0, [action] {
            QWidget* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            action(dialog);
        });
        return DialogBoxParam(kNameDialog, Proc, 77);
    }

    Procedure procedure;
};

TEST_F(DialogBoxTest, UnknownTemplateReturnsMinusOneWithoutCallingTheProcedure) {
    EXPECT_EQ(DialogBoxParam(probe::kUnknown, Proc, 0), -1);
    EXPECT_TRUE(procedure.messages.empty());
}

TEST_F(DialogBoxTest, InitialisesOnceThenFocusesTheFirstTabStop) {
    procedure.onInit = [](DialogWindow& d) { d.SetDlgItemText(kNameEdit, "Qel"); };
    procedure.onCommand = [](DialogWindow& d, std::intptr_t wParam) { d.EndDialog(wParam + 100); };
    QString focused;
    QString shown;
    const std::intptr_t result = Run([&](QWidget* dialog) {
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        focused = button ? button->text() : QString();
        shown = dialog->findChild<QLineEdit*>()->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(focused, QStringLiteral("OK"));
    EXPECT_EQ(shown, QStringLiteral("Qel"));
    EXPECT_EQ(result, 101);
    EXPECT_EQ(procedure.messages, (std::vector<std::pair<int, std::intptr_t>>{{WM_INITDIALOG, 77}, {WM_COMMAND, IDOK}}));
}

TEST_F(DialogBoxTest, EveryWayOfLeavingReachesTheProcedureAsItsCommand) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> action;
        std::intptr_t wParam;
    };
    const std::vector<Case> cases = {
        {"enter_in_edit_is_ok",
         [](QWidget* d) { QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return); }, IDOK},
        {"enter_on_cancel_clicks_cancel",
         [](QWidget* d) {
             ControlIn(d, "Cancel")->setFocus();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         IDCANCEL},
        {"escape_is_cancel", [](QWidget* d) { QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Escape); }, IDCANCEL},
        {"close_box_is_cancel", [](QWidget* d) { d->close(); }, IDCANCEL},
        {"ok_click", [](QWidget* d) { QTest::mouseClick(ControlIn(d, "OK"), Qt::LeftButton); }, IDOK},
    };
    procedure.onCommand = [](DialogWindow& d, std::intptr_t wParam) { d.EndDialog(wParam); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.action), c.wParam);
        EXPECT_EQ(TopDialog(), nullptr);
    }
}

TEST_F(DialogBoxTest, GetDlgItemTextWCutsAtCapacityAndAlwaysTerminates) {
    struct Case {
        const char* name;
        int capacity;
        std::u16string expected;
    };
    const Case cases[] = {
        {"fits", 100, u"Zo\u00eb\U0001F600"},
        {"cut_to_capacity_minus_one", 3, u"Zo"},
        {"room_for_the_zero_only", 1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char16_t buffer[128];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        int copied = -1;
        procedure.onInit = [&](DialogWindow& d) {
            d.SetDlgItemText(kNameEdit, "Zo\xc3\xab\xf0\x9f\x98\x80");  // UTF-8 locale text
            copied = d.GetDlgItemTextW(kNameEdit, buffer, c.capacity);
            d.EndDialog(0);
        };
        EXPECT_EQ(DialogBoxParam(kNameDialog, Proc, 0), 0);
        EXPECT_EQ(copied, static_cast<int>(c.expected.size()));
        EXPECT_EQ(std::u16string(buffer), c.expected);
        EXPECT_EQ(buffer[c.capacity], u'#');  // nothing written past the capacity
    }
}

class RecordingDialog : public Dialog {
public:
    RecordingDialog() : Dialog(probe::kDialog) {}
    std::vector<int> commands;

protected:
    void OnCommand(int id, int) override { commands.push_back(id); }
};

TEST_F(DialogBoxTest, MainWindowStaysUsableAndGetsTheFocusBack) {
    RecordingDialog main;
    ASSERT_TRUE(main.Create());
    SetMainWindow(&main);
    QWidget* mainWidget = qt::DialogWidget(main);
    bool anyModal = true;
    procedure.onCommand = [](DialogWindow& d, std::intptr_t wParam) { d.EndDialog(wParam); };
    Run([&](QWidget* dialog) {
        anyModal = QGuiApplication::modalWindow() != nullptr;
        // Through the window system, where input to a blocked window would be dropped.
        QTest::keyClick(mainWidget->windowHandle(), Qt::Key_Escape);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
    });
    SetMainWindow(nullptr);
    EXPECT_FALSE(anyModal);
    EXPECT_EQ(main.commands, std::vector<int>{IDCANCEL});
    EXPECT_TRUE(QTest::qWaitForWindowActive(mainWidget));
}

}  // namespace

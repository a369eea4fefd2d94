// The target-user dialog on real widgets, run by its presenter: what it shows, and what each
// way of closing it stores in the real store.

#include "ui/user_name_presenter.h"

#include "sessions/client_start.h"
#include "sessions/settings_table.h"
#include "sessions/target_user.h"
#include "sessions/session_test_env.h"
#include "support/recording_main_view.h"
#include "ui/views.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace std::string_literals;

enum class Close { OkButton, EnterKey, CancelButton, EscapeKey };

struct DialogCase {
    const char* name;
    QString typed;
    Close close;
    std::string expectedStored;  // TargetUser afterwards; the preset is "bob"
};

const QString k120 = QString("0123456789").repeated(12);

const DialogCase kCases[] = {
    {"ok_stores_typed", "alice", Close::OkButton, "alice"},
    {"enter_stores_typed", "alice", Close::EnterKey, "alice"},
    {"ok_120_chars_stores_99", k120, Close::OkButton, k120.left(99).toStdString()},
    // Typed past the limit on a character outside the BMP: the field keeps no half of it.
    {"enter_limit_in_utf16_units", QString("x").repeated(98) + QString::fromUtf8("\xf0\x9f\x98\x80"),
     Close::EnterKey, std::string(98, 'x')},
    {"ok_empty_stores_default", "", Close::OkButton, "Qel"},
    {"ok_non_ascii_in_locale_encoding", QString::fromUtf8("J\xc3\xbcrgen"), Close::OkButton,
     "J\xc3\xbcrgen"},
    {"cancel_stores_nothing", "alice", Close::CancelButton, "bob"},
    {"escape_stores_nothing", "alice", Close::EscapeKey, "bob"},
};

QPushButton* ButtonWithText(QWidget* dialog, const QString& text) {
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Runs the dialog while a timer finds it, notes what it shows and acts on it; the store's
// failures go to the window.
QString RunUserNameCommand(const std::function<void(QWidget*, QLineEdit*)>& act,
                           RecordingMainView& window) {
    QString shown;
    bool found = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowTitle() != "Tarnlight - SSH User") continue;
            timer.stop();
            auto* edit = w->findChild<QLineEdit*>();
            if (!edit) break;
            found = true;
            shown = edit->text();
            act(w, edit);
            return;
        }
    });
    timer.start(10);
    const std::unique_ptr<ui::UserNameView> view = ui::CreateUserNameView();
    ui::UserNamePresenter(*view, window).Run();
    EXPECT_TRUE(found) << "the user-name dialog never showed";
    return shown;
}

class UserNameDialogTest : public SessionTest, public testing::WithParamInterface<DialogCase> {};

TEST_P(UserNameDialogTest, ShowsStoredNameAndStoresWhatIsConfirmed) {
    const DialogCase& c = GetParam();
    sessions::StoreTargetUser("bob");
    QString confirmed;
    RecordingMainView window;
    const QString shown = RunUserNameCommand([&](QWidget* dialog, QLineEdit* edit) {
        edit->clear();
        edit->insert(c.typed);  // as typed or pasted

        confirmed = edit->text();
        switch (c.close) {
        case Close::OkButton: ButtonWithText(dialog, "OK")->click(); break;
        case Close::CancelButton: ButtonWithText(dialog, "Cancel")->click(); break;
        case Close::EnterKey: QTest::keyClick(edit, Qt::Key_Return); break;
        case Close::EscapeKey: QTest::keyClick(edit, Qt::Key_Escape); break;
        }
    }, window);
    EXPECT_EQ(shown, "bob");
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(QueryValue(sessions::settings::kTargetUser), c.expectedStored);
    // The field once showed all of a long name and stored its start without a word.
    if (c.close == Close::OkButton || c.close == Close::EnterKey) {
        EXPECT_EQ(confirmed.isEmpty() ? "Qel" : confirmed.toStdString(), c.expectedStored);
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, UserNameDialogTest, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

using RefusedNameTest = SessionTest;

// A name the clients would refuse is refused in the dialog as it is typed, with the clients'
// reason, and never stored: not by OK, Enter, nor by a view that confirms it anyway.
TEST_F(RefusedNameTest, IsRefusedWhenTypedWithTheReason) {
    sessions::StoreTargetUser("bob");
    RecordingMainView window;
    QString reason;
    bool okEnabled = true;
    RunUserNameCommand([&](QWidget* dialog, QLineEdit* edit) {
        edit->clear();
        edit->insert("-oProxyCommand=x");
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->accessibleName() == "Username problem" && label->isVisible()) reason = label->text();
        okEnabled = ButtonWithText(dialog, "OK")->isEnabled();
        QTest::keyClick(edit, Qt::Key_Return);  // nothing
        QTest::keyClick(edit, Qt::Key_Escape);
    }, window);
    EXPECT_EQ(reason.toStdString(), sessions::TargetUserRefusal("-oProxyCommand=x"));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(QueryValue(sessions::settings::kTargetUser), "bob");

    struct ConfirmingView final : ui::UserNameView {
        void Run(const std::string&, ui::UserNameViewEvents& events) override { events.NameConfirmed("-x"); }
    } confirming;
    ui::UserNamePresenter(confirming, window).Run();
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_NE(window.messages[0].text.find("not stored"), std::string::npos) << window.messages[0].text;
    EXPECT_EQ(QueryValue(sessions::settings::kTargetUser), "bob");
}

using UserNameStoreTest = SessionTest;

// A store that can neither be read nor written: the dialog shows the default, and both
// failures are warnings of the main window, the read's before the dialog, the write's after OK.
TEST_F(UserNameStoreTest, FailuresAreWarningsOfTheMainWindow) {
    std::ofstream(volatileRoot()) << "not a folder";
    RecordingMainView window;
    std::size_t toldBeforeOk = 0;
    const QString shown = RunUserNameCommand([&](QWidget* dialog, QLineEdit* edit) {
        toldBeforeOk = window.messages.size();
        edit->setText("alice");
        ButtonWithText(dialog, "OK")->click();
    }, window);
    EXPECT_EQ(shown, "Qel");
    EXPECT_EQ(toldBeforeOk, 1u);
    ASSERT_EQ(window.messages.size(), 2u);
    EXPECT_EQ(window.messages[0].text.rfind("Settings could not be read from ", 0), 0u) << window.messages[0].text;
    EXPECT_EQ(window.messages[1].text, "Username could not be stored to registry! alice Error: 20");
    for (const RecordedMessage& message : window.messages) EXPECT_EQ(message.kind, ui::MessageKind::Warning);
}

}  // namespace

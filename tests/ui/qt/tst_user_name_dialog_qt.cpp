// The user-name dialog's Qt view: shows the name it is given, reports the edited text on OK
// only, once it has gone; holds at most 99 characters; blocks no other window.

#include "ui/qt/user_name_dialog_qt.h"

#include "platform/program_end.h"
#include "platform/qt/box_owner_qt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

struct Recorder final : ui::UserNameViewEvents {
    std::vector<std::string> names;
    bool dialogGoneFirst = true;  // every report came once no dialog was shown
    void NameConfirmed(const std::string& name) override {
        names.push_back(name);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Tarnlight - SSH User") dialogGoneFirst = false;
    }
    // A stand-in for the clients' rule.
    std::string NameProblem(const std::string& name) override {
        return name.rfind("-", 0) == 0 ? "Starts with a dash." : "";
    }
};

QWidget* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Tarnlight - SSH User") return w;
    return nullptr;
}

QPushButton* Button(QWidget* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Runs the dialog with the name while act works on it once it shows.
void RunWith(const std::string& name, Recorder& events, const std::function<void(QWidget*, QLineEdit*)>& act) {
    bool found = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = OpenDialog();
        if (!dialog) return;
        poll.stop();
        found = true;
        act(dialog, dialog->findChild<QLineEdit*>());
    });
    poll.start(10);
    ui::qt::UserNameDialogQt view;
    view.Run(name, events);
    EXPECT_TRUE(found) << "the dialog never showed";
    EXPECT_EQ(OpenDialog(), nullptr);
}

enum class Close { OkButton, EnterInField, EnterOnOk, CancelButton, EnterOnCancel, Escape, CloseBox };

TEST(UserNameDialog, ReportsTheTextOnOkAlone) {
    const QString k120 = QString("0123456789").repeated(12);
    const struct {
        const char* name;
        QString typed;
        Close close;
        std::optional<std::string> reported;
    } cases[] = {
        {"ok_button", "alice", Close::OkButton, "alice"},
        {"enter_in_the_field", "alice", Close::EnterInField, "alice"},
        {"enter_on_ok", "alice", Close::EnterOnOk, "alice"},
        {"empty_is_reported_as_is", "", Close::OkButton, ""},
        {"non_ascii_in_the_locale_encoding", QString::fromUtf8("J\xc3\xbcrgen"), Close::OkButton, "J\xc3\xbcrgen"},
        {"at_most_99_characters", k120, Close::OkButton, k120.left(99).toStdString()},
        // Past the limit on a character outside the BMP: the field keeps no half of it.
        {"limit_in_utf16_units", QString("x").repeated(98) + QString::fromUtf8("\xf0\x9f\x98\x80"),
         Close::EnterInField, std::string(98, 'x')},
        {"cancel_button", "alice", Close::CancelButton, std::nullopt},
        {"enter_on_cancel_cancels", "alice", Close::EnterOnCancel, std::nullopt},
        {"escape", "alice", Close::Escape, std::nullopt},
        {"close_box", "alice", Close::CloseBox, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder events;
        QString shown;
        RunWith("bob", events, [&](QWidget* dialog, QLineEdit* field) {
            shown = field->text();
            field->clear();
            field->insert(c.typed);  // as typed or pasted
            auto keyOn = [](QWidget* w, Qt::Key key) {
                w->setFocus();
                QTest::keyClick(w, key);
            };
            switch (c.close) {
            case Close::OkButton: Button(dialog, "OK")->click(); break;
            case Close::EnterInField: keyOn(field, Qt::Key_Return); break;
            case Close::EnterOnOk: keyOn(Button(dialog, "OK"), Qt::Key_Return); break;
            case Close::CancelButton: Button(dialog, "Cancel")->click(); break;
            case Close::EnterOnCancel: keyOn(Button(dialog, "Cancel"), Qt::Key_Return); break;
            case Close::Escape: keyOn(field, Qt::Key_Escape); break;
            case Close::CloseBox: dialog->close(); break;
            }
        });
        EXPECT_EQ(shown, "bob");
        EXPECT_EQ(events.names, c.reported ? std::vector<std::string>{*c.reported} : std::vector<std::string>{});
        EXPECT_TRUE(events.dialogGoneFirst);
    }
}

// A name the clients would refuse is refused as it is typed: the reason under the field, OK
// unavailable (Enter too), until the name is mended.
TEST(UserNameDialog, ARefusedNameShowsWhyAndCannotBeConfirmed) {
    Recorder events;
    QString reason;
    bool okEnabled = true, stillOpen = false;
    RunWith("-oProxyCommand=x", events, [&](QWidget* dialog, QLineEdit* field) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->accessibleName() == "Username problem" && label->isVisible()) reason = label->text();
        okEnabled = Button(dialog, "OK")->isEnabled();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        stillOpen = OpenDialog() != nullptr;
        field->setText("alice");
        EXPECT_TRUE(Button(dialog, "OK")->isEnabled());
        Button(dialog, "OK")->click();
    });
    EXPECT_EQ(reason, "Starts with a dash.");
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(events.names, std::vector<std::string>{"alice"});
}

// Built from its layout: the focus opens on OK, the field is named by its label; no owner
// window and no modality, so the main window keeps taking input; when it closes the main
// window takes the focus back.
TEST(UserNameDialog, OpensOnOkOwnedByNoWindowAndGivesTheFocusBack) {
    QWidget main;
    main.setWindowTitle("main");
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    platform::qt::SetBoxOwner(&main);
    Recorder events;
    QString focused, fieldName, label;
    bool owned = true, modal = true;
    RunWith("bob", events, [&](QWidget* dialog, QLineEdit* field) {
        const bool active = QTest::qWaitForWindowActive(dialog);
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        focused = active && button ? button->text() : QString();
        fieldName = field->accessibleName();
        label = dialog->findChild<QLabel*>()->buddy() == field ? dialog->findChild<QLabel*>()->text() : QString();
        owned = dialog->parentWidget() != nullptr;
        modal = QApplication::activeModalWidget() != nullptr;
        Button(dialog, "Cancel")->click();
    });
    EXPECT_EQ(focused, "OK");
    EXPECT_EQ(fieldName, "Default Target Username");
    EXPECT_EQ(label, "Default Target Username");
    EXPECT_FALSE(owned);
    EXPECT_FALSE(modal);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    platform::qt::SetBoxOwner(nullptr);
}

// The program's end closes the dialog without a word; once it is ending, none opens.
TEST(UserNameDialog, TheProgramsEndClosesItUnanswered) {
    Recorder events;
    RunWith("bob", events, [](QWidget*, QLineEdit* field) {
        field->setText("intruder");
        platform::EndEverythingOpen();
    });
    EXPECT_TRUE(events.names.empty());

    bool shown = false;
    QTimer::singleShot(0, [&] { shown = OpenDialog() != nullptr; });
    ui::qt::UserNameDialogQt view;
    view.Run("bob", events);  // returns at once
    QTest::qWait(20);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(events.names.empty());
}

}  // namespace

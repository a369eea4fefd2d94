// The notes dialog's Qt view: shows the board's notes and where they are kept, reports the
// edited texts as UTF-8 on OK only, once it has gone; a refused login shows why and cannot be
// confirmed.

#include "ui/qt/board_notes_dialog_qt.h"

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

const char* const kTitle = "Tarnlight - Notes";

struct Recorder final : ui::BoardNotesViewEvents {
    std::vector<discovery::BoardNotes> confirmed;
    bool dialogGoneFirst = true;
    void NotesConfirmed(const discovery::BoardNotes& notes) override {
        confirmed.push_back(notes);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == kTitle) dialogGoneFirst = false;
    }
    // A stand-in for the clients' rule.
    std::string LoginProblem(const std::string& login) override {
        return login.rfind("-", 0) == 0 ? "Starts with a dash." : "";
    }
};

QWidget* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == kTitle) return w;
    return nullptr;
}

QPushButton* Button(QWidget* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

QLineEdit* Field(QWidget* dialog, const char* name) { return dialog->findChild<QLineEdit*>(name); }

bool ShowsLabel(QWidget* dialog, const QString& text) {
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text) return true;
    return false;
}

void RunWith(const ui::BoardNotesEdit& edit, Recorder& events, const std::function<void(QWidget*)>& act) {
    bool found = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = OpenDialog();
        if (!dialog) return;
        poll.stop();
        found = true;
        act(dialog);
    });
    poll.start(10);
    ui::qt::BoardNotesDialogQt view;
    view.Run(edit, events);
    EXPECT_TRUE(found) << "the dialog never showed";
    EXPECT_EQ(OpenDialog(), nullptr);
}

const ui::BoardNotesEdit kEdit{"rack-a-01 (02:00:00:00:A1:01)", {"PSU swapped", "lab2, flaky", "root"},
                               "Kept with the remembered boards."};

enum class Close { OkButton, EnterInNote, CancelButton, Escape, CloseBox };

TEST(BoardNotesDialog, ShowsTheNotesAndReportsTheTextsOnOkAlone) {
    const struct {
        const char* name;
        QString note, tags, login;
        Close close;
        std::optional<discovery::BoardNotes> reported;
    } cases[] = {
        {"ok_button", "new", "a, b", "", Close::OkButton, discovery::BoardNotes{"new", "a, b", ""}},
        {"enter_in_the_note", "new", "", "lab", Close::EnterInNote, discovery::BoardNotes{"new", "", "lab"}},
        {"utf8", QString::fromUtf8("Pr\xc3\xbc" "fstand"), QString::fromUtf8("S\xc3\xbc" "d"), "", Close::OkButton,
         discovery::BoardNotes{"Pr\xc3\xbc" "fstand", "S\xc3\xbc" "d", ""}},
        {"cancel_button", "new", "", "", Close::CancelButton, std::nullopt},
        {"escape", "new", "", "", Close::Escape, std::nullopt},
        {"close_box", "new", "", "", Close::CloseBox, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder events;
        std::vector<QString> shown;
        bool labels = false;
        RunWith(kEdit, events, [&](QWidget* dialog) {
            labels = ShowsLabel(dialog, "rack-a-01 (02:00:00:00:A1:01)") &&
                     ShowsLabel(dialog, "Kept with the remembered boards.");
            for (const char* name : {"Note", "Tags", "Login"}) {
                shown.push_back(Field(dialog, name)->text());
                Field(dialog, name)->clear();
            }
            Field(dialog, "Note")->insert(c.note);
            Field(dialog, "Tags")->insert(c.tags);
            Field(dialog, "Login")->insert(c.login);
            switch (c.close) {
            case Close::OkButton: Button(dialog, "OK")->click(); break;
            case Close::EnterInNote:
                Field(dialog, "Note")->setFocus();
                QTest::keyClick(Field(dialog, "Note"), Qt::Key_Return);
                break;
            case Close::CancelButton: Button(dialog, "Cancel")->click(); break;
            case Close::Escape:
                Field(dialog, "Note")->setFocus();
                QTest::keyClick(Field(dialog, "Note"), Qt::Key_Escape);
                break;
            case Close::CloseBox: dialog->close(); break;
            }
        });
        EXPECT_TRUE(labels);
        EXPECT_EQ(shown, (std::vector<QString>{"PSU swapped", "lab2, flaky", "root"}));
        EXPECT_EQ(events.confirmed, c.reported ? std::vector<discovery::BoardNotes>{*c.reported}
                                               : std::vector<discovery::BoardNotes>{});
        EXPECT_TRUE(events.dialogGoneFirst);
    }
}

// A login the clients would refuse shows why under the fields, and neither OK nor Enter takes
// it until it is mended.
TEST(BoardNotesDialog, ARefusedLoginShowsWhyAndCannotBeConfirmed) {
    Recorder events;
    RunWith(kEdit, events, [&](QWidget* dialog) {
        QLineEdit* login = Field(dialog, "Login");
        login->setText("-oProxyCommand=x");
        EXPECT_TRUE(ShowsLabel(dialog, "Starts with a dash."));
        EXPECT_FALSE(Button(dialog, "OK")->isEnabled());
        login->setFocus();
        QTest::keyClick(login, Qt::Key_Return);
        EXPECT_NE(OpenDialog(), nullptr) << "Enter did not take it";
        login->setText("lab");
        EXPECT_FALSE(ShowsLabel(dialog, "Starts with a dash."));
        ASSERT_TRUE(Button(dialog, "OK")->isEnabled());
        Button(dialog, "OK")->click();
    });
    EXPECT_EQ(events.confirmed, (std::vector<discovery::BoardNotes>{{"PSU swapped", "lab2, flaky", "lab"}}));
}

}  // namespace

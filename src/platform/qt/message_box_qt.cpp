#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/open_loop.h"
#include "platform/program_end.h"
#include "platform/qt/box_owner_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QString>

#include <cstdio>

namespace platform {

namespace {

// The button pressed; the default button when the program's end closed the box or came first.
QMessageBox::StandardButton RunBox(const std::string& text, MessageIcon icon,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton) {
    if (IsEnding()) {
        // The window is gone: a box now would stand alone and hold the end up.
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle().c_str(), text.c_str());
        return defaultButton;
    }
    QWidget* owner = qt::BoxOwner();
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromLocal8Bit(ApplicationTitle()), QString::fromLocal8Bit(text),
                    buttons, owner);
    box.setTextFormat(Qt::PlainText);  // host and user names are shown as they are
    box.setDefaultButton(defaultButton);
    // Ctrl+C copies the text, as Windows' boxes do: a fingerprint can then be compared.
    QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated,
                     [&box] { QGuiApplication::clipboard()->setText(box.text()); });
    const OpenLoop open([&box, defaultButton] { box.done(defaultButton); });
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (open.givenUp()) return defaultButton;  // nothing of the program is left to take the focus
    // Without a window manager the focus falls to the root window when the box closes; the
    // window that had it takes it back (the main window when none had it), or the keyboard
    // stops reaching the program.
    QWidget* back = previous && previous->isVisible() ? previous.data() : owner;
    if (back && back->isVisible()) back->activateWindow();
    return answer;
}

}  // namespace

void ShowMessageBox(const std::string& text, MessageIcon icon) {
    RunBox(text, icon, QMessageBox::Ok, QMessageBox::Ok);
}

Answer AskQuestion(const std::string& text) {
    // Escape and the close box answer No: Qt picks the one button with the No role.
    return RunBox(text, MessageIcon::Warning, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No) == QMessageBox::Yes
               ? Answer::Yes
               : Answer::No;
}

}  // namespace platform

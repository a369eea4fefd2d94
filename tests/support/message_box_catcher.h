#pragma once
// Dismisses the modal message boxes a test provokes and records what they showed. While it
// exists it looks for an open QMessageBox every few milliseconds and presses its OK button.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

struct CaughtMessage {
    QString text;
    QString caption;
    QMessageBox::Icon icon;
    bool ownedByWindow;  // the box had an owner window
};

class MessageBoxCatcher : public QObject {
public:
    MessageBoxCatcher();
    const std::vector<CaughtMessage>& messages() const { return messages_; }
    std::vector<QString> texts() const;
    // Runs before the box is dismissed, inside its nested loop.
    void setOnOpen(std::function<void(const CaughtMessage&)> fn) { onOpen_ = std::move(fn); }

private:
    void poll();
    QTimer timer_;
    std::vector<CaughtMessage> messages_;
    std::function<void(const CaughtMessage&)> onOpen_;
};

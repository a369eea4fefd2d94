/*
 * Builds a dialog's controls from template rows. CreateControl picks a builder by the row's kind;
 * the builders here make a Qt widget under the given parent, set it up from the row's style and
 * text, and wrap it in an object that offers the Window interface. The wrappers hold plain
 * pointers, so the parent keeps ownership of the widgets. Text crosses this boundary in the local
 * 8-bit encoding and is Unicode inside Qt.
 */
#include "platform/qt/controls_qt.h"

#include "platform/qt/control_base_qt.h"
#include "platform/window_styles.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace platform::qt {

namespace {

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text); }
// A character the local encoding lacks does not survive this conversion, so text read back can
// differ from what the widget shows.
std::string ToLocal(const QString& text) { return text.toLocal8Bit().toStdString(); }

// Keeps its own QLineEdit pointer because the base knows the widget only as a QWidget, which has
// no text calls. The other wrappers do the same.
class EditControl final : public ControlBase<Window> {
public:
    EditControl(int id, QLineEdit* edit) : ControlBase(id, edit), edit_(edit) {}
    void SetText(const std::string& text) override {
        edit_->setText(FromLocal(text));
        edit_->setCursorPosition(0);  // show the start of a long text, not its end
    }
    std::string Text() const override { return ToLocal(edit_->text()); }

private:
    QLineEdit* edit_;
};

class PushButtonControl final : public ControlBase<Window> {
public:
    PushButtonControl(int id, QPushButton* button) : ControlBase(id, button), button_(button) {}
    void SetText(const std::string& text) override { button_->setText(FromLocal(text)); }
    std::string Text() const override { return ToLocal(button_->text()); }

private:
    QPushButton* button_;
};

class StaticControl final : public ControlBase<Window> {
public:
    StaticControl(int id, QLabel* label) : ControlBase(id, label), label_(label) {}
    void SetText(const std::string& text) override { label_->setText(FromLocal(text)); }
    std::string Text() const override { return ToLocal(label_->text()); }

private:
    QLabel* label_;
};

class GroupBoxControl final : public ControlBase<Window> {
public:
    GroupBoxControl(int id, QGroupBox* box) : ControlBase(id, box), box_(box) {}
    void SetText(const std::string& text) override { box_->setTitle(FromLocal(text)); }
    std::string Text() const override { return ToLocal(box_->title()); }

private:
    QGroupBox* box_;
};

std::unique_ptr<Window> CreateEdit(const ControlTemplate& row, QWidget* parent) {
    auto* edit = new QLineEdit(FromLocal(row.text), parent);
    edit->setReadOnly(row.style.Has(EditStyle::ReadOnly));
    // QLineEdit draws a frame by default, so a row without the border style has to switch it off.
    edit->setFrame(row.style.Has(Style::Border));
    if (row.textLimit > 0) {
        edit->setMaxLength(row.textLimit);  // QLineEdit counts UTF-16 units
        // The limit may cut a character in two; it is then left out whole.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            // With a limit of 5, four letters and an emoji of two units are cut after the emoji's
            // first half; chopping that leaves 4 units. setText emits textChanged again, but 4 is
            // no longer the limit, so the handler stops there.
            if (text.size() == edit->maxLength() && text.back().isHighSurrogate())
                edit->setText(text.chopped(1));
        });
    }
    edit->setCursorPosition(0);
    return std::make_unique<EditControl>(row.id, edit);
}

std::unique_ptr<Window> CreatePushButton(const ControlTemplate& row, QWidget* parent, NotifyFn notify) {
    auto* button = new QPushButton(FromLocal(row.text), parent);
    // Enter is the dialog's to route; a button only reacts to it while it has the focus.
    button->setAutoDefault(false);
    button->setDefault(row.style.Has(ButtonStyle::Default));
    // The button is also the connection's context, so the connection and its copy of notify go
    // when the button does.
    QObject::connect(button, &QPushButton::clicked, button, [notify] {
        if (notify) notify(Notification::Clicked);
    });
    return std::make_unique<PushButtonControl>(row.id, button);
}

std::unique_ptr<Window> CreateStatic(const ControlTemplate& row, QWidget* parent) {
    auto* label = new QLabel(FromLocal(row.text), parent);
    // Without this QLabel guesses the format, and text that looks like HTML would be rendered as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Labels wrap unless the row forbids it, the reverse of QLabel's default.
    label->setWordWrap(!row.style.Has(TextStyle::NoWordWrap));
    return std::make_unique<StaticControl>(row.id, label);
}

std::unique_ptr<Window> CreateGroupBox(const ControlTemplate& row, QWidget* parent) {
    auto* box = new QGroupBox(FromLocal(row.text), parent);
    // A frame drawn around other controls: clicks inside it belong to them.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return std::make_unique<GroupBoxControl>(row.id, box);
}

}  // namespace

// Only list boxes and push buttons receive notify; for the other kinds it is dropped.
std::unique_ptr<Window> CreateControl(const ControlTemplate& row, QWidget* parent, NotifyFn notify) {
    switch (row.kind) {
    case ControlKind::ListBox: return CreateListBox(row, parent, std::move(notify));
    case ControlKind::IpAddress: return CreateIpAddressControl(row, parent);
    case ControlKind::Edit: return CreateEdit(row, parent);
    case ControlKind::PushButton: return CreatePushButton(row, parent, std::move(notify));
    case ControlKind::StaticText: return CreateStatic(row, parent);
    case ControlKind::GroupBox: return CreateGroupBox(row, parent);
    }
    // Reached only when kind holds a value without a case above; the caller then gets null.
    return nullptr;
}

}  // namespace platform::qt

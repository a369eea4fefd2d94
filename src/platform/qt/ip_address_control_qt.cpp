// The IP address control: four fields of at most three digits, 0 to 255 each, where an empty
// field stays blank (and reads as blank) instead of turning into 0. With EditStyle::ReadOnly the
// fields take no typing but show their text as plain text that can be selected and copied.

#include "platform/qt/control_base_qt.h"
#include "platform/qt/controls_qt.h"
#include "platform/window_styles.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <array>

namespace platform::qt {

namespace {

// Builds a Qt widget that edits an IPv4 address and a control object that turns its text into a
// 32-bit number and back. IpAddressWidget handles typing: an event filter sees key presses before
// the fields do, and OnEdited corrects and advances after a user's edit. IpAddressControlQt keeps
// no address of its own; it reads and writes the field texts, so the widget must exist whenever it
// is called. Field 0 is the highest byte throughout.
constexpr int kFields = 4;

class IpAddressWidget final : public QFrame {
public:
    IpAddressWidget(QWidget* parent, bool readOnly, bool tabStop) : QFrame(parent) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(0);
        // Limits the length and the characters but not the range, so 256 to 999 get through here
        // and are cut by OnEdited.
        auto* validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
        for (int i = 0; i < kFields; ++i) {
            if (i > 0) layout->addWidget(new QLabel(QStringLiteral("."), this));
            auto* field = new QLineEdit(this);
            field->setFrame(false);
            field->setAlignment(Qt::AlignCenter);
            field->setValidator(validator);
            field->setReadOnly(readOnly);
            // Tab enters at the first field and leaves from any; the others take clicks only.
            field->setFocusPolicy(i == 0 && tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            field->installEventFilter(this);
            // textEdited fires for the user's edits but not for setText, so the control's setters
            // never move the focus.
            QObject::connect(field, &QLineEdit::textEdited, this, [this, i] { OnEdited(i); });
            layout->addWidget(field, 1);
            fields_[i] = field;
        }
        // Focus given to the frame as a whole, as when the dialog focuses its first tab stop,
        // lands in the first field.
        setFocusProxy(fields_[0]);
    }

    QLineEdit* field(int i) const { return fields_[i]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int i = IndexOf(watched);
        if (i < 0 || fields_[i]->isReadOnly()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The period is swallowed even in an empty field, where it does not move on, so a second
        // one typed by mistake skips nothing.
        if (key->text() == QStringLiteral(".")) {
            if (!fields_[i]->text().isEmpty()) MoveTo(i + 1);
            return true;
        }
        // With nothing left to delete on its left, Backspace goes to the previous field, whose
        // text MoveTo selects, so the next Backspace clears it.
        if (key->key() == Qt::Key_Backspace && fields_[i]->cursorPosition() == 0 && i > 0 &&
            !fields_[i]->hasSelectedText()) {
            MoveTo(i - 1);
            return true;
        }
        return false;
    }

private:
    int IndexOf(QObject* object) const {
        for (int i = 0; i < kFields; ++i)
            if (fields_[i] == object) return i;
        return -1;
    }

    // Out-of-range targets are ignored, so callers may pass i + 1 from the last field.
    void MoveTo(int i) {
        if (i < 0 || i >= kFields) return;
        fields_[i]->setFocus(Qt::OtherFocusReason);
        fields_[i]->selectAll();
    }

    void OnEdited(int i) {
        QLineEdit* field = fields_[i];
        // Typing 300 becomes 255; setText leaves the cursor at the end, so the next line still
        // advances.
        if (field->text().toInt() > 255) field->setText(QStringLiteral("255"));
        if (field->text().size() == 3 && field->cursorPosition() == 3) MoveTo(i + 1);
    }

    // Null until filled, so IndexOf finds no match for fields the constructor has not stored yet.
    std::array<QLineEdit*, kFields> fields_{};
};

class IpAddressControlQt final : public ControlBase<IpAddressControl> {
public:
    IpAddressControlQt(int id, IpAddressWidget* widget) : ControlBase(id, widget), widget_(widget) {}

    // 0xC0A80001 fills the fields with 192, 168, 0 and 1, the shifts being 24, 16, 8 and 0.
    void SetAddress(std::uint32_t address) override {
        for (int i = 0; i < kFields; ++i)
            widget_->field(i)->setText(QString::number((address >> (24 - 8 * i)) & 0xFF));
    }

    void ClearAddress() override {
        for (int i = 0; i < kFields; ++i) widget_->field(i)->clear();
    }

    int GetAddress(std::uint32_t& address) const override {
        int filled = 0;
        address = 0;
        for (int i = 0; i < kFields; ++i) {
            const QString text = widget_->field(i)->text();
            if (text.isEmpty()) continue;
            ++filled;
            address |= static_cast<std::uint32_t>(text.toUInt() & 0xFF) << (24 - 8 * i);
        }
        return filled;
    }

    // The dotted form; a text that is not four numbers leaves the fields it lacks blank.
    void SetText(const std::string& text) override {
        const QStringList parts = QString::fromLocal8Bit(text).split(QLatin1Char('.'));
        for (int i = 0; i < kFields; ++i) {
            bool ok = false;
            // A missing part leaves ok false and so blanks its field: "10.300" gives 10 and three
            // blanks. Parts after the fourth are ignored.
            const uint value = i < parts.size() ? parts[i].trimmed().toUInt(&ok) : 0;
            if (ok && value <= 255)
                widget_->field(i)->setText(QString::number(value));
            else
                widget_->field(i)->clear();
        }
    }

    // Blank fields come out as 0 here; only GetAddress's count tells them apart.
    std::string Text() const override {
        std::uint32_t address = 0;
        GetAddress(address);
        return QStringLiteral("%1.%2.%3.%4")
            .arg(address >> 24).arg((address >> 16) & 0xFF).arg((address >> 8) & 0xFF).arg(address & 0xFF)
            .toStdString();
    }

private:
    IpAddressWidget* widget_;
};

}  // namespace

std::unique_ptr<IpAddressControl> CreateIpAddressControl(const ControlTemplate& row, QWidget* parent) {
    auto* widget = new IpAddressWidget(parent, row.style.Has(EditStyle::ReadOnly),
                                       row.style.Has(Style::TabStop));
    return std::make_unique<IpAddressControlQt>(row.id, widget);
}

}  // namespace platform::qt

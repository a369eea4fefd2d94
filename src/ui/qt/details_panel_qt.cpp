/*
 * Lays out the address field and one row per kValues entry as a form, then fills it from a
 * BoardDetails. The constructor makes each value label once and records it with its part in
 * values_; showDetails and field walk that vector afterwards. TextOf links a part to its string,
 * so the table and that switch have to name the same parts.
 */
#include "ui/qt/details_panel_qt.h"

#include "ui/qt/address_field_qt.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace ui::qt {

namespace {

// The order here is the order of the rows and of values_. A part added here also needs a case in
// TextOf, or its row stays blank.
constexpr struct {
    ControlPart part;
    const char* label;
    const char* name;  // for screen readers
} kValues[] = {
    {ControlPart::Mac, "MAC address:", "MAC address"},   {ControlPart::HostName, "Ident:", "Ident"},
    {ControlPart::Info, "Device Info:", "Device Info"},  {ControlPart::Name, "Device Name:", "Device Name"},
    {ControlPart::Site, "Site:", "Site"},                {ControlPart::LastHeard, "Last heard:", "Last heard"},
    {ControlPart::Conflict, "Conflict:", "Conflict"},
};

// A value's text can be selected and copied as a read-only field's can, its menu included.
class ValueLabel final : public QLabel {
public:
    explicit ValueLabel(QWidget* parent) : QLabel(parent) {
        // Board text is shown literally: by default QLabel would render a value such as "<b>x</b>"
        // as markup.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Has to follow the interaction flags, since setting TextSelectableByKeyboard changes the
        // policy to ClickFocus, which Tab skips.
        setFocusPolicy(Qt::StrongFocus);  // a tab stop, with a caret
        setMinimumHeight(fontMetrics().height());  // a line even when empty, to click on
    }

protected:
    // QLabel offers a menu on links only.
    void contextMenuEvent(QContextMenuEvent* event) override {
        auto* menu = new QMenu(this);
        // popup returns at once, so the menu lives on the heap and goes when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* copy = menu->addAction(QStringLiteral("&Copy"), this,
                                        [this] { QGuiApplication::clipboard()->setText(selectedText()); });
        copy->setEnabled(hasSelectedText());
        QAction* all = menu->addAction(QStringLiteral("Select All"), this,
                                       [this] { setSelection(0, static_cast<int>(text().size())); });
        all->setEnabled(!text().isEmpty());
        menu->popup(event->globalPos());
        event->accept();
    }
};


const std::string& TextOf(const BoardDetails& details, ControlPart part) {
    switch (part) {
    case ControlPart::Mac: return details.mac;
    case ControlPart::HostName: return details.hostName;
    case ControlPart::Info: return details.info;
    case ControlPart::Name: return details.name;
    case ControlPart::Site: return details.site;
    case ControlPart::LastHeard: return details.lastHeard;
    case ControlPart::Conflict: return details.conflict;
    default: break;
    }
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string none;
    return none;
}

}  // namespace

DetailsPanel::DetailsPanel(QWidget* parent) : QGroupBox(QStringLiteral("Device information"), parent) {
    auto* form = new QFormLayout(this);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    address_ = new AddressField(this);
    auto* addressLabel = new QLabel(QStringLiteral("IP address:"), this);
    addressLabel->setBuddy(address_);
    // The focus lands on one of its four fields: each is named too.
    address_->setAccessibleName(QStringLiteral("IP address"));
    for (int i = 0; i < AddressField::kFields; ++i) address_->field(i)->setAccessibleName(address_->accessibleName());
    form->addRow(addressLabel, address_);
    for (const auto& value : kValues) {
        QLabel* field = new ValueLabel(this);
        field->setAccessibleName(QString::fromLatin1(value.name));
        auto* label = new QLabel(QString::fromLatin1(value.label), this);
        label->setBuddy(field);
        form->addRow(label, field);
        values_.emplace_back(value.part, field);
    }
}

// Writes every row each time, so an empty string clears what the previous board left there.
void DetailsPanel::showDetails(const BoardDetails& details) {
    address_->showAddress(details.address);
    for (const auto& [part, field] : values_) field->setText(QString::fromLocal8Bit(TextOf(details, part)));
}

// The address is tested first because it is not in values_.
QWidget* DetailsPanel::field(ControlPart part) const {
    if (part == ControlPart::Address) return address_;
    for (const auto& [p, field] : values_)
        if (p == part) return field;
    return nullptr;
}

}  // namespace ui::qt

#include "ui/qt/address_field_qt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ui::qt {

AddressField::AddressField(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The fields' own background behind the dots too: it reads as one field.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    const int octetWidth = fontMetrics().horizontalAdvance(QStringLiteral("255")) + fontMetrics().averageCharWidth();
    for (int i = 0; i < kFields; ++i) {
        if (i > 0) layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto* field = new QLineEdit(this);
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        field->setReadOnly(true);
        // Reached by a click, never by Tab.
        field->setFocusPolicy(Qt::ClickFocus);
        field->setMinimumWidth(octetWidth);
        layout->addWidget(field, 1);
        fields_[static_cast<std::size_t>(i)] = field;
    }
    setFocusProxy(fields_[0]);
}

void AddressField::showAddress(std::optional<std::uint32_t> address) {
    for (int i = 0; i < kFields; ++i) {
        // The shift falls through 24, 16, 8 and 0: 0xC0A8010A shows as 192, 168, 1 and 10.
        if (address)
            field(i)->setText(QString::number((*address >> (24 - 8 * i)) & 0xFF));
        else
            field(i)->clear();
    }
}

std::optional<std::uint32_t> AddressField::shownAddress() const {
    std::uint32_t address = 0;
    for (int i = 0; i < kFields; ++i) {
        const QString text = field(i)->text();
        // One blank field is enough to mean no address; a zero byte has the text 0 and passes.
        if (text.isEmpty()) return std::nullopt;
        address |= static_cast<std::uint32_t>(text.toUInt() & 0xFF) << (24 - 8 * i);
    }
    return address;
}

}  // namespace ui::qt

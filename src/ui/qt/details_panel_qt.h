#pragma once
// The chosen board's details: a form of read-only values beside their labels, the address in
// an address field. Values wrap rather than being cut; each is a tab stop whose text can be
// selected, named for screen readers by its label.

#include "ui/main_view.h"
#include "ui/window_parts.h"

#include <QGroupBox>

#include <vector>

class QLabel;

namespace ui::qt {

class AddressField;

class DetailsPanel final : public QGroupBox {
public:
    explicit DetailsPanel(QWidget* parent);

    void showDetails(const BoardDetails& details);
    AddressField* addressField() const { return address_; }
    // The value of the part; null for parts the panel does not have.
    QWidget* field(ControlPart part) const;
    // The values in tab order.
    const std::vector<std::pair<ControlPart, QLabel*>>& values() const { return values_; }

private:
    AddressField* address_ = nullptr;
    std::vector<std::pair<ControlPart, QLabel*>> values_;
};

}  // namespace ui::qt

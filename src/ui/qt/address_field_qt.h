#pragma once
// The board's address in the details panel: four read-only number fields joined by dots. No
// address leaves all four blank, which tells it from 0.0.0.0. The fields take no typing but
// show their numbers as plain text that can be selected and copied.

#include <QFrame>

#include <array>
#include <cstdint>
#include <optional>

class QLineEdit;

namespace ui::qt {

class AddressField final : public QFrame {
public:
    explicit AddressField(QWidget* parent);

    void showAddress(std::optional<std::uint32_t> address);
    // What the fields show; nothing when they are blank.
    std::optional<std::uint32_t> shownAddress() const;
    QLineEdit* field(int i) const { return fields_[static_cast<std::size_t>(i)]; }
    // Room for 255.255.255.255 in its font, and no more.
    QSize sizeHint() const override { return minimumSizeHint(); }

    static constexpr int kFields = 4;

private:
    std::array<QLineEdit*, kFields> fields_{};
};

}  // namespace ui::qt

#pragma once
// The find field above the list: Escape empties it while it holds text (and otherwise goes on
// to the window, where it means Exit); Enter stays with it and is reported as returnPressed.

#include <QLineEdit>

namespace ui::qt {

class FilterField final : public QLineEdit {
public:
    explicit FilterField(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui::qt

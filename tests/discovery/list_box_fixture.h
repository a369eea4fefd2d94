#pragma once
// A real list box of the Qt backend in a shown top-level window on the offscreen platform,
// with the user's clicks and keys as QTest events.

#include "platform/qt/qt_control.h"
#include "platform/window_styles.h"

#include <QListView>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <memory>
#include <vector>

class ListBoxFixture {
public:
    explicit ListBoxFixture(platform::ControlStyle style = platform::ListStyle::Sorted | platform::ListStyle::Notify |
                                                          platform::ListStyle::NoIntegralHeight |
                                                          platform::Style::Visible | platform::Style::Border |
                                                          platform::Style::VerticalScroll | platform::Style::TabStop) {
        const platform::ControlTemplate row{platform::ControlKind::ListBox, 1000, "", 7, 7, 100, 100, style};
        box = platform::qt::CreateListBox(row, &window,
                                          [this](platform::Notification code) { notifications.push_back(code); });
        view()->setGeometry(0, 0, 200, 300);
        window.resize(220, 320);
        window.show();
    }

    QListView* view() const {
        return qobject_cast<QListView*>(dynamic_cast<platform::qt::QtControl*>(box.get())->widget());
    }

    // Waits until the view shows every entry (a flood reaches it in batches).
    bool viewCaughtUp() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (view()->model()->rowCount() != box->Count()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QTest::qWait(5);
        }
        return true;
    }

    QString shownText(int row) const { return view()->model()->index(row, 0).data().toString(); }

    void userClicksRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        const QModelIndex index = view()->model()->index(row, 0);
        view()->scrollTo(index);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, view()->visualRect(index).center());
    }

    QWidget window;
    std::unique_ptr<platform::ListBox> box;
    std::vector<platform::Notification> notifications;
};

/*
 * Builds a list box from a control template inside its own window and attaches a device list to
 * it, while BenchRecord makes the records to fill that list.
 */
#pragma once
// The main window's list box on its own: a real control in a shown window, with a DeviceList.

#include "discovery/device_list.h"
#include "platform/qt/qt_control.h"
#include "platform/window_styles.h"

#include <QAbstractItemView>
#include <QWidget>

#include <cstring>
#include <memory>
#include <string>

struct ListBoxWindow {
    ListBoxWindow() {
        using namespace platform;
        const ControlTemplate row{ControlKind::ListBox, 1000, "", 7, 7, 100, 100,
                                  ListStyle::Sorted | ListStyle::Notify | ListStyle::NoIntegralHeight |
                                      Style::Visible | Style::Border | Style::VerticalScroll | Style::TabStop};
        box = qt::CreateListBox(row, &window, [](Notification) {});
        dynamic_cast<qt::QtControl*>(box.get())->widget()->setGeometry(0, 0, 200, 300);
        window.resize(220, 320);
        window.show();
        list.Attach(box.get());
    }
    // Counts rows in the Qt view's own model, so the result is what the control holds, not what
    // the list has stored.
    int shownRows() const {
        auto* view = static_cast<QAbstractItemView*>(dynamic_cast<platform::qt::QtControl*>(box.get())->widget());
        return view->model()->rowCount();
    }

    QWidget window;
    std::unique_ptr<platform::ListBox> box;
    // Declared last so it is destroyed first, while the box it was attached to still exists.
    discovery::DeviceList list;
};

inline std::unique_ptr<discovery::DeviceRecord> BenchRecord(std::uint32_t address) {
    auto r = std::make_unique<discovery::DeviceRecord>();
    std::memset(r.get(), 0, sizeof *r);
    r->ipAddress = address;
    // The product wraps at 32 bits, scattering neighbouring addresses across the sort order: 1
    // gives board-35761, 2 gives board-4226. Distinct addresses can share a name.
    const std::string ident = "board-" + std::to_string((address * 2654435761u) % 100000);
    std::strncpy(r->ident, ident.c_str(), sizeof r->ident - 1);
    return r;
}

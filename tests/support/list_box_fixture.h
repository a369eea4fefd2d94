#pragma once
// A real list box of the platform layer, alone in a shown dialog built from a template like
// the program's, with the user's clicks sent as the window system's own input.

#include "platform/dialog.h"
#include "platform/window.h"
#include "platform/window_styles.h"

#include <memory>
#include <string>
#include <vector>

class ListBoxFixture {
public:
    // The device list's style in the main dialog.
    static constexpr platform::ControlStyle kDeviceListStyle =
        platform::ControlStyle(platform::ListStyle::Sorted) | platform::ListStyle::Notify |
        platform::ListStyle::NoIntegralHeight | platform::Style::Visible | platform::Style::Border |
        platform::Style::VerticalScroll | platform::Style::TabStop;
    static constexpr int kListId = 1000;

    explicit ListBoxFixture(platform::ControlStyle style = kDeviceListStyle);
    ~ListBoxFixture();
    ListBoxFixture(const ListBoxFixture&) = delete;
    ListBoxFixture& operator=(const ListBoxFixture&) = delete;

    // Waits until the view shows every entry (a flood reaches it in batches).
    bool viewCaughtUp() const;
    // The entry's text as the view shows it.
    std::string shownText(int row) const;
    enum class Click { Plain, WithControl };
    // Scrolls the row into view and clicks it.
    void userClicksRow(int row, Click click = Click::Plain);

    const platform::Dialog& dialog() const;

    platform::ListBox* box = nullptr;
    std::vector<platform::Notification> notifications;

private:
    class Window;
    std::unique_ptr<Window> window_;
};

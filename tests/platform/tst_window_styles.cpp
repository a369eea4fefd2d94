// Style sets of templates: a flag of one kind never reads as a flag of another, even where
// their values coincide, and combining keeps every flag.
#include "platform/window_styles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace platform;

namespace {

struct Probe {
    const char* name;
    std::function<bool(const ControlStyle&)> has;
};

// The first flag of each kind: all of them share the lowest bit of their enumeration.
const std::vector<Probe> kLowestFlags = {
    {"visible", [](const ControlStyle& s) { return s.Has(Style::Visible); }},
    {"list_notify", [](const ControlStyle& s) { return s.Has(ListStyle::Notify); }},
    {"edit_auto_scroll", [](const ControlStyle& s) { return s.Has(EditStyle::AutoHorizontalScroll); }},
    {"default_button", [](const ControlStyle& s) { return s.Has(ButtonStyle::Default); }},
    {"no_word_wrap", [](const ControlStyle& s) { return s.Has(TextStyle::NoWordWrap); }},
};

TEST(WindowStyles, FlagsOfDifferentKindsDoNotAlias) {
    const ControlStyle styles[] = {Style::Visible, ListStyle::Notify, EditStyle::AutoHorizontalScroll,
                                   ButtonStyle::Default, TextStyle::NoWordWrap};
    for (std::size_t i = 0; i < std::size(styles); ++i) {
        SCOPED_TRACE(kLowestFlags[i].name);
        for (std::size_t j = 0; j < kLowestFlags.size(); ++j)
            EXPECT_EQ(kLowestFlags[j].has(styles[i]), i == j) << kLowestFlags[j].name;
        for (std::size_t j = 0; j < std::size(styles); ++j) EXPECT_EQ(styles[i] == styles[j], i == j);
    }
}

TEST(WindowStyles, CombiningKeepsEveryFlagInAnyOrder) {
    const ControlStyle row = Style::Visible | ListStyle::Sorted | Style::TabStop | EditStyle::ReadOnly;
    EXPECT_TRUE(row.Has(Style::Visible) && row.Has(Style::TabStop));
    EXPECT_TRUE(row.Has(ListStyle::Sorted) && row.Has(EditStyle::ReadOnly));
    EXPECT_FALSE(row.Has(Style::Disabled) || row.Has(ListStyle::Notify) || row.Has(Style::Group));
    EXPECT_TRUE(row == (EditStyle::ReadOnly | Style::TabStop | ListStyle::Sorted | Style::Visible));

    // A dialog's own styles: the task-bar entry and the minimise box are separate flags.
    const DialogStyles frame = DialogStyle::Caption | DialogStyle::AppWindow;
    EXPECT_TRUE(frame.Has(DialogStyle::AppWindow));
    EXPECT_FALSE(frame.Has(DialogStyle::MinimizeBox));
    EXPECT_FALSE(DialogStyles().Has(DialogStyle::Popup));
}

}  // namespace

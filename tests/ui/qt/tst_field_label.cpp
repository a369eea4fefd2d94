// Which control of a layout names a field: a label level with it on its left or just above
// it, else the innermost group box around it.
#include "ui/qt/field_label.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

constexpr int kNone = -1;

ControlLayout Label(const char* text, DialogRect rect) { return {ControlKind::Label, ControlPart::None, text, rect}; }
ControlLayout Group(const char* text, DialogRect rect) { return {ControlKind::GroupBox, ControlPart::None, text, rect}; }

TEST(LabelOf, PicksTheLabelOrTheGroupAroundTheField) {
    const struct {
        const char* name;
        std::vector<ControlLayout> others;  // the field comes first, these after it
        ControlKind kind;
        int expected;  // index, or kNone
    } cases[] = {
        {"label_left_on_the_same_line", {Label("IP address:", {125, 18, 51, 15})}, ControlKind::TextField, 1},
        {"label_above_at_the_same_indent", {Label("User", {176, 2, 80, 8})}, ControlKind::TextField, 1},
        {"label_left_with_a_small_gap", {Label("Name:", {125, 20, 45, 10})}, ControlKind::AddressField, 1},
        {"label_too_far_left", {Label("Far:", {100, 18, 51, 15})}, ControlKind::TextField, kNone},
        {"label_on_the_right_names_nothing", {Label("Right:", {262, 18, 40, 15})}, ControlKind::TextField, kNone},
        {"label_on_another_line", {Label("MAC address:", {125, 38, 51, 15})}, ControlKind::TextField, kNone},
        {"label_above_but_indented", {Label("User", {140, 2, 80, 8})}, ControlKind::TextField, kNone},
        {"empty_label_is_no_label", {Label("", {125, 18, 51, 15})}, ControlKind::TextField, kNone},
        // The nearer of two labels wins.
        {"nearest_label", {Label("Far:", {120, 18, 50, 15}), Label("Near:", {125, 18, 51, 15})},
         ControlKind::TextField, 2},
        {"group_when_no_label", {Group("Devices", {118, 7, 151, 113})}, ControlKind::List, 1},
        {"innermost_group", {Group("Outer", {0, 0, 300, 200}), Group("Inner", {118, 7, 151, 113})},
         ControlKind::TextField, 2},
        {"label_before_group", {Group("Devices", {118, 7, 151, 113}), Label("Ident:", {125, 18, 51, 15})},
         ControlKind::TextField, 2},
        {"group_not_around_the_field", {Group("Other", {0, 0, 100, 100})}, ControlKind::TextField, kNone},
        // A button says its own text; a label beside it is not its name.
        {"button_takes_no_label", {Label("Go:", {125, 18, 51, 15})}, ControlKind::Button, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowLayout layout;
        layout.controls.push_back({c.kind, ControlPart::None, "", {176, 18, 85, 14}});
        layout.controls.insert(layout.controls.end(), c.others.begin(), c.others.end());
        const std::optional<std::size_t> label = LabelOf(layout, 0);
        EXPECT_EQ(label ? static_cast<int>(*label) : kNone, c.expected);
    }
    EXPECT_EQ(LabelOf(WindowLayout{}, 0), std::nullopt);  // no such control
}

TEST(NameOfLabel, DropsTheTrailingColonAndTheMnemonicMarker) {
    EXPECT_EQ(NameOfLabel("IP address:"), "IP address");
    EXPECT_EQ(NameOfLabel("Fi&nd:"), "Find");
    EXPECT_EQ(NameOfLabel("Salt && pepper:"), "Salt & pepper");
    EXPECT_EQ(NameOfLabel("Ident: "), "Ident");
    EXPECT_EQ(NameOfLabel("Default Target Username"), "Default Target Username");
    EXPECT_EQ(NameOfLabel("Ratio 1:2"), "Ratio 1:2");
}

}  // namespace

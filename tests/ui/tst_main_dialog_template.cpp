// The program's resources as registered, and the main window the framework builds from them.

#include "platform/dialog.h"
#include "platform/qt/dialog_units_qt.h"
#include "platform/qt/qt_control.h"
#include "platform/resources.h"
#include "platform/window_styles.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

// What a control must look like, used twice: against the registered template and against the
// widget built from it. Positions and sizes are in dialog units, not pixels. An id of -1 marks a
// label that cannot be looked up by id, as several share it.
struct Row {
    ControlKind kind;
    int id;
    const char* text;
    int x, y, cx, cy;
    ControlStyle style;
};

// Read-only, yet still a stop for Tab, unlike the IP address field, which spells out its own style
// without TabStop.
constexpr ControlStyle kEdit =
    Style::Visible | Style::Border | Style::TabStop | EditStyle::ReadOnly | EditStyle::AutoHorizontalScroll;
// Action buttons start disabled, and the built window is checked in that state, before any board
// could be chosen.
constexpr ControlStyle kAction = Style::Visible | Style::Disabled | Style::TabStop;
constexpr ControlStyle kButton = Style::Visible | Style::TabStop;
constexpr ControlStyle kLabel = Style::Visible | Style::Group;
constexpr ControlStyle kGroup = Style::Visible;

// The main window's layout, row by row in template order.
const Row kMainRows[] = {
    {ControlKind::ListBox, 1000, "", 13, 18, 91, 95,
     Style::Visible | Style::Border | Style::VerticalScroll | Style::TabStop | ListStyle::Notify | ListStyle::Sorted |
         ListStyle::NoIntegralHeight},
    // Read-only instead of disabled (readable, selectable); still no stop for Tab.
    {ControlKind::IpAddress, 1001, "", 176, 18, 85, 14, Style::Visible | EditStyle::ReadOnly},
    {ControlKind::Edit, 1007, "", 176, 38, 85, 14, kEdit},
    {ControlKind::Edit, 1005, "", 176, 58, 85, 14, kEdit},
    {ControlKind::Edit, 1004, "", 176, 78, 85, 14, kEdit},
    {ControlKind::Edit, 1006, "", 176, 98, 85, 14, kEdit},
    {ControlKind::PushButton, 1011, "Telnet", 13, 151, 50, 14, kAction},
    {ControlKind::PushButton, 1002, "Clear", 79, 175, 50, 14, kButton},
    {ControlKind::PushButton, 1, "Exit", 137, 175, 50, 14, kButton},
    {ControlKind::StaticText, -1, "Device Name:", 125, 98, 51, 15, kLabel},
    {ControlKind::StaticText, -1, "Device Info:", 125, 78, 51, 15, kLabel},
    {ControlKind::GroupBox, 1008, "Available Devices", 6, 7, 106, 113, kGroup},
    {ControlKind::GroupBox, 1009, "Device information", 118, 7, 151, 113, kGroup},
    {ControlKind::StaticText, -1, "IP address:", 125, 18, 51, 15, kLabel},
    {ControlKind::StaticText, -1, "MAC address:", 125, 38, 51, 15, kLabel},
    {ControlKind::StaticText, -1, "Ident:", 125, 58, 51, 15,
     Style::Visible | Style::Group | TextStyle::NoWordWrap},
    {ControlKind::GroupBox, 1010, "Actions", 6, 122, 263, 50, kGroup},
    {ControlKind::PushButton, 1012, "reg save", 202, 151, 51, 14, Style::Disabled | Style::TabStop},
    {ControlKind::PushButton, 1013, "FTP", 76, 151, 50, 14, kAction},
    {ControlKind::PushButton, 1014, "SSH", 13, 132, 50, 14, kAction},
    {ControlKind::PushButton, 1015, "Remote Desk", 202, 132, 50, 14, kAction},
    {ControlKind::PushButton, 1016, "SMB", 139, 132, 50, 14, kAction},
    {ControlKind::PushButton, 1017, "SFTP", 76, 132, 50, 14, kAction},
    // Our status line under the buttons: last, so the tab order above is the template's.
    {ControlKind::StaticText, 1018, "", 6, 193, 263, 10, Style::Visible | TextStyle::NoWordWrap},
};

// Compares by position, so a control that moved in the order fails even when its contents are
// right. The size is asserted first because the loop indexes both lists; that assertion leaves
// this function only, and the calling test goes on.
void ExpectControls(const DialogTemplate& dialog, const std::vector<Row>& rows) {
    ASSERT_EQ(dialog.controls.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are counted from 1 in the trace, while i starts at 0.
        SCOPED_TRACE(testing::Message() << "row " << i + 1 << " \"" << rows[i].text << "\"");
        const ControlTemplate& c = dialog.controls[i];
        EXPECT_EQ(c.kind, rows[i].kind);
        EXPECT_EQ(c.id, rows[i].id);
        EXPECT_EQ(c.text, rows[i].text);
        // The four numbers are compared as one list, so a failure prints the whole rectangle and
        // not a single coordinate.
        EXPECT_EQ((std::vector<int>{c.x, c.y, c.cx, c.cy}),
                  (std::vector<int>{rows[i].x, rows[i].y, rows[i].cx, rows[i].cy}));
        EXPECT_TRUE(c.style == rows[i].style);
    }
}

// Qt has no text property common to these widgets, so each known class is tried in turn. Any other
// widget, the list among them, gives an empty string, which equals the "" of its row.
QString TextOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    return {};
}

// Registration happens once, before the suite's first test; the lookups by id in the tests below
// depend on it.
class ResourcesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ui::RegisterResources(); }
};

TEST_F(ResourcesTest, MainDialogTemplateMatchesTheLayout) {
    const DialogTemplate* dialog = FindDialog(ui::IDD_TARNLIGHT_DIALOG);
    // The pointer is dereferenced from here on, so a missing dialog has to end the test.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ((std::vector<int>{dialog->x, dialog->y, dialog->cx, dialog->cy}),
              (std::vector<int>{0, 0, 275, 205}));
    // The complete style is compared, so a flag too many fails just as a missing one does.
    EXPECT_TRUE(dialog->style == (DialogStyle::Popup | DialogStyle::Visible | DialogStyle::Caption |
                                  DialogStyle::SystemMenu | DialogStyle::MinimizeBox | DialogStyle::ModalFrame |
                                  DialogStyle::SetFont | DialogStyle::FixedSys | DialogStyle::AppWindow));
    EXPECT_EQ(dialog->menuId, 139);
    EXPECT_EQ(dialog->caption, "Tarnlight");
    EXPECT_EQ(dialog->pointSize, 8);
    ExpectControls(*dialog, std::vector<Row>(std::begin(kMainRows), std::end(kMainRows)));
}

// The id 1012 is an edit field here and the "reg save" button in the main window: control ids need
// to be unique only within their own dialog.
TEST_F(ResourcesTest, UserNameDialogTemplateMatchesTheLayout) {
    const DialogTemplate* dialog = FindDialog(ui::IDD_TARGET_USER);
    ASSERT_NE(dialog, nullptr);
    // Only the size is checked; the main window's test compares its position as well.
    EXPECT_EQ((std::vector<int>{dialog->cx, dialog->cy}), (std::vector<int>{125, 63}));
    EXPECT_TRUE(dialog->style == (DialogStyle::Popup | DialogStyle::Caption | DialogStyle::SystemMenu |
                                  DialogStyle::ModalFrame | DialogStyle::SetFont | DialogStyle::FixedSys));
    EXPECT_EQ(dialog->menuId, 0);
    EXPECT_EQ(dialog->caption, "Tarnlight - SSH User");
    EXPECT_EQ(dialog->pointSize, 8);
    ExpectControls(*dialog, {
        {ControlKind::PushButton, 1, "OK", 7, 42, 50, 14,
         Style::Visible | Style::TabStop | ButtonStyle::Default},
        {ControlKind::PushButton, 2, "Cancel", 68, 42, 50, 14, Style::Visible | Style::TabStop},
        {ControlKind::StaticText, -1, "Default Target Username", 7, 7, 82, 8, Style::Visible | Style::Group},
        {ControlKind::Edit, 1012, "", 7, 20, 111, 14,
         Style::Visible | Style::Border | Style::TabStop | EditStyle::AutoHorizontalScroll},
    });
}

TEST_F(ResourcesTest, MenuAndStrings) {
    const MenuTemplate* menu = FindMenu(ui::IDR_MAIN_MENU);
    ASSERT_NE(menu, nullptr);
    // Sizes are asserted before the entries are indexed, here and for the items of both popups,
    // since reading past the end would be undefined.
    ASSERT_EQ(menu->popups.size(), 2u);
    EXPECT_EQ(menu->popups[0].text, "Settings");
    ASSERT_EQ(menu->popups[0].items.size(), 1u);
    EXPECT_EQ(menu->popups[0].items[0].text, "Target Username");
    // Commands are compared as plain numbers, so renumbering a command constant shows up here.
    EXPECT_EQ(menu->popups[0].items[0].command, 32775);
    EXPECT_EQ(menu->popups[1].text, "About");
    ASSERT_EQ(menu->popups[1].items.size(), 1u);
    EXPECT_EQ(menu->popups[1].items[0].text, "Version");
    EXPECT_EQ(menu->popups[1].items[0].command, 32774);

    EXPECT_EQ(LoadText(103), "Windows sockets initialization failed.");
    EXPECT_EQ(LoadText(104), "Tarnlight");
}

// Nine images: each size at each depth, each a valid picture of its size whose colours fit
// its depth.
TEST_F(ResourcesTest, IconGroupHoldsNineImagesThatFitTheirDepth) {
    const IconGroup* group = FindIcon(ui::IDR_MAINFRAME);
    ASSERT_NE(group, nullptr);
    // A set drops duplicates, so it proves that each pair of size and depth is there but not that
    // it is there once. The count of 9 at the end catches an image that repeats a pair.
    std::set<std::pair<int, int>> seen;
    for (const IconImage& image : group->images) {
        SCOPED_TRACE(testing::Message() << image.size << " px, " << image.bitsPerPixel << " bpp");
        seen.insert({image.size, image.bitsPerPixel});
        // One common format with alpha lets pixels of all depths be compared as colours. Picture
        // data that cannot be read gives a null image, which the next line stops at.
        const QImage picture = QPixmap(image.xpm).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(image.size, image.size));
        std::set<QRgb> colours;
        // Transparent pixels are left out, so the background takes no place among the colours
        // counted.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) != 0) colours.insert(picture.pixel(x, y));
        // At 4 bits the limit is 1 << 4 = 16 colours, at 8 bits 256. At 24 bits there is nothing
        // to check: the largest image has 48 * 48 = 2304 pixels, far fewer than the colours
        // possible.
        if (image.bitsPerPixel < 24) {
            EXPECT_LE(colours.size(), 1u << image.bitsPerPixel);
        }
        EXPECT_GT(colours.size(), 4u);  // artwork, not a blank square
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{48, 4}, {32, 4}, {16, 4}, {48, 8}, {32, 8},
                                                    {16, 8}, {48, 24}, {32, 24}, {16, 24}}));
    EXPECT_EQ(group->images.size(), 9u);
}

// The window the framework builds from template 102: every control in template order (the
// focus chain) at its place, with its text, shown, enabled and read-only as its style says.
TEST_F(ResourcesTest, BuiltMainWindowFollowsTheTemplate) {
    Dialog dialog(ui::IDD_TARNLIGHT_DIALOG);
    // Create returns with the widgets in place, so the test can examine them itself; End closes
    // the dialog afterwards.
    ASSERT_TRUE(dialog.Create());
    // The list box is the template's first row. It serves as the start of the walk below, and its
    // parent is the widget that holds the other controls.
    QWidget* list = qt::WidgetOf(dialog.ControlById(1000));
    ASSERT_NE(list, nullptr);
    QWidget* client = list->parentWidget();
    // Dialog units depend on the font, so the conversion is taken from the built dialog's own font
    // and the expected pixels follow it on any machine.
    const qt::DialogUnits units = qt::DialogUnits::Of(qt::DialogWidget(dialog)->font());

    std::vector<QWidget*> built{list};
    // The focus chain is a ring, so the walk ends when it is back at the list. It also passes
    // through widgets inside other controls, which the test on the parent leaves out.
    for (QWidget* w = list->nextInFocusChain(); w != list; w = w->nextInFocusChain())
        if (w->parentWidget() == client) built.push_back(w);
    ASSERT_EQ(built.size(), std::size(kMainRows));
    for (std::size_t i = 0; i < built.size(); ++i) {
        const Row& row = kMainRows[i];
        SCOPED_TRACE(testing::Message() << "row " << i + 1 << " \"" << row.text << "\"");
        QWidget* widget = built[i];
        // Labels with id -1 are identified by their place in the chain alone.
        if (row.id != -1) {
            EXPECT_EQ(qt::WidgetOf(dialog.ControlById(row.id)), widget);
        }
        EXPECT_EQ(widget->geometry(), units.ToPixels(row.x, row.y, row.cx, row.cy));
        EXPECT_EQ(TextOf(widget), QString::fromLatin1(row.text));
        // A widget counts as visible only when its window is shown too. "reg save" is the one row
        // without the Visible style, so it must be hidden.
        EXPECT_EQ(widget->isVisible(), row.style.Has(Style::Visible));
        EXPECT_EQ(widget->isEnabled(), !row.style.Has(Style::Disabled));
        // A control built from another class is not checked for being read-only.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(edit->isReadOnly(), row.style.Has(EditStyle::ReadOnly));
        }
    }
    dialog.End(1);
}

}  // namespace

// The IP address control: four fields that tell a blank field from 0, typed or set.
#include "platform/qt/controls_qt.h"
#include "platform/qt/qt_control.h"
#include "platform/window_styles.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checks the IP address control from both sides: through the IpAddressControl interface and
// through the four QLineEdit children a user types into. SetUp builds the control in a window and
// waits until that window is active, since typing needs the keyboard focus, then collects the
// fields. The tests set, type or clear an address and read it back with Address. An address of 0
// is ambiguous on its own, so blank fields are told from typed zeros by the count of filled
// fields.
class IpAddressControlTest : public testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 40);
        control = qt::CreateIpAddressControl(ControlTemplate{ControlKind::IpAddress, 1001, "", 0, 0, 0, 0,
                                                             Style::Visible | Style::TabStop},
                                             &window);
        qt::WidgetOf(control.get())->setGeometry(0, 0, 200, 24);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        fields = qt::WidgetOf(control.get())->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 4);
    }
    std::uint32_t Address(int* filled = nullptr) const {
        // Not zero, so that a GetAddress which left its argument untouched would fail the checks
        // that expect 0.
        std::uint32_t address = 0xDEADBEEF;
        const int n = control->GetAddress(address);
        if (filled) *filled = n;
        return address;
    }

    // Declared before the control, so it is destroyed after the control that was created with it.
    QWidget window;
    std::unique_ptr<IpAddressControl> control;
    QList<QLineEdit*> fields;
};

TEST_F(IpAddressControlTest, StartsBlankAndSetAddressShowsAllFourFields) {
    int filled = -1;
    EXPECT_EQ(Address(&filled), 0u);
    EXPECT_EQ(filled, 0);

    control->SetAddress(0x0A000001);  // 10.0.0.1: the zeros are fields, not blanks
    EXPECT_EQ(Address(&filled), 0x0A000001u);
    EXPECT_EQ(filled, 4);
    EXPECT_EQ(fields[1]->text(), QStringLiteral("0"));

    control->ClearAddress();
    EXPECT_EQ(Address(&filled), 0u);
    EXPECT_EQ(filled, 0);
}

TEST_F(IpAddressControlTest, TypedFieldsCountAndBlanksReadAsZero) {
    struct Case {
        const char* name;
        const char* keys;  // typed from the first field on
        std::uint32_t address;
        int filled;
    };
    // In "1921681", 192 and 168 each fill a field and move on, and 1 lands in the third; the blank
    // fourth reads as 0, which gives 0xC0A80100 with three filled.
    const Case cases[] = {
        {"one_field", "10", 0x0A000000, 1},
        {"typed_zero_is_not_blank", "0", 0, 1},
        {"dot_moves_on", "192.168.1.7", 0xC0A80107, 4},
        {"three_digits_move_on", "1921681", 0xC0A80100, 3},
        {"over_255_is_clamped", "300", 0xFF000000, 1},
        {"letters_are_refused", "1a2", 0x0C000000, 1},
        {"dot_in_blank_field_stays", ".5", 0x05000000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->ClearAddress();
        // Without this a case could start typing in the field where the previous one ended.
        fields[0]->setFocus();
        // Each key goes where the focus is now, as the keyboard's would.
        for (const char* key = c.keys; *key; ++key) QTest::keyClick(QApplication::focusWidget(), *key);
        int filled = -1;
        EXPECT_EQ(Address(&filled), c.address);
        EXPECT_EQ(filled, c.filled);
    }
}

TEST_F(IpAddressControlTest, DisabledControlTakesNoTyping) {
    control->SetAddress(0x7F000001);
    control->Enable(false);
    EXPECT_FALSE(control->IsEnabled());
    for (QLineEdit* field : fields) QTest::keyClicks(field, "9");
    EXPECT_EQ(Address(), 0x7F000001u);
}

TEST_F(IpAddressControlTest, WindowTextIsTheDottedAddress) {
    control->SetText("172.16.0.254");
    EXPECT_EQ(Address(), 0xAC1000FEu);
    EXPECT_EQ(control->Text(), "172.16.0.254");
}

}  // namespace

#include "discovery/device_list.h"
#include "support/list_box_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::unique_ptr<discovery::DeviceRecord> Record(std::uint32_t address, const char* ident) {
    auto r = std::make_unique<discovery::DeviceRecord>();
    std::memset(r.get(), 0, sizeof *r);
    r->ipAddress = address;
    std::strncpy(r->ident, ident, sizeof r->ident - 1);
    return r;
}

class DeviceListTest : public testing::Test {
protected:
    DeviceListTest() { list.Attach(ui.box); }

    // Adds and returns the record as the list holds it.
    const discovery::DeviceRecord* Add(std::uint32_t address, const char* ident) {
        auto r = Record(address, ident);
        const discovery::DeviceRecord* held = r.get();
        list.AddDevice(std::move(r));
        return held;
    }

    std::vector<std::string> Idents() const {
        std::vector<std::string> out;
        for (int i = 0; i < ui.box->Count(); ++i)
            out.push_back(reinterpret_cast<const discovery::DeviceRecord*>(ui.box->ItemValue(i))->ident);
        return out;
    }

    ListBoxFixture ui;
    discovery::DeviceList list;
};

TEST_F(DeviceListTest, EntriesSortByIdentIgnoringCaseAndEachHoldsItsRecord) {
    Add(1, "beta");
    Add(2, "Gamma");
    Add(3, "alpha");
    Add(4, "");  // an empty host name sorts before every other
    Add(5, "beta");  // same host name, other address: an entry of its own
    EXPECT_EQ(Idents(), (std::vector<std::string>{"", "alpha", "beta", "beta", "Gamma"}));
    // The entry's text is the ident of the record it holds, also in the view.
    ASSERT_TRUE(ui.viewCaughtUp());
    for (int i = 0; i < ui.box->Count(); ++i)
        EXPECT_EQ(ui.shownText(i), Idents()[static_cast<std::size_t>(i)]);
    // Equal texts keep their order of arrival.
    EXPECT_EQ(reinterpret_cast<const discovery::DeviceRecord*>(ui.box->ItemValue(2))->ipAddress, 1u);
    EXPECT_EQ(reinterpret_cast<const discovery::DeviceRecord*>(ui.box->ItemValue(3))->ipAddress, 5u);
}

TEST_F(DeviceListTest, FindsByAddressOnly) {
    Add(0xC0A80A07, "board");
    Add(0x0A000001, "board");
    EXPECT_TRUE(list.FindDeviceByAddress(0xC0A80A07));
    EXPECT_TRUE(list.FindDeviceByAddress(0x0A000001));
    // Neighbouring and byte-swapped values are other addresses.
    for (std::uint32_t other : {0u, 0xC0A80A08u, 0x070AA8C0u, 0x0A000000u})
        EXPECT_FALSE(list.FindDeviceByAddress(other)) << other;
}

TEST_F(DeviceListTest, SelectionStaysOnItsDeviceWhenOthersAreInserted) {
    EXPECT_EQ(list.SelectedDeviceRecord(), nullptr);
    Add(1, "dev1");
    const discovery::DeviceRecord* dev2 = Add(2, "dev2");
    Add(3, "dev3");
    ui.userClicksRow(1);
    ASSERT_EQ(list.SelectedDeviceRecord(), dev2);
    EXPECT_EQ(ui.notifications, std::vector<platform::Notification>{platform::Notification::SelectionChanged});

    Add(4, "aaa");  // sorts before dev2
    Add(5, "zzz");
    EXPECT_EQ(ui.box->Selection(), 2);
    EXPECT_EQ(list.SelectedDeviceRecord(), dev2);
    EXPECT_EQ(ui.notifications.size(), 1u);  // inserting is no selection change
}

TEST_F(DeviceListTest, ClearReleasesEverythingAndTheListFillsAnew) {
    Add(1, "dev1");
    Add(2, "dev2");
    ui.userClicksRow(0);
    list.ClearDevices();
    EXPECT_EQ(ui.box->Count(), 0);
    EXPECT_EQ(list.SelectedDeviceRecord(), nullptr);
    EXPECT_FALSE(list.FindDeviceByAddress(1));
    EXPECT_FALSE(list.FindDeviceByAddress(2));
    list.ClearDevices();  // on an empty list: nothing happens

    const discovery::DeviceRecord* again = Add(1, "dev1");
    EXPECT_TRUE(list.FindDeviceByAddress(1));
    EXPECT_EQ(list.SelectedDeviceRecord(), nullptr);
    ui.userClicksRow(0);
    EXPECT_EQ(list.SelectedDeviceRecord(), again);
}

// A list box that counts the calls made to it once its dialog has torn it down: a real one
// would be gone by then.
class TornDownListBox : public platform::ListBox {
public:
    bool tornDown = false;
    mutable int callsAfterTearDown = 0;

    int Id() const override { return Note(ListBoxFixture::kListId); }
    void SetText(const std::string&) override { Note(0); }
    std::string Text() const override { return Note(std::string()); }
    void Enable(bool) override { Note(0); }
    bool IsEnabled() const override { return Note(true); }
    bool IsVisible() const override { return Note(true); }
    int Count() const override { return Note(count_); }
    std::uintptr_t ItemValue(int) const override { return Note(std::uintptr_t{0}); }
    int AddText(const std::string&) override { return Note(count_++); }
    bool SetItemValue(int, std::uintptr_t) override { return Note(true); }
    int Selection() const override { return Note(kNoSelection); }
    void Clear() override { count_ = Note(0); }

private:
    template <class T>
    T Note(T result) const {
        if (tornDown) ++callsAfterTearDown;
        return result;
    }
    int count_ = 0;
};

TEST(DeviceListLifetime, OutlivesItsListBoxWithoutReachingForIt) {
    // The dialog may tear its controls down before the list: the list still answers for its
    // records, and going, releases them without a call to the control. (That the records are
    // released is the leak checker's to see, in the sanitizer run.)
    TornDownListBox box;
    auto list = std::make_unique<discovery::DeviceList>(&box);
    list->AddDevice(Record(1, "dev1"));
    list->AddDevice(Record(2, "dev2"));
    box.tornDown = true;
    EXPECT_EQ(list->Count(), 2);
    EXPECT_TRUE(list->FindDeviceByAddress(2));
    list.reset();
    EXPECT_EQ(box.callsAfterTearDown, 0);
}

}  // namespace

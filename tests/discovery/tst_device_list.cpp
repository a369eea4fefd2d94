#include "discovery/device_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

discovery::DeviceRecord Record(std::uint32_t address, const char* ident) {
    discovery::DeviceRecord r;
    std::memset(&r, 0, sizeof r);
    r.ipAddress = address;
    std::strncpy(r.ident, ident, sizeof r.ident - 1);
    return r;
}

TEST(DeviceList, EachBoardHasItsHandleAndItsOwnCopy) {
    discovery::DeviceList list;
    discovery::DeviceRecord first = Record(1, "dev1");
    const auto dev1 = list.AddDevice(first);
    const auto dev2 = list.AddDevice(Record(2, "dev1"));  // same host name, other address
    ASSERT_TRUE(dev1 && dev2);
    EXPECT_NE(*dev1, *dev2);
    std::strcpy(first.ident, "changed");  // the list holds a copy
    ASSERT_NE(list.Find(*dev1), nullptr);
    EXPECT_STREQ(list.Find(*dev1)->ident, "dev1");
    EXPECT_EQ(list.Find(*dev2)->ipAddress, 2u);
    EXPECT_EQ(list.Count(), 2);
}

TEST(DeviceList, TheFirstRecordOfAnAddressStays) {
    discovery::DeviceList list;
    const auto first = list.AddDevice(Record(0xC0A80A07, "first"));
    EXPECT_FALSE(list.AddDevice(Record(0xC0A80A07, "second")));
    EXPECT_STREQ(list.Find(*first)->ident, "first");
    EXPECT_EQ(list.Count(), 1);
}

TEST(DeviceList, FindsByAddressOnly) {
    discovery::DeviceList list;
    list.AddDevice(Record(0xC0A80A07, "board"));
    list.AddDevice(Record(0x0A000001, "board"));
    EXPECT_TRUE(list.FindDeviceByAddress(0xC0A80A07));
    EXPECT_TRUE(list.FindDeviceByAddress(0x0A000001));
    // Neighbouring and byte-swapped values are other addresses.
    for (std::uint32_t other : {0u, 0xC0A80A08u, 0x070AA8C0u, 0x0A000000u})
        EXPECT_FALSE(list.FindDeviceByAddress(other)) << other;
}

// A row left over from before Clear must never name a board listed after it, even one at the
// same address.
TEST(DeviceList, ClearForgetsEveryHandleForGood) {
    discovery::DeviceList list;
    const auto old = list.AddDevice(Record(1, "dev1"));
    list.ClearDevices();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find(*old), nullptr);
    EXPECT_FALSE(list.FindDeviceByAddress(1));
    list.ClearDevices();  // on an empty list: nothing happens

    const auto again = list.AddDevice(Record(1, "dev1"));
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *old);
    EXPECT_EQ(list.Find(*old), nullptr);
    EXPECT_NE(list.Find(*again), nullptr);
}

TEST(DeviceList, AFullListTakesNothingMore) {
    discovery::DeviceList list;
    for (std::uint32_t a = 1; a <= discovery::DeviceList::kMaxDevices; ++a)
        ASSERT_TRUE(list.AddDevice(Record(a, "b")));
    EXPECT_TRUE(list.IsFull());
    EXPECT_FALSE(list.AddDevice(Record(0xFFFFFFFF, "late")));
    EXPECT_FALSE(list.FindDeviceByAddress(0xFFFFFFFF));
    list.ClearDevices();
    EXPECT_TRUE(list.AddDevice(Record(0xFFFFFFFF, "late")));
}

}  // namespace

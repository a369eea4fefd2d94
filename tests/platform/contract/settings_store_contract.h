#pragma once
// The store's contract (platform/settings_store.h), one typed suite for every backend. A
// backend's test instantiates it with a Backend type that keeps the store away from the real
// user (SetUp/TearDown) and names a section of each life:
//   struct Backend {
//       void SetUp(); void TearDown();
//       platform::StoreSection Section(platform::StoreLife life, const std::string& name);
//   };
// See also tests/platform/posix/tst_settings_store.cpp and tests/win32/tst_settings_store.cpp.

#include "platform/error_codes.h"
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <string>

template <class Backend>
class SettingsStoreContract : public testing::Test {
protected:
    void SetUp() override { backend_.SetUp(); }
    void TearDown() override { backend_.TearDown(); }
    platform::StoreSection Section(platform::StoreLife life, const std::string& name) {
        return backend_.Section(life, name);
    }

    Backend backend_;
};

TYPED_TEST_SUITE_P(SettingsStoreContract);

TYPED_TEST_P(SettingsStoreContract, EachLifeRoundTripsAndRemovesSaying) {
    using namespace platform;
    for (const StoreLife life : {StoreLife::Volatile, StoreLife::Persistent}) {
        SCOPED_TRACE(life == StoreLife::Volatile ? "volatile" : "persistent");
        const StoreSection section = this->Section(life, "Dev1");
        // Nothing there yet, not even the store's folder or key.
        EXPECT_EQ(ReadStoreText(section, "UsernameHint").error(), errors::kNotFound);
        EXPECT_FALSE(StoreSectionExists(section).value());
        EXPECT_EQ(RemoveStoreSection(section).error(), errors::kNotFound);

        ASSERT_TRUE(WriteStoreText(section, "UsernameHint", "dev1\\Qel").ok());
        ASSERT_TRUE(WriteStoreText(section, "Other", "").ok());
        EXPECT_EQ(ReadStoreText(section, "UsernameHint").value(), "dev1\\Qel");
        EXPECT_EQ(ReadStoreText(section, "Other").value(), "");
        // Section names are case-insensitive: another spelling is the same section.
        EXPECT_EQ(ReadStoreText(this->Section(life, "DEV1"), "UsernameHint").value(), "dev1\\Qel");
        EXPECT_TRUE(StoreSectionExists(section).value());

        ASSERT_TRUE(RemoveStoreValue(section, "UsernameHint").ok());
        EXPECT_EQ(RemoveStoreValue(section, "UsernameHint").error(), errors::kNotFound);
        EXPECT_EQ(ReadStoreText(section, "Other").value(), "");
        ASSERT_TRUE(RemoveStoreSection(this->Section(life, "dev1")).ok());
        EXPECT_FALSE(StoreSectionExists(section).value());
        EXPECT_EQ(RemoveStoreSection(section).error(), errors::kNotFound);
    }
}

// Whether one name in the two lives is one section is the backend's (one registry key on
// Windows, two files on Linux).
TYPED_TEST_P(SettingsStoreContract, SectionsStayApart) {
    using namespace platform;
    const StoreSection dev1 = this->Section(StoreLife::Persistent, "dev1");
    const StoreSection dev2 = this->Section(StoreLife::Persistent, "dev2");
    ASSERT_TRUE(WriteStoreText(dev1, "UsernameHint", "one").ok());
    ASSERT_TRUE(WriteStoreText(dev2, "UsernameHint", "two").ok());
    EXPECT_EQ(ReadStoreText(dev1, "UsernameHint").value(), "one");

    ASSERT_TRUE(RemoveStoreSection(dev1).ok());
    EXPECT_FALSE(StoreSectionExists(dev1).value());
    EXPECT_EQ(ReadStoreText(dev2, "UsernameHint").value(), "two");
}

REGISTER_TYPED_TEST_SUITE_P(SettingsStoreContract, EachLifeRoundTripsAndRemovesSaying,
                            SectionsStayApart);

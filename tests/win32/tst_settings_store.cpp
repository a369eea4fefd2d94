// The store in the registry of the current user (Wine's, here): the store's contract
// (contract/settings_store_contract.h), that a volatile section really is a volatile key, and
// that the program's persistent settings never depend on its volatile key.

#include "platform/error_codes.h"
#include "platform/settings_store.h"
#include "platform/win32/store_registry_win32.h"

#include "platform/contract/settings_store_contract.h"
#include "support/temporary_user_session_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using platform::StoreLife;
using platform::StoreSection;

// A file of this process's own, which the store keeps beside the program's keys.
const std::string kTestFile = "TarnlightTests-" + std::to_string(GetCurrentProcessId());
const std::string kTestRoot = "SOFTWARE\\Orbeck\\" + kTestFile;

StoreSection Section(StoreLife life, const std::string& name) { return {life, kTestFile, name}; }

class SettingsStore : public testing::Test {
protected:
    // Only this process's key: the suites beside it keep their own sessions under the same parent.
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot.c_str()); }
};

// The contract under this process's own key.
struct RegistryStore {
    void SetUp() {}
    void TearDown() { RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot.c_str()); }
    StoreSection Section(StoreLife life, const std::string& name) { return ::Section(life, name); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, SettingsStoreContract, RegistryStore);

namespace {

// The program's sections stay at the keys the Windows build has always used, so that the values
// users already have are found: a changed name here loses them.
struct RegistryKeyCase {
    const char* name;
    StoreSection section;
    const char* key;
};

const RegistryKeyCase kRegistryKeys[] = {
    {"target_user", {StoreLife::Volatile, "session", "Tarnlight"}, "SOFTWARE\\Orbeck\\Tarnlight"},
    // Beside the volatile key, never below it, where the registry refuses a persistent key.
    {"window_settings", {StoreLife::Persistent, "settings", "Tarnlight"},
     "SOFTWARE\\Orbeck\\Tarnlight Settings"},
    // The Remote Desktop client's own key for each server.
    {"remote_desktop_server", {StoreLife::Persistent, "remote-desktop-servers", "dev1"},
     "SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\dev1"},
    {"other_file", {StoreLife::Persistent, "cache", "dev1"}, "SOFTWARE\\Orbeck\\cache\\dev1"},
};

TEST(RegistryKeys, AreTheOnesInUse) {
    for (const RegistryKeyCase& c : kRegistryKeys) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::RegistryKeyOf(c.section), c.key);
    }
}

// A value of another type holds no text: it counts as missing, so that the target user's read
// repairs it, and a key that cannot be read is described by its path.
TEST_F(SettingsStore, ValueOfAnotherTypeIsMissingAndProblemsNameTheKey) {
    const StoreSection section = Section(StoreLife::Volatile, "Typed");
    ASSERT_TRUE(platform::WriteStoreText(section, "Other", "x").ok());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, platform::RegistryKeyOf(section).c_str(), 0,
                            KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    const DWORD number = 7;
    RegSetValueExA(key, "TargetUser", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
    EXPECT_EQ(platform::ReadStoreText(section, "TargetUser").error(), platform::errors::kNotFound);

    const platform::StoreProblem problem = platform::DescribeStoreProblem(section, ERROR_ACCESS_DENIED);
    EXPECT_EQ(problem.place, "HKEY_CURRENT_USER\\" + platform::RegistryKeyOf(section));
    EXPECT_FALSE(problem.reason.empty());
}

// Only below a volatile key does the registry refuse a persistent one; a persistent section
// beside a volatile one must still be possible, so the parents stay persistent.
TEST_F(SettingsStore, VolatileSectionIsAVolatileKeyUnderPersistentParents) {
    const StoreSection volatileSection = Section(StoreLife::Volatile, "Session");
    ASSERT_TRUE(platform::WriteStoreText(volatileSection, "TargetUser", "Qel").ok());

    HKEY child = nullptr;
    const std::string below = platform::RegistryKeyOf(volatileSection) + "\\Persistent";
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, below.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE, nullptr, &child, nullptr),
              ERROR_CHILD_MUST_BE_VOLATILE);
    if (child != nullptr) RegCloseKey(child);

    const StoreSection beside = Section(StoreLife::Persistent, "Servers");
    EXPECT_TRUE(platform::WriteStoreText(beside, "UsernameHint", "x").ok());
}

const StoreSection kSession{StoreLife::Volatile, "session", "Tarnlight"};
const StoreSection kSettings{StoreLife::Persistent, "settings", "Tarnlight"};

// Whether a persistent key may be made below the key: not below a volatile one.
bool IsPersistentKey(const std::string& key) {
    HKEY child = nullptr;
    const LSTATUS made = RegCreateKeyExA(HKEY_CURRENT_USER, (key + "\\Probe").c_str(), 0, nullptr,
                                         REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &child, nullptr);
    if (child != nullptr) RegCloseKey(child);
    RegDeleteKeyA(HKEY_CURRENT_USER, (key + "\\Probe").c_str());
    return made == ERROR_SUCCESS;
}

// The target user stored first after logging on, or the window's settings first: either way
// both are stored, the session's key stays volatile and the settings' key persistent.
TEST(ProgramSections, EachIsStoredWhicheverComesFirst) {
    for (const bool sessionFirst : {true, false}) {
        SCOPED_TRACE(sessionFirst ? "target_user_first" : "settings_first");
        TemporaryUserSession session;
        ASSERT_TRUE(session.isValid());
        const auto storeSession = [] { return platform::WriteStoreText(kSession, "TargetUser", "alice"); };
        const auto storeSettings = [] { return platform::WriteStoreText(kSettings, "WindowSize", "800x600"); };
        ASSERT_TRUE((sessionFirst ? storeSession() : storeSettings()).ok());
        ASSERT_TRUE((sessionFirst ? storeSettings() : storeSession()).ok());
        EXPECT_EQ(platform::ReadStoreText(kSession, "TargetUser").value(), "alice");
        EXPECT_EQ(platform::ReadStoreText(kSettings, "WindowSize").value(), "800x600");
        EXPECT_FALSE(IsPersistentKey(platform::RegistryKeyOf(kSession)));
        EXPECT_TRUE(IsPersistentKey(platform::RegistryKeyOf(kSettings)));
    }
}

// Values that older builds left below the session's key are still read until they are stored
// anew, and removed from there as well, so that none comes back.
TEST(ProgramSections, SettingsAtTheOldKeyAreReadUntilStoredAnew) {
    TemporaryUserSession session;
    ASSERT_TRUE(session.isValid());
    const std::string old = platform::OldRegistryKeyOf(kSettings);
    ASSERT_EQ(old, "SOFTWARE\\Orbeck\\Tarnlight\\Settings");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, old.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (const char* value : {"WindowSize", "ListColumns"})
        RegSetValueExA(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>("old"), 4);
    RegCloseKey(key);

    EXPECT_TRUE(platform::StoreSectionExists(kSettings).value());
    EXPECT_EQ(platform::ReadStoreText(kSettings, "WindowSize").value(), "old");
    ASSERT_TRUE(platform::WriteStoreText(kSettings, "WindowSize", "new").ok());
    EXPECT_EQ(platform::ReadStoreText(kSettings, "WindowSize").value(), "new");
    EXPECT_EQ(platform::ReadStoreText(kSettings, "ListColumns").value(), "old");

    ASSERT_TRUE(platform::RemoveStoreValue(kSettings, "ListColumns").ok());
    EXPECT_EQ(platform::ReadStoreText(kSettings, "ListColumns").error(), platform::errors::kNotFound);
    EXPECT_EQ(platform::RemoveStoreValue(kSettings, "ListColumns").error(), platform::errors::kNotFound);
    ASSERT_TRUE(platform::RemoveStoreSection(kSettings).ok());
    EXPECT_FALSE(platform::StoreSectionExists(kSettings).value());
}

}  // namespace

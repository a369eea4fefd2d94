// The settings table through the real per-user store of a temporary session (key files here,
// the registry under Wine): every setting keeps what is written to it apart from the others,
// and, on this system, the files users already have are still read where they lie.

#include "sessions/settings_table.h"

#include "platform/error_codes.h"
#include "session_test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using sessions::Setting;
using sessions::SettingType;

// A stored text of each type that is not its default.
std::string SampleOf(const Setting& setting) {
    switch (setting.type) {
    case SettingType::Text: return std::string(setting.key) + " two words";
    case SettingType::Seconds: return "10";
    case SettingType::Flag: return "1";
    case SettingType::WindowSize: return "800x600 maximised";
    case SettingType::ListColumns: return "120,90,140,80,100,150,60 sort 5 descending";
    }
    return {};
}

// Each setting in a session of its own: written, read back, removed.
class RoundTripTest : public SessionTest, public testing::WithParamInterface<Setting> {};

TEST_P(RoundTripTest, WrittenTextIsReadBackUntilRemoved) {
    const Setting& setting = GetParam();
    EXPECT_EQ(sessions::ReadSetting(setting, "dev1").error(), platform::errors::kNotFound);
    ASSERT_TRUE(sessions::WriteSetting(setting, SampleOf(setting), "dev1").ok());
    EXPECT_EQ(sessions::ReadSetting(setting, "dev1").value(), SampleOf(setting));
    ASSERT_TRUE(sessions::RemoveSetting(setting, "dev1").ok());
    EXPECT_EQ(sessions::ReadSetting(setting, "dev1").error(), platform::errors::kNotFound);
}

INSTANTIATE_TEST_SUITE_P(EverySetting, RoundTripTest, testing::ValuesIn(sessions::settings::kAll),
                         [](const auto& row) { return std::string(row.param.key); });

using SettingsTableTest = SessionTest;

// The window's settings share one section: no write replaces another's value.
TEST_F(SettingsTableTest, SettingsOfOneSectionKeepEachOther) {
    for (const Setting& setting : sessions::settings::kAll) {
        if (setting.section != sessions::SettingsSection::Window) continue;
        ASSERT_TRUE(sessions::WriteSetting(setting, SampleOf(setting)).ok()) << setting.key;
    }
    for (const Setting& setting : sessions::settings::kAll) {
        if (setting.section != sessions::SettingsSection::Window) continue;
        EXPECT_EQ(sessions::ReadSetting(setting).value(), SampleOf(setting)) << setting.key;
    }
}

TEST_F(SettingsTableTest, KeysAreUniqueInTheirSection) {
    std::set<std::pair<sessions::SettingsSection, std::string>> seen;
    for (const Setting& setting : sessions::settings::kAll)
        EXPECT_TRUE(seen.emplace(setting.section, setting.key).second) << setting.key;
}

TEST_F(SettingsTableTest, EachServerHasItsOwnHint) {
    WriteValue(sessions::settings::kUsernameHint, "dev1\\service", "dev1");
    WriteValue(sessions::settings::kUsernameHint, "dev2\\admin", "dev2");
    EXPECT_EQ(QueryValue(sessions::settings::kUsernameHint, "DEV1"), "dev1\\service");
    EXPECT_EQ(QueryValue(sessions::settings::kUsernameHint, "dev2"), "dev2\\admin");
}

#ifndef _WIN32
// Files as earlier versions wrote them, or as the README tells a person to: the file, group and
// key names are the ones users' files already hold.
struct ExistingFileCase {
    const char* name;
    bool isVolatile;
    const char* file;
    const char* text;
    const Setting* setting;
    const char* server;
    const char* expected;
};

const ExistingFileCase kExistingFiles[] = {
    {"target_user_as_written", true, "session.ini", "[tarnlight]\nTargetUser=service\n",
     &sessions::settings::kTargetUser, "", "service"},
    // The README's example spells the group as the program's name.
    {"broker_as_the_readme_shows", false, "settings.ini",
     "[Tarnlight]\nBroker=mqtts://broker.example:8883\nBrokerLogin=/home/me/login\n"
     "BrokerCaFile=/etc/ssl/lab-ca.pem\n",
     &sessions::settings::kBrokerCaFile, "", "/etc/ssl/lab-ca.pem"},
    {"window_as_written", false, "settings.ini",
     "[tarnlight]\nSilentAfterSeconds=30\nRememberBoards=1\nWindowSize=900x500\n",
     &sessions::settings::kWindowSize, "", "900x500"},
    {"hint_as_written", false, "remote-desktop-servers.ini",
     "[dev1]\nUsernameHint=dev1\\\\service\n", &sessions::settings::kUsernameHint, "dev1",
     "dev1\\service"},
};

class ExistingFileTest : public SessionTest,
                         public testing::WithParamInterface<ExistingFileCase> {};

TEST_P(ExistingFileTest, IsRead) {
    const ExistingFileCase& c = GetParam();
    const std::string folder = c.isVolatile ? volatileRoot() : persistentRoot();
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + c.file) << c.text;
    EXPECT_EQ(QueryValue(*c.setting, c.server), c.expected);
}

INSTANTIATE_TEST_SUITE_P(EarlierFiles, ExistingFileTest, testing::ValuesIn(kExistingFiles),
                         [](const auto& row) { return std::string(row.param.name); });
#endif

}  // namespace

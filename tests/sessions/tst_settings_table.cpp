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

// A file with the group the program wrote ([tarnlight]) and the one the README shows
// ([Tarnlight]): the README's is read first, and a write leaves it alone, the other's keys and
// comments merged into it; comments and keys the program does not know stay.
struct BothSpellingsCase {
    const char* name;
    const char* text;
    const char* silentAfterRead;  // SilentAfterSeconds before the write
    const char* written;          // the file after WindowSize=1000x600 is written
};

const BothSpellingsCase kBothSpellings[] = {
    {"readme_group_added_below",
     "[tarnlight]\nSilentAfterSeconds=30\nWindowSize=900x500\n\n[Tarnlight]\n# from the README\n"
     "Broker=mqtts://broker.example:8883\n",
     "30",
     "[Tarnlight]\n# from the README\nBroker=mqtts://broker.example:8883\nSilentAfterSeconds=30\n"
     "WindowSize=1000x600\n"},
    // The README's value wins where both groups hold the key.
    {"both_hold_the_key",
     "[tarnlight]\nSilentAfterSeconds=30\n\n[Tarnlight]\nSilentAfterSeconds=60\n", "60",
     "[Tarnlight]\nSilentAfterSeconds=60\nWindowSize=1000x600\n"},
    {"only_the_programs_group",
     "# my settings\n[tarnlight]\n# how quiet is silent\nSilentAfterSeconds=30\nSomethingElse=1\n\n"
     "[Other]\nKey=value\n",
     "30",
     "# my settings\n\n[Other]\nKey=value\n\n[Tarnlight]\n# how quiet is silent\nSilentAfterSeconds=30\n"
     "SomethingElse=1\nWindowSize=1000x600\n"},
    // The comment stays where it stood; the group goes last, where GLib adds one.
    {"comment_above_the_group",
     "[Other]\nKey=value\n\n# the program's\n[tarnlight]\nSilentAfterSeconds=30\n", "30",
     "[Other]\nKey=value\n\n# the program's\n\n[Tarnlight]\nSilentAfterSeconds=30\nWindowSize=1000x600\n"},
    {"only_the_readmes_group", "[Tarnlight]\nSilentAfterSeconds=45\n", "45",
     "[Tarnlight]\nSilentAfterSeconds=45\nWindowSize=1000x600\n"},
};

class BothSpellingsTest : public SessionTest, public testing::WithParamInterface<BothSpellingsCase> {};

TEST_P(BothSpellingsTest, AreReadAndWrittenAsTheReadmeShows) {
    const BothSpellingsCase& c = GetParam();
    std::filesystem::create_directories(persistentRoot());
    const std::string file = persistentRoot() + "/settings.ini";
    std::ofstream(file) << c.text;
    EXPECT_EQ(QueryValue(sessions::settings::kSilentAfter), c.silentAfterRead);
    WriteValue(sessions::settings::kWindowSize, "1000x600");
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.written);
    EXPECT_EQ(QueryValue(sessions::settings::kSilentAfter), c.silentAfterRead);
}

INSTANTIATE_TEST_SUITE_P(Groups, BothSpellingsTest, testing::ValuesIn(kBothSpellings),
                         [](const auto& row) { return std::string(row.param.name); });
#endif

}  // namespace

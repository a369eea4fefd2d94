#pragma once
// The Remote Desk suites' start: a session whose target user is "service", and board dev1.

#include "sessions/remote_desktop.h"
#include "sessions/settings_table.h"
#include "sessions/target_user.h"
#include "session_test_env.h"

inline const platform::StoreSection kDev1Key =
    sessions::SectionOf(sessions::SettingsSection::RemoteDesktopServer, "dev1");
inline constexpr std::uint32_t kAddress = 0xC0A80114;

class RemoteDesktopTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        sessions::StoreTargetUser("service");
    }
    const discovery::DeviceRecord dev1_ = MakeRecord("dev1");
    sessions::RemoteDesktopSessions rdp_;
};

#pragma once
// Fixture shared by the session suites: the real per-user store of a temporary user session
// (fresh XDG_RUNTIME_DIR / XDG_CONFIG_HOME folders; on Windows a fresh registry key standing
// for HKEY_CURRENT_USER), stand-in client programs that record each start, and helpers to look into the store.

#include "discovery/device_record.h"
#include "platform/settings_store.h"
#include "sessions/settings_table.h"
#include "support/client_log.h"
#ifdef _WIN32
#include "support/temporary_user_session_win32.h"
#else
#include "support/stub_programs.h"
#include "support/temporary_user_session_posix.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The stored text, or nothing when the value cannot be read.
inline std::optional<std::string> QueryValue(const platform::StoreSection& section,
                                             const std::string& name) {
    platform::Result<std::string> text = platform::ReadStoreText(section, name);
    if (!text) return std::nullopt;
    return text.value();
}

inline void WriteValue(const platform::StoreSection& section, const std::string& name,
                       const std::string& text) {
    ASSERT_TRUE(platform::WriteStoreText(section, name, text).ok()) << section.name;
}

inline std::optional<std::string> QueryValue(const sessions::Setting& setting,
                                             const std::string& server = {}) {
    return QueryValue(sessions::SectionOf(setting.section, server), setting.key);
}

inline void WriteValue(const sessions::Setting& setting, const std::string& text,
                       const std::string& server = {}) {
    WriteValue(sessions::SectionOf(setting.section, server), setting.key, text);
}

inline bool KeyExists(const platform::StoreSection& section) {
    const platform::Result<bool> exists = platform::StoreSectionExists(section);
    return exists.ok() && exists.value();
}

inline discovery::DeviceRecord MakeRecord(const char* ident, std::uint32_t address = 0xC0A80114) {
    discovery::DeviceRecord record{};
    record.ipAddress = address;
    std::strncpy(record.ident, ident, sizeof record.ident - 1);
    std::strcpy(record.deviceInfo, "ARM64");
    return record;
}

inline discovery::DeviceRecord AtAddress(discovery::DeviceRecord record, std::uint32_t address) {
    record.ipAddress = address;
    return record;
}

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session_.isValid());
    }
    bool storeUntouched() const { return session_.storeUntouched(); }
    // The clients started so far, waiting up to 5 s for the count.
    std::vector<Invocation> startedClients(std::size_t count) const {
        return session_.clients().waitFor(count);
    }
    // Records of programs that should not have started get a moment to show up.
    std::vector<Invocation> settledRecords() const {
        return session_.clients().waitFor(1000, std::chrono::milliseconds(300));
    }
    static std::vector<Invocation> only(const std::vector<Invocation>& records,
                                        const std::string& program) {
        std::vector<Invocation> out;
        for (const auto& r : records)
            if (r.program == program) out.push_back(r);
        return out;
    }

    TemporaryUserSession session_;
#ifndef _WIN32  // the store's folders and the stubs themselves, for suites of this system only
    std::string volatileRoot() const { return session_.volatileRoot(); }
    std::string persistentRoot() const { return session_.persistentRoot(); }
    StubPrograms& stubs_ = session_.stubs();
#endif
};

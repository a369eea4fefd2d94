#pragma once
// Fixture shared by the session suites: the real per-user store in fresh temporary
// XDG_RUNTIME_DIR / XDG_CONFIG_HOME folders, stub client programs with PATH holding their
// folder alone, the recorded host lists emptied, and helpers to look into the store.

#include "discovery/device_record.h"
#include "platform/last_error.h"
#include "platform/registry.h"
#include "sessions/session_hosts_testing.h"
#include "support/message_box_catcher.h"
#include "support/stub_programs.h"
#include "support/temporary_user_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct StoredValue {
    std::uint32_t type;
    std::string bytes;  // raw data, terminating zero included when stored
    bool operator==(const StoredValue&) const = default;
};

inline std::optional<StoredValue> QueryValue(const std::string& key, const std::string& name) {
    platform::HKEY handle = nullptr;
    if (platform::RegOpenKeyEx(key, platform::KEY_READ, &handle) != 0) return std::nullopt;
    std::uint32_t type = 0, size = 0;
    std::optional<StoredValue> out;
    if (platform::RegQueryValueEx(handle, name, &type, nullptr, &size) == 0) {
        std::string bytes(size + 1, '\0');
        if (platform::RegQueryValueEx(handle, name, &type,
                                      reinterpret_cast<std::uint8_t*>(bytes.data()), &size) == 0)
            out = StoredValue{type, bytes.substr(0, size)};
    }
    platform::RegCloseKey(handle);
    return out;
}

inline void WriteValue(const std::string& key, const std::string& name, std::uint32_t type,
                       const std::string& bytes, std::uint32_t life) {
    platform::HKEY handle = nullptr;
    ASSERT_EQ(platform::RegCreateKeyEx(key, life, platform::KEY_SET_VALUE, &handle), 0) << key;
    ASSERT_EQ(platform::RegSetValueEx(handle, name, type,
                                      reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      static_cast<std::uint32_t>(bytes.size())),
              0);
    platform::RegCloseKey(handle);
}

inline bool KeyExists(const std::string& key) {
    platform::HKEY handle = nullptr;
    if (platform::RegOpenKeyEx(key, platform::KEY_READ, &handle) != 0) return false;
    platform::RegCloseKey(handle);
    return true;
}

inline DeviceRecord MakeRecord(const char* ident, std::uint32_t address = 0xC0A80114) {
    DeviceRecord record{};
    record.ipAddress = address;
    std::strncpy(record.ident, ident, sizeof record.ident - 1);
    std::strcpy(record.deviceInfo, "ARM64");
    return record;
}

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session_.isValid());
        ResetSessionHostsForTesting();
        platform::SetLastError(0);
    }
    std::string volatileRoot() const { return session_.volatileRoot(); }
    std::string persistentRoot() const { return session_.persistentRoot(); }
    bool storeUntouched() const {
        return !std::filesystem::exists(volatileRoot()) && !std::filesystem::exists(persistentRoot());
    }

    // Records of programs that should not have started get a moment to show up.
    std::vector<Invocation> settledRecords() const {
        return stubs_.waitFor(1000, std::chrono::milliseconds(300));
    }
    static std::vector<Invocation> only(const std::vector<Invocation>& records,
                                        const std::string& program) {
        std::vector<Invocation> out;
        for (const auto& r : records)
            if (r.program == program) out.push_back(r);
        return out;
    }

    TemporaryUserSession session_;
    StubPrograms& stubs_ = session_.stubs();
};

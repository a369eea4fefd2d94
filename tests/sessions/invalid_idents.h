#pragma once
// Idents a board may announce that must never reach a store path, a command line or a
// message. Shared by the Remote Desk and SMB suites, which must reject them alike.

#include "discovery/device_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

struct InvalidIdent {
    const char* name;
    std::string ident;  // 64 characters fill the field with no terminating zero
};

inline const InvalidIdent kInvalidIdents[] = {
    {"blank", "dev 1"},
    {"backslash", "dev1\\x"},
    {"quote", "dev1\"x"},
    {"ampersand", "dev1&calc"},
    {"bar", "dev1|x"},
    {"percent", "dev%1"},
    {"empty", ""},
    {"unterminated_64_chars", std::string(64, 'a')},
    {"leading_hyphen", "-dev1"},
};

inline discovery::DeviceRecord RecordWithRawIdent(const std::string& ident) {
    discovery::DeviceRecord record{};
    record.ipAddress = 0xC0A80114;
    std::memcpy(record.ident, ident.data(), std::min(ident.size(), sizeof record.ident));
    return record;
}

inline std::string InvalidIdentName(const testing::TestParamInfo<InvalidIdent>& info) {
    return info.param.name;
}

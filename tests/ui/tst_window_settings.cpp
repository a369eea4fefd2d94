// The list's columns as a setting: what is stored is read back, and what cannot be read counts
// as never stored, in the real store of a temporary user session.

#include "sessions/settings_table.h"
#include "../sessions/session_test_env.h"
#include "ui/window_settings.h"

#include <gtest/gtest.h>

namespace {

using ui::BoardColumn;
using ui::ListColumns;

class ListColumnsSetting : public SessionTest {};

TEST_F(ListColumnsSetting, WrittenIsReadBack) {
    EXPECT_EQ(ui::ReadListColumns(), std::nullopt);
    const ListColumns cases[] = {
        {{120, 90, 140, 80, 100, 150, 60, 110, 70}, BoardColumn::LastHeard, true},
        {{}, BoardColumn::Address, false},
        {{}, BoardColumn::HostName, true},
    };
    for (const ListColumns& columns : cases) {
        ui::WriteListColumns(columns);
        EXPECT_EQ(ui::ReadListColumns(), columns);
    }
}

TEST_F(ListColumnsSetting, WhatCannotBeReadCountsAsNone) {
    const struct {
        const char* stored;
        std::optional<ListColumns> read;
    } cases[] = {
        {"sort 6", ListColumns{{}, BoardColumn::State, false}},
        {"sort 7", ListColumns{{}, BoardColumn::Notes, false}},
        {"sort 8", ListColumns{{}, BoardColumn::Site, false}},
        {"1,2,3,4,5,6,7,8,9 sort 0", ListColumns{{1, 2, 3, 4, 5, 6, 7, 8, 9}, BoardColumn::HostName, false}},
        // Another count of columns (as before the Site or the Notes column): the widths are
        // dropped, the sort kept.
        {"1,2,3,4,5,6,7,8 sort 0", ListColumns{{}, BoardColumn::HostName, false}},
        {"120,90 sort 2 descending", ListColumns{{}, BoardColumn::Mac, true}},
        {"1,2,3,4,5,6,7 sort 6", ListColumns{{}, BoardColumn::State, false}},
        {"sort 9", std::nullopt},
        {"sort -1", std::nullopt},
        {"", std::nullopt},
        {"120,90,140,80,100,150,60,70", std::nullopt},
        {"120,,140,80,100,150,60,70 sort 1", std::nullopt},
        {"0,90,140,80,100,150,60,70 sort 1", std::nullopt},
        {"120,90,140,80,100,150,60,99999 sort 1", std::nullopt},
        {"120,90,140,80,100,150,60,70sort 1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteValue(sessions::settings::kListColumns, c.stored);
        EXPECT_EQ(ui::ReadListColumns(), c.read);
    }
}

}  // namespace

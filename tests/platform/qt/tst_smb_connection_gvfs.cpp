// Listing and removing an SMB login's mounts over D-Bus, against a stand-in for GVfs's daemon
// on a private bus: exactly the login's own mounts and the chosen shares go, a mount that will
// not go is reported, and a bus without GVfs means nothing to list or remove. (The real daemon
// with a real Samba is the real-server suite's.)

#include "platform/smb_mounts.h"

#include "support/fake_gvfs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

const auto* const kBus = testing::AddGlobalTestEnvironment(new PrivateSessionBus);

// The clean-up of dev1's connection as user service, taking the chosen share mounts with it.
platform::StartReport RemoveDev1(std::optional<platform::Deadline> deadline = std::nullopt,
                                 const platform::SmbShareChoice& removesShare = nullptr) {
    return platform::RemoveSmbConnection("dev1", "service", removesShare, deadline);
}

std::optional<platform::Deadline> In500ms() {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
}

TEST(SmbRemoval, OnlyTheLoginsOwnMountsGo) {
    const struct {
        const char* name;
        QStringList mounts;
        QStringList expectedUnmounts;
    } cases[] = {
        {"own_mount", {"dev1,dev1,service,ok"}, {"/org/gtk/vfs/mount/1"}},
        // Another user's connection, or another host whose name holds this one, stays.
        {"among_others", {"dev1,dev1,other,ok", "dev10,dev10,service,ok", "dev1,dev1,service,ok"},
         {"/org/gtk/vfs/mount/3"}},
        {"host_in_other_letter_case", {"DEV1,Dev1,service,ok"}, {"/org/gtk/vfs/mount/1"}},
        {"user_in_other_letter_case", {"dev1,dev1,Service,ok"}, {}},
        {"no_mount_at_all", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeGvfs gvfs(c.mounts);
        ASSERT_TRUE(gvfs.registered());
        const platform::StartReport report = RemoveDev1();
        EXPECT_TRUE(report.started());
        EXPECT_EQ(report.command, "");  // no program runs
        EXPECT_EQ(gvfs.unmounted(), c.expectedUnmounts);
    }
}

// Share mounts are any user's, and only the host's; the removal takes exactly those chosen by
// their listed identity, before the login's own mount.
TEST(SmbRemoval, ChosenShareMountsGoFirst) {
    FakeGvfs gvfs({"dev1,dev1,service,ok", "dev1,,,ok,pub", "DEV1,,,ok,docs", "dev10,,,ok,pub",
                   "dev2,,,ok,pub"});
    ASSERT_TRUE(gvfs.registered());
    const platform::Result<std::vector<std::string>> shares =
        platform::ListSmbShareMounts("dev1", std::nullopt);
    ASSERT_TRUE(shares);
    ASSERT_EQ(shares->size(), 2u);
    EXPECT_NE(shares->at(0), shares->at(1));
    const std::string docs = shares->at(1);
    EXPECT_TRUE(RemoveDev1(std::nullopt, [&](const std::string& share) { return share == docs; })
                    .started());
    EXPECT_EQ(gvfs.unmounted(), (QStringList{"/org/gtk/vfs/mount/3", "/org/gtk/vfs/mount/1"}));
}

TEST(SmbRemoval, MountThatWillNotGoIsAnError) {
    FakeGvfs gvfs({"dev1,dev1,service,fail"});
    ASSERT_TRUE(gvfs.registered());
    const platform::StartReport report = RemoveDev1();
    EXPECT_FALSE(report.started());
    EXPECT_EQ(report.error(), EBUSY);
    EXPECT_FALSE(report.reason.empty());
    EXPECT_EQ(gvfs.unmounted(), QStringList{"/org/gtk/vfs/mount/1"});
}

// GVfs that does not answer, in the tracker or in the mount's backend, is given up at the
// deadline, and said so.
TEST(SmbRemoval, GvfsThatDoesNotAnswerIsGivenUpAtTheDeadline) {
    for (const bool trackerHangs : {false, true}) {
        SCOPED_TRACE(trackerHangs ? "tracker_hangs" : "unmount_hangs");
        FakeGvfs gvfs({"dev1,dev1,service,hang"});
        ASSERT_TRUE(gvfs.registered());
        if (trackerHangs) gvfs.hangTracker();
        const platform::StartReport report = RemoveDev1(In500ms());
        EXPECT_EQ(report.error(), ETIMEDOUT);
        EXPECT_EQ(report.reason, "GVfs did not answer in time");
        EXPECT_EQ(gvfs.unmounted().size(), trackerHangs ? 0 : 1);
        if (trackerHangs) {
            EXPECT_EQ(platform::ListSmbShareMounts("dev1", In500ms()).error(), ETIMEDOUT);
        }
    }
}

TEST(SmbRemoval, BusWithoutGvfsHasNothingToListOrRemove) {
    const platform::Result<std::vector<std::string>> shares =
        platform::ListSmbShareMounts("dev1", std::nullopt);
    ASSERT_TRUE(shares);
    EXPECT_TRUE(shares->empty());
    EXPECT_TRUE(RemoveDev1().started());
    EXPECT_FALSE(GvfsRegistered());  // and it was not started by asking
}

}  // namespace

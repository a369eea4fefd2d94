// Removing an SMB login's mount over D-Bus, against a stand-in for GVfs's daemon on a private
// bus: exactly the login's own mounts go, a mount that will not go is reported, and a bus
// without GVfs means nothing to remove. (The real daemon with a real Samba is the real-server
// suite's.)

#include "platform/smb_mounts.h"

#include "support/fake_gvfs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>

namespace {

const auto* const kBus = testing::AddGlobalTestEnvironment(new PrivateSessionBus);

// The clean-up of dev1's connection as user service.
platform::StartReport RemoveDev1(std::optional<platform::Deadline> deadline = std::nullopt) {
    return platform::RemoveSmbConnection("dev1", "service", deadline);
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
        const platform::StartReport report =
            RemoveDev1(std::chrono::steady_clock::now() + std::chrono::milliseconds(500));
        EXPECT_EQ(report.error(), ETIMEDOUT);
        EXPECT_EQ(report.reason, "GVfs did not answer in time");
        EXPECT_EQ(gvfs.unmounted().size(), trackerHangs ? 0 : 1);
    }
}

TEST(SmbRemoval, BusWithoutGvfsHasNothingToRemove) {
    EXPECT_TRUE(RemoveDev1().started());
    EXPECT_FALSE(GvfsRegistered());  // and it was not started by asking
}

}  // namespace

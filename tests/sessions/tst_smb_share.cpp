#include "sessions/smb_share.h"

#include "sessions/invalid_host_notice.h"
#include "sessions/target_user.h"
#include "invalid_idents.h"
#include "session_test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const Invocation kListing{"gio", {"mount", "-l"}};
const Invocation kCredential{"gio", {"mount", "smb://dev1;service@dev1/"}};
const Invocation kExplorer{"xdg-open", {"smb://dev1/"}};
const Invocation kDeletion{"gio", {"mount", "-u", "smb://dev1/"}};

class SmbShareTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        StoreTargetUser("service");
    }
    // Every record but the terminal's, which only carries the client.
    std::vector<Invocation> clientRecords(std::size_t count) const {
        std::vector<Invocation> out;
        for (auto& r : stubs_.waitFor(count))
            if (r.program != "x-terminal-emulator") out.push_back(r);
        return out;
    }
    const DeviceRecord dev1_ = MakeRecord("dev1");
};

TEST_F(SmbShareTest, AsksForThePasswordAndWaitsBeforeTheExplorerStarts) {
    stubs_.link("x-terminal-emulator", stubs_.pathOf("xterm"));  // takes a size
    stubs_.setDelay("gio", std::chrono::milliseconds(300));
    MessageBoxCatcher catcher;
    RunSmbAction(&dev1_);

    // Waited for: the credential record exists as soon as the action returns.
    const auto soon = stubs_.read();
    EXPECT_NE(std::find(soon.begin(), soon.end(), kCredential), soon.end());
    EXPECT_EQ(clientRecords(4), (std::vector<Invocation>{kListing, kCredential, kExplorer}));
    const auto terminals = only(stubs_.read(), "x-terminal-emulator");
    ASSERT_EQ(terminals.size(), 1u);
    // 50 columns by 15 rows at the profile's position, titled with host and user.
    EXPECT_EQ(terminals[0].args,
              (std::vector<std::string>{"-T", "Enter password for dev1\\service", "-geometry",
                                        "50x15+500+100", "-e", stubs_.pathOf("gio"), "mount",
                                        "smb://dev1;service@dev1/"}));
    EXPECT_EQ(smbShareHosts, std::vector<std::string>{"dev1"});
    EXPECT_TRUE(catcher.messages().empty());
}

struct ListingCase {
    const char* name;
    const char* listing;
    bool connected;
};

const ListingCase kListings[] = {
    {"empty", "", false},
    {"listed", "Mount(0): share on dev1 -> smb://dev1/share/\n", true},
    {"inside_longer_name", "Mount(0): share on dev10 -> smb://dev10/share/\n", true},
    {"other_letter_case", "Mount(0): share on DEV1 -> smb://DEV1/share/\n", false},
};

class ListingTest : public SmbShareTest, public testing::WithParamInterface<ListingCase> {};

TEST_P(ListingTest, ListedConnectionNeedsNoConsoleAndIsNotRecorded) {
    stubs_.setListing(GetParam().listing);
    RunSmbAction(&dev1_);
    const auto expected = GetParam().connected
                              ? std::vector<Invocation>{kListing, kExplorer}
                              : std::vector<Invocation>{kListing, kCredential, kExplorer};
    EXPECT_EQ(clientRecords(expected.size() + (GetParam().connected ? 0 : 1)), expected);
    EXPECT_EQ(smbShareHosts.size(), GetParam().connected ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Listings, ListingTest, testing::ValuesIn(kListings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmbShareTest, AbandonedPromptTwiceMeansTwoConsolesAndTwoDeletions) {
    stubs_.setExitCode("gio", 2);  // every gio failure exits 2
    MessageBoxCatcher catcher;
    RunSmbAction(&dev1_);
    RunSmbAction(&dev1_);
    EXPECT_EQ(only(stubs_.waitFor(8), "x-terminal-emulator").size(), 2u);
    EXPECT_EQ(smbShareHosts, (std::vector<std::string>{"dev1", "dev1"}));

    stubs_.clearLog();
    DeleteSmbCredentials();
    const auto deletions = stubs_.waitFor(2);
    EXPECT_EQ(deletions, (std::vector<Invocation>{kDeletion, kDeletion}));  // no terminal
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(SmbShareTest, CredentialStartFailureStillRecordsAndOpensTheExplorer) {
    stubs_.remove("x-terminal-emulator");
    stubs_.remove("xterm");
    MessageBoxCatcher catcher;
    RunSmbAction(&dev1_);
    EXPECT_EQ(catcher.texts(), std::vector<QString>{"Storing of SMB credentials failed!"});
    EXPECT_EQ(clientRecords(2), (std::vector<Invocation>{kListing, kExplorer}));
    EXPECT_EQ(smbShareHosts, std::vector<std::string>{"dev1"});
}

TEST_F(SmbShareTest, ExplorerStartFailureIsReported) {
    stubs_.remove("xdg-open");
    MessageBoxCatcher catcher;
    RunSmbAction(&dev1_);
    EXPECT_EQ(catcher.texts(), std::vector<QString>{"SMB-Connection failed!"});
}

TEST_F(SmbShareTest, DeletionFailuresAreReportedPerHost) {
    smbShareHosts = {"dev1", "dev2"};
    stubs_.remove("gio");
    MessageBoxCatcher catcher;
    DeleteSmbCredentials();
    EXPECT_EQ(catcher.texts(), (std::vector<QString>{"Deleting of SMB credentials failed!",
                                                     "Deleting of SMB credentials failed!"}));
}

class SmbInvalidIdentTest : public SmbShareTest, public testing::WithParamInterface<InvalidIdent> {};

TEST_P(SmbInvalidIdentTest, RejectedWithNoticeAndNothingElse) {
    const DeviceRecord record = RecordWithRawIdent(GetParam().ident);
    MessageBoxCatcher catcher;
    RunSmbAction(&record);
    EXPECT_EQ(catcher.texts(), std::vector<QString>{kInvalidHostNotice});
    EXPECT_TRUE(settledRecords().empty());  // not even the connection test
    EXPECT_TRUE(smbShareHosts.empty());
}

INSTANTIATE_TEST_SUITE_P(Idents, SmbInvalidIdentTest, testing::ValuesIn(kInvalidIdents),
                         InvalidIdentName);

TEST_F(SmbShareTest, NoSelectionDoesNothing) {
    MessageBoxCatcher catcher;
    RunSmbAction(nullptr);
    EXPECT_TRUE(settledRecords().empty());
    EXPECT_TRUE(catcher.messages().empty());
}

}  // namespace

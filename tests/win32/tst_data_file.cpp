// The program's own files in the user's application data (Wine's, here): the contract
// (contract/data_file_contract.h) on names of this process's own, removed afterwards.

#include "platform/data_file.h"
#include "platform/error_codes.h"

#include "platform/contract/data_file_contract.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = "contract-" + std::to_string(GetCurrentProcessId()) + "-";

struct AppDataFiles {
    static const int kTooLarge;
    // Process ids are multiples of four: this one never runs.
    static long long GonePid() { return 3; }
    void SetUp() {}
    // Every file of this process's names goes, set-aside ones too; and the scratch folder.
    void TearDown() {
        std::error_code ignored;
        const fs::path folder = fs::path(platform::DataFilePath("x")).parent_path();
        for (const auto& entry : fs::directory_iterator(folder, ignored))
            if (entry.path().filename().string().rfind(kPrefix, 0) == 0) fs::remove(entry.path(), ignored);
        if (!scratch.empty()) fs::remove_all(scratch, ignored);
    }
    std::string Name(const std::string& base) { return kPrefix + base; }
    std::string ScratchFolder() {
        scratch = (fs::temp_directory_path() / ("tarnlight-" + kPrefix + "scratch")).string();
        fs::create_directories(scratch);
        return scratch;
    }

    std::string scratch;
};
const int AppDataFiles::kTooLarge = ERROR_FILE_TOO_LARGE;

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, DataFileContract, AppDataFiles);

namespace {

// The files are in "Tarnlight" under the roaming application data, and a name with a
// Windows separator or a drive is refused like one with a slash.
TEST(DataFileWin32, FilesAreInTheRoamingApplicationData) {
    char appData[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableA("APPDATA", appData, MAX_PATH), 0u);
    EXPECT_EQ(platform::DataFilePath("known-boards"), std::string(appData) + "\\Tarnlight\\known-boards");
    for (const std::string name : {"sub\\file", "c:file"})
        EXPECT_EQ(platform::ReplaceDataFile(name, "x").error(), platform::errors::kInvalidArgument) << name;
}

}  // namespace

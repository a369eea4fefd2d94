#pragma once
// The contract of the program's own files (platform/data_file.h), one typed suite for every
// backend. A backend's test instantiates it with a Backend type that keeps the files away
// from the real user's (SetUp/TearDown), gives the names of this test's own data files, a
// scratch folder for files the user chose, the code of a file too large to read, and the id
// of a process that is not running:
//   struct Backend {
//       void SetUp(); void TearDown();
//       std::string Name(const std::string& base);
//       std::string ScratchFolder();
//       static const int kTooLarge;
//       static long long GonePid();
//   };
// See also tests/platform/posix/tst_data_file.cpp and tests/win32/tst_data_file.cpp.

#include "platform/data_file.h"
#include "platform/error_codes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace data_file_contract {

inline std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

inline std::set<std::string> FolderNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Bytes a text-mode write or a C string would change: line ends of both kinds, a zero byte,
// and bytes above ASCII.
inline const char kOddBytes[] = "one\r\ntwo\nthree\0four\x1A\xFF\xC3\xA9\n";
inline const std::string kOddText(kOddBytes, sizeof kOddBytes - 1);

}  // namespace data_file_contract

template <class Backend>
class DataFileContract : public testing::Test {
protected:
    void SetUp() override { backend_.SetUp(); }
    void TearDown() override { backend_.TearDown(); }
    std::string Name(const std::string& base) { return backend_.Name(base); }

    Backend backend_;
};

TYPED_TEST_SUITE_P(DataFileContract);

// A missing file is kNotFound (before the folder exists, too), and nothing is made by asking.
TYPED_TEST_P(DataFileContract, MissingFileIsNotFound) {
    using namespace platform;
    const std::string name = this->Name("missing");
    EXPECT_EQ(ReadDataFile(name, 1024).error(), errors::kNotFound);
    EXPECT_EQ(SetDataFileAside(name).error(), errors::kNotFound);
    EXPECT_EQ(ReadDataFile(name, 1024).error(), errors::kNotFound);
}

// Each replacement leaves exactly its own bytes (a shorter text after a longer one, no line
// end changed), at the path DataFilePath names, and no temporary beside it.
TYPED_TEST_P(DataFileContract, ReplacementsLeaveExactlyTheLastText) {
    using namespace platform;
    using namespace data_file_contract;
    const std::string name = this->Name("boards");
    for (const std::string& text : {std::string(10000, 'x'), kOddText, std::string()}) {
        ASSERT_TRUE(ReplaceDataFile(name, text).ok());
        EXPECT_EQ(ReadDataFile(name, 20000).value(), text);
        EXPECT_EQ(FileText(DataFilePath(name)), text);
    }
    const std::filesystem::path folder = std::filesystem::path(DataFilePath(name)).parent_path();
    std::set<std::string> ours;
    for (const std::string& n : FolderNames(folder))
        if (n.rfind(name, 0) == 0) ours.insert(n);
    EXPECT_EQ(ours, std::set<std::string>{name});
}

// What a killed writer left beside the file (a temporary of its naming) goes with the next
// replacement; another file beside it stays.
TYPED_TEST_P(DataFileContract, NextReplacementClearsAKilledWritersTemporary) {
    using namespace platform;
    const std::string name = this->Name("boards");
    ASSERT_TRUE(ReplaceDataFile(name, "old").ok());
    const std::filesystem::path folder = std::filesystem::path(DataFilePath(name)).parent_path();
    const std::string left = name + ".tmp-" + std::to_string(TypeParam::GonePid()) + "-abcdefgh";
    const std::string other = name + ".notes";
    for (const std::string& file : {left, other})
        std::ofstream((folder / file).string(), std::ios::binary) << "partial";

    ASSERT_TRUE(ReplaceDataFile(name, "new").ok());
    std::set<std::string> ours;
    for (const std::string& n : data_file_contract::FolderNames(folder))
        if (n.rfind(name, 0) == 0) ours.insert(n);
    EXPECT_EQ(ours, (std::set<std::string>{name, other}));
}

// A file is read up to the size asked for, and refused past it.
TYPED_TEST_P(DataFileContract, FileLargerThanAskedIsRefused) {
    using namespace platform;
    const std::string name = this->Name("large");
    const std::string text(4097, 'b');
    ASSERT_TRUE(ReplaceDataFile(name, text).ok());
    EXPECT_EQ(ReadDataFile(name, text.size()).value(), text);
    EXPECT_EQ(ReadDataFile(name, text.size() - 1).error(), TypeParam::kTooLarge);
}

// A damaged file set aside keeps its text under a name of its own each time, and its place is
// free for a new file.
TYPED_TEST_P(DataFileContract, SetAsideKeepsEachText) {
    using namespace platform;
    using data_file_contract::FileText;
    const std::string name = this->Name("damaged");
    std::set<std::string> asides;
    for (const std::string& text : {std::string("first damage"), data_file_contract::kOddText}) {
        ASSERT_TRUE(ReplaceDataFile(name, text).ok());
        Result<std::string> aside = SetDataFileAside(name);
        ASSERT_TRUE(aside.ok()) << aside.error();
        EXPECT_NE(aside.value().find(name + ".damaged-"), std::string::npos) << aside.value();
        EXPECT_EQ(FileText(aside.value()), text);
        EXPECT_EQ(ReadDataFile(name, 1024).error(), errors::kNotFound);
        asides.insert(aside.value());
    }
    EXPECT_EQ(asides.size(), 2u);
    for (const std::string& aside : asides) EXPECT_FALSE(FileText(aside).empty());
    ASSERT_TRUE(ReplaceDataFile(name, "new").ok());
    EXPECT_EQ(ReadDataFile(name, 1024).value(), "new");
}

// Names that would leave the folder or hide among its own files are refused.
TYPED_TEST_P(DataFileContract, NamesOutsideTheFolderAreRefused) {
    using namespace platform;
    for (const std::string name : {"", ".hidden", "../escape", "sub/file"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReplaceDataFile(name, "x").error(), errors::kInvalidArgument);
        EXPECT_EQ(ReadDataFile(name, 1024).error(), errors::kInvalidArgument);
        EXPECT_EQ(SetDataFileAside(name).error(), errors::kInvalidArgument);
    }
}

// A file at any path is replaced the same way, in its own folder, and read whole; a folder
// that is not there is an error and nothing is made.
TYPED_TEST_P(DataFileContract, FileAtAChosenPathIsReplacedWhole) {
    using namespace platform;
    using namespace data_file_contract;
    const std::string folder = this->backend_.ScratchFolder();
    const std::string path = (std::filesystem::path(folder) / "boards.csv").string();
    EXPECT_EQ(ReadFileAt(path, 1024).error(), errors::kNotFound);
    ASSERT_TRUE(ReplaceFileAt(path, std::string(5000, 'y')).ok());
    ASSERT_TRUE(ReplaceFileAt(path, kOddText).ok());
    EXPECT_EQ(FileText(path), kOddText);
    EXPECT_EQ(ReadFileAt(path, kOddText.size()).value(), kOddText);
    EXPECT_EQ(ReadFileAt(path, kOddText.size() - 1).error(), TypeParam::kTooLarge);
    EXPECT_EQ(FolderNames(folder), std::set<std::string>{"boards.csv"});

    const std::string missing = (std::filesystem::path(folder) / "missing" / "boards.csv").string();
    EXPECT_FALSE(ReplaceFileAt(missing, "x").ok());
    EXPECT_EQ(ReadFileAt(missing, 1024).error(), errors::kNotFound);
    EXPECT_EQ(FolderNames(folder), std::set<std::string>{"boards.csv"});
}

REGISTER_TYPED_TEST_SUITE_P(DataFileContract, MissingFileIsNotFound, ReplacementsLeaveExactlyTheLastText,
                            NextReplacementClearsAKilledWritersTemporary, FileLargerThanAskedIsRefused, SetAsideKeepsEachText,
                            NamesOutsideTheFolderAreRefused, FileAtAChosenPathIsReplacedWhole);

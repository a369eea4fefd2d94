// What the program asks the system about itself: its version block, the holder of a port,
// and the words for an error code.

#include "platform/datagram_receiver.h"
#include "platform/error_codes.h"
#include "platform/port_holder.h"
#include "platform/version_info.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

namespace {

// The trailing backslash stays, so a file name can be appended directly. For a path without any
// backslash, npos + 1 wraps to 0 and the result is empty.
std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

TEST(VersionInfo, ReadsTheFixedPartOfARealResource) {
    const std::string self = platform::ModuleFileName();
    ASSERT_NE(self.find("tst_win32_backend.exe"), std::string::npos) << self;
    const auto info = platform::ReadFixedFileInfo(self);
    ASSERT_TRUE(info.ok()) << info.error();
    EXPECT_EQ(info->signature, 0xFEEF04BDu);
    // Each 32-bit half packs two 16-bit numbers, the high word first: 0x00010004 is 1.4 and
    // 0x00020003 is 2.3, so the file version reads 1.4.2.3. These values must match the version
    // resource linked into the test program.
    EXPECT_EQ(info->fileVersionMS, 0x00010004u);
    EXPECT_EQ(info->fileVersionLS, 0x00020003u);
    EXPECT_EQ(info->productVersionLS, 0u);
}

TEST(VersionInfo, FilesWithoutABlockAreNotFound) {
    const std::string folder = Folder(platform::ModuleFileName());
    const std::string text = folder + "not-a-program.txt";
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before it is read below.
    std::ofstream(text) << "MZ but nothing more\r\n";
    for (const std::string& path : {folder + "telnet.exe", text, folder + "missing.exe"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(platform::ReadFixedFileInfo(path).error(), platform::errors::kNotFound);
    }
    DeleteFileA(text.c_str());
}

TEST(PortHolder, NamesThisProgramForItsOwnPortAndNobodyForAFreeOne) {
    platform::DatagramReceiver receiver;
    std::uint16_t port = 0;
    // Takes the first port from 47000 to 47099 that opens, so one already in use on the machine
    // does not fail the test; port stays 0 only if none opens.
    for (std::uint16_t candidate = 47000; candidate < 47100 && port == 0; ++candidate)
        if (receiver.Open(candidate).ok()) port = candidate;
    ASSERT_NE(port, 0);
    const platform::PortHolder holder = platform::FindUdpPortHolder(port);
    // Wine's UDP table reports no owner (process id 0): there nobody can be named.
    if (holder.pid != 0 || !holder.name.empty()) {
        EXPECT_EQ(holder.pid, static_cast<int>(GetCurrentProcessId()));
        EXPECT_EQ(holder.name, "tst_win32_backend.exe");
    }
    receiver.Close();
    // The same port is asked about again, so the empty name comes from closing the receiver and
    // not from a different number.
    EXPECT_EQ(platform::FindUdpPortHolder(port).name, "");
}

TEST(ErrorCodes, DescribeGivesOneLineOfTheSystemsWords) {
    for (const int code : {platform::errors::kNotFound, platform::errors::kAddressInUse}) {
        const std::string words = platform::errors::Describe(code);
        EXPECT_FALSE(words.empty());
        EXPECT_EQ(words.find_first_of("\r\n"), std::string::npos) << words;
    }
}

}  // namespace

// The version text of the title: read from the built program's version block, empty for a
// file without one.

#include "ui/read_version_text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(ReadVersionText, BuiltProgramCarriesItsFileVersion) {
    EXPECT_EQ(ui::ReadVersionText(TARNLIGHT_BINARY_DIR "/tarnlight"), "1.4");
}

TEST(ReadVersionText, FilesWithoutBlockGiveEmptyText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string text = dir.filePath("notes.txt").toStdString();
    std::ofstream(text) << "Tarnlight 1.4.0.0\n";
    // This test program is an ELF executable, but no version block is linked into it.
    for (const std::string& path : {text, dir.filePath("missing").toStdString(),
                                    std::string(TARNLIGHT_BINARY_DIR "/tst_read_version_text")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ui::ReadVersionText(path), "");
    }
}

TEST(FormatVersionText, TakesTheTwoHalvesAsUnsignedNumbers) {
    const struct {
        std::uint32_t fileVersionMS;
        const char* text;
    } cases[] = {
        {0x00010004, "1.4"},
        {0x0002000A, "2.10"},     // decimal, not hexadecimal
        {0xFFFF8000, "65535.32768"},  // no sign from the top bits
        {0x00000000, "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ui::FormatVersionText(c.fileVersionMS), c.text);
    }
}

}  // namespace

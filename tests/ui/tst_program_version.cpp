// The version text of the title: the running program's first two version numbers (on Linux
// the project's, on Windows those of the version block linked into this test, test_version.rc),
// and how the two numbers of a version block are written.

#include "ui/program_version.h"
#include "ui/version_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramVersionText, IsTheFirstTwoNumbersOfTheVersion) {
    EXPECT_EQ(ui::ProgramVersionText(), "1.4");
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

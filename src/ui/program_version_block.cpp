// The version block that tarnlight.rc compiles into the executable, read back from the
// running executable's file.

#include "ui/program_version.h"

#include "platform/version_info.h"
#include "ui/version_text.h"

namespace ui {

std::string ProgramVersionText() {
    const platform::Result<platform::FixedFileInfo> info =
        platform::ReadFixedFileInfo(platform::ModuleFileName());
    if (!info) return {};
    return FormatVersionText(info->fileVersionMS);
}

}  // namespace ui

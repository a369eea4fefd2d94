#pragma once
// The in-memory DIALOGEX template that the dialog manager builds a window from, made from the
// same template data as every other platform. Control rows keep their order (the tab order).

#include "platform/dialog_template.h"

#include <cstdint>
#include <vector>

namespace platform::win32 {

// The window class names the template gives each kind of control.
const wchar_t* ControlClassName(ControlKind kind);

// DWORD-aligned template bytes. The window starts hidden whatever the template says: the
// caller shows it once its initialisation is done.
std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialog);

}  // namespace platform::win32

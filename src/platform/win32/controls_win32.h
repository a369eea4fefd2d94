#pragma once
// The layer's controls over the dialog manager's child windows. Each wraps the window that
// the template row made; the window belongs to the dialog.

#include "platform/dialog_template.h"
#include "platform/window.h"
#include "platform/window_styles.h"

#include <windows.h>

#include <memory>
#include <optional>

namespace platform::win32 {

// What a list box sends its dialog for Ctrl+C: a notification code of our own, beside the
// list box's LBN_* codes.
inline constexpr WORD kCopyKeyCode = 0x7C01;

std::unique_ptr<Window> MakeControl(const ControlTemplate& row, HWND window);

// The layer's notification for a WM_COMMAND code sent by a control of the kind; none for
// the codes the layer does not pass on (edit changes, focus changes).
std::optional<Notification> NotificationOf(ControlKind kind, WORD code);

}  // namespace platform::win32

#include "platform/control_label.h"

#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// How far, in dialog units, a label may sit from its field.
constexpr int kMaxGap = 10;
constexpr int kMaxIndent = 4;

bool IsField(ControlKind kind) {
    return kind == ControlKind::ListBox || kind == ControlKind::IpAddress || kind == ControlKind::Edit;
}

// The gap between label and field when the label names it, or nothing.
std::optional<int> LabelGap(const ControlTemplate& label, const ControlTemplate& field) {
    if (label.kind != ControlKind::StaticText || label.text.empty()) return std::nullopt;
    // On the left: the field's middle is level with the label, just right of its end.
    const int middle = field.y + field.cy / 2;
    const int toRight = field.x - (label.x + label.cx);
    if (middle >= label.y && middle <= label.y + label.cy && toRight >= 0 && toRight <= kMaxGap)
        return toRight;
    // Above: the field starts just under the label, at about the same indent.
    const int below = field.y - (label.y + label.cy);
    if (below >= 0 && below <= kMaxGap && std::abs(field.x - label.x) <= kMaxIndent) return below;
    return std::nullopt;
}

bool Encloses(const ControlTemplate& box, const ControlTemplate& c) {
    return c.x >= box.x && c.y >= box.y && c.x + c.cx <= box.x + box.cx && c.y + c.cy <= box.y + box.cy;
}

}  // namespace

std::optional<std::size_t> LabelRowOf(const DialogTemplate& dialog, std::size_t row) {
    if (row >= dialog.controls.size() || !IsField(dialog.controls[row].kind)) return std::nullopt;
    const ControlTemplate& field = dialog.controls[row];
    std::optional<std::size_t> best;
    int bestGap = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const std::optional<int> gap = LabelGap(dialog.controls[i], field);
        if (gap && *gap < bestGap) {
            best = i;
            bestGap = *gap;
        }
    }
    if (best) return best;
    // The innermost frame: the group box of smallest area around the field.
    long bestArea = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const ControlTemplate& box = dialog.controls[i];
        if (box.kind != ControlKind::GroupBox || box.text.empty() || !Encloses(box, field)) continue;
        const long area = static_cast<long>(box.cx) * box.cy;
        if (area < bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

std::string NameOfLabel(const std::string& text) {
    std::string name = text;
    while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
    return name;
}

}  // namespace platform

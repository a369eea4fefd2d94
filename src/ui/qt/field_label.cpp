#include "ui/qt/field_label.h"

#include <cstdlib>
#include <limits>

namespace ui {

namespace {

// How far, in dialog units, a label may sit from its field.
constexpr int kMaxGap = 10;
constexpr int kMaxIndent = 4;

bool IsField(ControlKind kind) {
    return kind == ControlKind::List || kind == ControlKind::AddressField || kind == ControlKind::TextField;
}

// The gap between label and field when the label names it, or nothing.
std::optional<int> LabelGap(const ControlLayout& label, const DialogRect& field) {
    if (label.kind != ControlKind::Label || label.text.empty()) return std::nullopt;
    const DialogRect& l = label.rect;
    // On the left: the field's middle is level with the label, just right of its end.
    const int middle = field.y + field.height / 2;
    const int toRight = field.x - (l.x + l.width);
    if (middle >= l.y && middle <= l.y + l.height && toRight >= 0 && toRight <= kMaxGap) return toRight;
    // Above: the field starts just under the label, at about the same indent.
    const int below = field.y - (l.y + l.height);
    if (below >= 0 && below <= kMaxGap && std::abs(field.x - l.x) <= kMaxIndent) return below;
    return std::nullopt;
}

bool Encloses(const DialogRect& box, const DialogRect& c) {
    return c.x >= box.x && c.y >= box.y && c.x + c.width <= box.x + box.width &&
           c.y + c.height <= box.y + box.height;
}

}  // namespace

std::optional<std::size_t> LabelOf(const WindowLayout& layout, std::size_t field) {
    const std::vector<ControlLayout>& controls = layout.controls;
    if (field >= controls.size() || !IsField(controls[field].kind)) return std::nullopt;
    const DialogRect& rect = controls[field].rect;
    std::optional<std::size_t> best;
    int bestGap = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::optional<int> gap = LabelGap(controls[i], rect);
        if (gap && *gap < bestGap) {
            best = i;
            bestGap = *gap;
        }
    }
    if (best) return best;
    // The innermost frame: the group box of smallest area around the field.
    long bestArea = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlLayout& box = controls[i];
        if (box.kind != ControlKind::GroupBox || box.text.empty() || !Encloses(box.rect, rect)) continue;
        const long area = static_cast<long>(box.rect.width) * box.rect.height;
        if (area < bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

std::string NameOfLabel(const std::string& text) {
    // The mnemonic's marker is not read out; a doubled one stands for itself.
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        name += text[i];
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
    return name;
}

}  // namespace ui

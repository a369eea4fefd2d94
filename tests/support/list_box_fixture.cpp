/*
 * Builds the dialog with the one list box that tests drive; reading and clicking it are left to
 * each backend. The constructor registers a template, creates the window from it and looks up the
 * control, and from then on the window appends the list's notifications to the fixture's own
 * vector.
 */
#include "support/list_box_fixture.h"

#include "platform/resources.h"

namespace {

constexpr int kTemplateId = 9100;

// Sized so that a few hundred pixels of rows show: the tests click below the last entry.
platform::DialogTemplate ListDialog(platform::ControlStyle style) {
    platform::DialogTemplate dialog;
    dialog.cx = 130;
    dialog.cy = 220;
    dialog.style = platform::DialogStyle::Popup | platform::DialogStyle::Visible |
                   platform::DialogStyle::Caption;
    dialog.caption = "List box";
    dialog.controls = {{platform::ControlKind::ListBox, ListBoxFixture::kListId, "", 7, 7, 110, 200, style}};
    return dialog;
}

}  // namespace

class ListBoxFixture::Window : public platform::Dialog {
public:
    explicit Window(std::vector<platform::Notification>& notifications)
        : Dialog(kTemplateId), notifications_(notifications) {}

protected:
    void OnCommand(int id, platform::Notification code) override {
        if (id == kListId) notifications_.push_back(code);
    }

private:
    // Refers to the fixture's public vector, which is declared before window_ and so outlives it.
    std::vector<platform::Notification>& notifications_;
};

ListBoxFixture::ListBoxFixture(platform::ControlStyle style) {
    platform::RegisterDialog(kTemplateId, ListDialog(style));
    window_ = std::make_unique<Window>(notifications);
    // box keeps its null initialiser when creation fails or the control is not a ListBox.
    if (window_->Create().ok()) box = dynamic_cast<platform::ListBox*>(window_->ControlById(kListId));
}

ListBoxFixture::~ListBoxFixture() = default;

const platform::Dialog& ListBoxFixture::dialog() const { return *window_; }

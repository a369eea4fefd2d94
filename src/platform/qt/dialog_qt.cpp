#include "platform/dialog.h"

#include "platform/error_codes.h"
#include "platform/qt/dialog_frame_qt.h"
#include "platform/qt/qt_control.h"
#include "platform/resources.h"
#include "platform/window_styles.h"

#include <QEventLoop>
#include <QIcon>
#include <QPixmap>

#include <map>

namespace platform {

namespace {
// The windows of created dialogs, for DialogWidget (the dialog's interface has no Qt in it).
std::map<const Dialog*, QWidget*>& Frames() {
    static std::map<const Dialog*, QWidget*> frames;
    return frames;
}
}  // namespace

struct Dialog::Impl {
    int templateId;
    std::unique_ptr<qt::DialogFrame> frame;
    QEventLoop* loop = nullptr;  // set while RunModal runs
    bool ended = false;
    int result = 0;
};

Dialog::Dialog(int templateId) : impl_(std::make_unique<Impl>()) { impl_->templateId = templateId; }

Dialog::~Dialog() { Frames().erase(this); }

Status Dialog::Create() {
    if (impl_->frame) return {};
    const std::optional<DialogResources> found = FindDialogResources(impl_->templateId);
    if (!found) return Error{errors::kNotFound};

    // Commands that arrive after End, before the loop has returned, are dropped.
    auto command = [this](int id, Notification code) {
        if (!impl_->ended) OnCommand(id, code);
    };
    auto close = [this] {
        if (!impl_->ended) OnClose();
    };
    auto contextMenu = [this](int id, QPoint at) {
        return !impl_->ended && OnContextMenu(id, ScreenPoint{at.x(), at.y()});
    };
    impl_->frame =
        std::make_unique<qt::DialogFrame>(*found->dialog, found->menu, command, close, contextMenu);
    Frames()[this] = impl_->frame.get();
    impl_->ended = false;
    impl_->result = 0;
    const bool focusFirst = OnInit();
    if (impl_->ended) return {};  // ended during initialisation: never shown
    impl_->frame->show();
    if (focusFirst) impl_->frame->focusFirstTabStop();
    impl_->frame->activateWindow();
    return {};
}

Result<int> Dialog::RunModal() {
    if (impl_->frame && impl_->ended) {  // a new run builds a new window
        Frames().erase(this);
        impl_->frame.reset();
    }
    if (const Status created = Create(); !created.ok()) return Error{created.error()};
    if (!impl_->ended) {
        QEventLoop loop;
        impl_->loop = &loop;
        loop.exec();
        impl_->loop = nullptr;
    }
    impl_->frame->hide();
    return impl_->result;
}

void Dialog::End(int result) {
    impl_->ended = true;
    impl_->result = result;
    // Hidden now: a nested loop (a message box, a user-name dialog) may keep RunModal from
    // returning for a while, and the window must not stay on screen, dead, meanwhile.
    if (impl_->frame) impl_->frame->hide();
    if (impl_->loop) impl_->loop->exit(result);  // returns once the current event has been handled
}

bool Dialog::IsEnded() const { return impl_->ended; }

void Dialog::Close() {
    if (!impl_->ended) OnClose();
}
int Dialog::EndResult() const { return impl_->result; }

Window* Dialog::ControlById(int id) const { return impl_->frame ? impl_->frame->control(id) : nullptr; }

void Dialog::SetText(const std::string& text) {
    if (impl_->frame) impl_->frame->setWindowTitle(QString::fromLocal8Bit(text));
}

std::string Dialog::Text() const {
    return impl_->frame ? impl_->frame->windowTitle().toLocal8Bit().toStdString() : std::string();
}

void Dialog::SetIcon(int iconId, bool /*big*/) {
    // One QIcon holds every size; the window system picks the big or small one from it.
    const IconGroup* group = FindIcon(iconId);
    if (!group || !impl_->frame) return;
    QIcon icon;
    for (const IconImage& image : group->images)
        if (image.xpm) icon.addPixmap(QPixmap(image.xpm));
    impl_->frame->setWindowIcon(icon);
}

bool Dialog::ShowPopupMenu(int menuId, ScreenPoint at) {
    const MenuTemplate* menu = FindMenu(menuId);
    if (!menu || menu->popups.empty() || !impl_->frame) return false;
    impl_->frame->popupMenu(menu->popups.front(), QPoint(at.x, at.y));
    return true;
}

namespace qt {

QWidget* WidgetOf(const Window* control) {
    const auto* qtControl = dynamic_cast<const QtControl*>(control);
    return qtControl ? qtControl->widget() : nullptr;
}

QWidget* DialogWidget(const Dialog& dialog) {
    auto it = Frames().find(&dialog);
    return it == Frames().end() ? nullptr : it->second;
}

}  // namespace qt

}  // namespace platform

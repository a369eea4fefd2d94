// The list box control of the Qt backend: a QListView over a model of our own (see
// list_box_model_qt.h), single selection, selection changed by the user's hand only.

#include "platform/qt/list_box_model_qt.h"
#include "platform/qt/qt_control.h"
#include "platform/window_styles.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>

#include <functional>

namespace platform::qt {

namespace {

// A click on empty space or with Ctrl held never clears the selection: the user moves it from
// entry to entry but cannot take it away, as in a classic single-selection list box.
class ListBoxView : public QListView {
public:
    using QListView::QListView;

    // Runs for the Copy key instead of the view's own copy of the entry's text; unset, the
    // key is the view's.
    std::function<void()> onCopyKey;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (onCopyKey && event->matches(QKeySequence::Copy)) {
            onCopyKey();
            event->accept();
            return;
        }
        QListView::keyPressEvent(event);
    }

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        if (!index.isValid()) return QItemSelectionModel::NoUpdate;
        if (event && event->type() == QEvent::MouseMove && selectionModel()->isSelected(index))
            return QItemSelectionModel::NoUpdate;
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
};

class QtListBox : public ListBox, public QtControl {
public:
    QtListBox(const ControlTemplate& row, QWidget* parent, NotifyFn notify)
        : id_(row.id), text_(row.text), notify_(std::move(notify)) {
        view_ = new ListBoxView(parent);
        model_ = new ListBoxModel(row.style.Has(ListStyle::Sorted), view_);
        view_->setModel(model_);
        view_->setSelectionMode(QAbstractItemView::SingleSelection);
        view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view_->setUniformItemSizes(true);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(row.style.Has(Style::VerticalScroll) ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
        if (!row.style.Has(Style::Border)) view_->setFrameShape(QFrame::NoFrame);
        view_->setObjectName(QStringLiteral("listbox_%1").arg(row.id));
        const bool notifies = row.style.Has(ListStyle::Notify);
        // Focus, enabling and visibility follow the template row in the dialog framework.
        selectionConnection_ = QObject::connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged,
                                                view_, [this, notifies] { SelectionChanged(notifies); });
        if (notifies && notify_) {
            // A double click on an entry (not on empty space: the view only reports entries).
            doubleClickConnection_ = QObject::connect(view_, &QAbstractItemView::doubleClicked, view_,
                                                      [this] { notify_(Notification::DoubleClicked); });
            view_->onCopyKey = [this] { notify_(Notification::CopyKey); };
        }
    }

    // The view belongs to the dialog's widget tree and may outlive this object.
    ~QtListBox() override {
        QObject::disconnect(selectionConnection_);
        QObject::disconnect(doubleClickConnection_);
        view_->onCopyKey = nullptr;
    }

    QWidget* widget() const override { return view_; }

    int Id() const override { return id_; }
    void SetText(const std::string& text) override { text_ = text; }
    std::string Text() const override { return text_; }
    void Enable(bool enable) override { view_->setEnabled(enable); }
    bool IsEnabled() const override { return view_->isEnabled(); }
    bool IsVisible() const override { return view_->isVisible(); }

    int Count() const override { return model_->count(); }
    std::uintptr_t ItemValue(int index) const override { return model_->value(index); }
    int AddText(const std::string& text) override {
        return model_->insert(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
    }
    bool SetItemValue(int index, std::uintptr_t value) override { return model_->setValue(index, value); }
    int Selection() const override {
        const QModelIndexList rows = view_->selectionModel()->selectedRows();
        if (rows.isEmpty()) return kNoSelection;
        const int index = model_->entryOfRow(rows.first().row());
        return index < 0 ? kNoSelection : index;
    }
    void Clear() override {
        resetting_ = true;
        model_->clear();
        view_->selectionModel()->clear();
        resetting_ = false;
        selected_ = 0;
    }

private:
    // The selection model also reports rows moving under the selection; only a change of the
    // selected entry is the user's doing.
    void SelectionChanged(bool notifies) {
        if (resetting_) return;
        const QModelIndexList rows = view_->selectionModel()->selectedRows();
        const std::uint64_t now = rows.isEmpty() ? 0 : model_->identityOfRow(rows.first().row());
        if (now == selected_) return;
        selected_ = now;
        if (notifies && notify_) notify_(Notification::SelectionChanged);
    }

    int id_;
    std::string text_;
    NotifyFn notify_;
    ListBoxView* view_ = nullptr;  // owned by the parent widget
    ListBoxModel* model_ = nullptr;
    bool resetting_ = false;
    std::uint64_t selected_ = 0;  // identity of the selected entry
    QMetaObject::Connection selectionConnection_;
    QMetaObject::Connection doubleClickConnection_;
};

}  // namespace

std::unique_ptr<ListBox> CreateListBox(const ControlTemplate& row, QWidget* parent, NotifyFn notify) {
    return std::make_unique<QtListBox>(row, parent, std::move(notify));
}

}  // namespace platform::qt

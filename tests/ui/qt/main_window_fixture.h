#pragma once
// The main window's Qt view shown and active on the offscreen platform, reporting to recording
// events, with the ways a test reads its list and drives it as a user.

#include "recording_view_events.h"
#include "ui/qt/board_list_model_qt.h"
#include "ui/qt/board_list_qt.h"
#include "ui/qt/filter_field_qt.h"
#include "ui/qt/main_window_qt.h"
#include "ui/window_parts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class MainWindowTest : public testing::Test {
protected:
    using ControlPart = ui::ControlPart;

    void SetUp() override {
        window.show();
        window.boardList()->setFocus();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget* part(ControlPart p) const { return window.control(p); }
    QAbstractItemView* list() const { return window.boardList(); }
    void add(std::uint64_t serial, const std::string& text) {
        ui::BoardRow row;
        row.board = {serial};
        row.hostName = text;
        window.ShowBoards({row});
    }
    // The row's texts in a column, top to bottom.
    QStringList shownTexts(int column) const {
        QStringList out;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            out << list()->model()->index(row, column).data().toString();
        return out;
    }
    bool caughtUp() const {
        return QTest::qWaitFor([&] { return !window.boardList()->boards()->publishing(); }, 5000);
    }
    QStringList shownTexts() const { return shownTexts(0); }
    std::vector<std::uint64_t> shownBoards() const {
        std::vector<std::uint64_t> out;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            out.push_back(list()->model()->index(row, 0).data(Qt::UserRole).value<discovery::BoardId>().serial);
        return out;
    }
    QPoint rowCentre(int row) const {
        const QModelIndex index = list()->model()->index(row, 0);
        list()->scrollTo(index);
        return list()->visualRect(index).center();
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, rowCentre(row));
    }
    // The part that holds the keyboard focus (a field inside one counts).
    ControlPart focusedPart() const {
        QWidget* focus = QApplication::focusWidget();
        for (int p = static_cast<int>(ControlPart::Filter); p <= static_cast<int>(ControlPart::Status); ++p) {
            QWidget* w = part(static_cast<ControlPart>(p));
            if (w && focus && (w == focus || w->isAncestorOf(focus))) return static_cast<ControlPart>(p);
        }
        return ControlPart::None;
    }

    RecordingViewEvents events;
    ui::qt::MainWindowQt window{events};
};

// The main view's events, all ignored: for driving a view with no presenter behind it.

#pragma once

#include "ui/main_view.h"

#include <cstddef>
#include <string>

// Each handler overrides one of the interface's and does nothing, so a view can report events
// freely and no reaction changes it in return. There are no fields, so nothing carries over from
// one event to the next.
class QuietMainViewEvents final : public ui::MainViewEvents {
public:
    void BoardChosen(discovery::BoardId) override {}
    void NothingChosen() override {}
    void BoardActivated() override {}
    void ActionAsked(ui::Action) override {}
    void UserActionAsked(std::size_t) override {}
    void ClearAsked() override {}
    void CopyAsked(ui::CopyItem) override {}
    // The one event with a result: the view is told false every time, whatever happened before.
    bool CopyMenuAsked() override { return false; }
    void FilterChanged(const std::string&) override {}
    void RemoveSilentAsked() override {}
    void ForgetAsked() override {}
    void NotesAsked() override {}
    void SaveListAsked() override {}
    void EditUserActionsAsked() override {}
    void RememberBoardsChanged(bool) override {}
    void NotifyChanged(bool) override {}
    void BoardNotifyChanged(bool) override {}
    void UserNameAsked() override {}
    void VersionAsked() override {}
    void ExitAsked() override {}
};

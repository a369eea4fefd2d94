#pragma once
// The presenter's side of the main view, for tests: each report is noted as a line of text
// ("chosen 7", "action SSH", "copy address", "exit"), in order.

#include "ui/main_view.h"

#include <functional>
#include <string>
#include <vector>

struct RecordingViewEvents final : ui::MainViewEvents {
    std::vector<std::string> log;
    bool copyMenu = true;  // the answer to CopyMenuAsked
    // Runs inside each report, after it is noted.
    std::function<void(const std::string&)> during;

    void note(const std::string& line) {
        log.push_back(line);
        if (during) during(line);
    }
    void BoardChosen(discovery::BoardId board) override { note("chosen " + std::to_string(board.serial)); }
    void BoardActivated() override { note("activated"); }
    void ActionAsked(ui::Action action) override {
        static const char* const names[] = {"Telnet", "FTP", "SMB", "SSH", "Remote Desk", "SFTP"};
        note(std::string("action ") + names[static_cast<int>(action)]);
    }
    void ClearAsked() override { note("clear"); }
    void CopyAsked(ui::CopyItem item) override {
        static const char* const names[] = {"address", "mac", "host name", "command"};
        note(std::string("copy ") + names[static_cast<int>(item)]);
    }
    bool CopyMenuAsked() override {
        note("copy menu?");
        return copyMenu;
    }
    void UserNameAsked() override { note("user name"); }
    void VersionAsked() override { note("version"); }
    void ExitAsked() override { note("exit"); }
    void NothingChosen() override { note("nothing chosen"); }
    void UserActionAsked(std::size_t index) override { note("own action " + std::to_string(index)); }
    void FilterChanged(const std::string& text) override { note("filter " + text); }
    void RemoveSilentAsked() override { note("remove silent"); }
    void ForgetAsked() override { note("forget"); }
    void NotesAsked() override { note("notes"); }
    void SaveListAsked() override { note("save list"); }
    void EditUserActionsAsked() override { note("edit own actions"); }
    void RememberBoardsChanged(bool remember) override { note(remember ? "remember" : "do not remember"); }
    void NotifyChanged(bool notify) override { note(notify ? "notify" : "do not notify"); }
    void BoardNotifyChanged(bool notify) override { note(notify ? "notify about board" : "do not notify about board"); }
};

// A main view that records what the presenter tells it and answers its questions from a
// script: for driving the presenter with no window, no box and no clipboard of the system.

#pragma once

#include "discovery/board_id.h"
#include "ui/board_notices.h"
#include "ui/main_view.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    ui::MessageKind kind;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

class RecordingMainView final : public ui::MainView {
public:
    std::string title;
    std::map<discovery::BoardId, ui::BoardRow> rows;
    ui::BoardDetails details;
    ui::OfferedActions offered;
    std::vector<std::string> userActions;
    std::string status;
    bool remember = false;
    bool notify = false;                      // what ShowNotify was given
    std::optional<bool> boardNotify;          // what ShowBoardNotify was given
    std::vector<ui::Notification> notifications;  // every one shown, in order
    bool notificationService = true;          // what Notify answers
    std::optional<bool> siteColumn;  // what ShowSiteColumn was given
    std::optional<ui::ExportChoice> exportChoice;  // what AskExportFile gives
    ui::ListColumns columns;                        // what Columns gives
    std::optional<ui::ListColumns> restoredColumns;  // what RestoreColumns was given
    std::vector<RecordedMessage> messages;
    std::vector<std::string> questions;
    // The answers to the questions to come, in their order; once it runs out, No.
    std::deque<ui::Answer> answers;
    // Runs as each question is asked, before it is answered (where a box's loop would run).
    std::function<void(const std::string&)> onQuestion;
    std::vector<std::string> copied;  // every text put on the clipboard, in order
    bool closed = false;

    void Run() override {}
    void Close() override { closed = true; }
    void SetTitle(const std::string& text) override { title = text; }
    void ShowBoards(const std::vector<ui::BoardRow>& shown) override {
        for (const ui::BoardRow& row : shown) rows[row.board] = row;
    }
    void RemoveBoards(const std::vector<discovery::BoardId>& boards) override {
        for (const discovery::BoardId board : boards) rows.erase(board);
    }
    void ClearBoards() override { rows.clear(); }
    void FilterBoards(const std::vector<discovery::BoardId>& shown) override {
        for (auto& [board, row] : rows) row.shown = std::binary_search(shown.begin(), shown.end(), board);
    }
    void ShowDetails(const ui::BoardDetails& shown) override { details = shown; }
    void OfferActions(const ui::OfferedActions& actions) override { offered = actions; }
    void ShowUserActions(const std::vector<std::string>& labels) override { userActions = labels; }
    void ShowRememberBoards(bool on) override { remember = on; }
    void ShowNotify(bool on) override { notify = on; }
    void ShowBoardNotify(std::optional<bool> on) override { boardNotify = on; }
    bool Notify(const std::string& heading, const std::string& body) override {
        if (notificationService) notifications.push_back({heading, body});
        return notificationService;
    }
    void ShowStatus(const std::string& text) override { status = text; }
    void ShowSiteColumn(bool shown) override { siteColumn = shown; }
    std::optional<ui::ExportChoice> AskExportFile() override { return exportChoice; }
    void ShowMessage(const std::string& text, ui::MessageKind kind) override {
        messages.push_back({text, kind});
    }
    ui::Answer AskYesNo(const std::string& question) override {
        questions.push_back(question);
        if (onQuestion) onQuestion(question);
        if (answers.empty()) return ui::Answer::No;
        const ui::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void CopyToClipboard(const std::string& text) override { copied.push_back(text); }
    ui::WindowSize Size() const override { return {640, 400, false}; }
    void RestoreSize(const ui::WindowSize&) override {}
    ui::ListColumns Columns() const override { return columns; }
    void RestoreColumns(const ui::ListColumns& restored) override { restoredColumns = restored; }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const RecordedMessage& message : messages) texts.push_back(message.text);
        return texts;
    }
    const ui::BoardRow* row(const std::string& hostName) const {
        for (const auto& [board, shown] : rows)
            if (shown.hostName == hostName) return &shown;
        return nullptr;
    }
    std::vector<std::string> shownHosts() const {
        std::vector<std::string> hosts;
        for (const auto& [board, shown] : rows)
            if (shown.shown) hosts.push_back(shown.hostName);
        std::sort(hosts.begin(), hosts.end());
        return hosts;
    }
};

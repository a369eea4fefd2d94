// Runs one of the user's own actions toward a board as the window's menu does, for the
// real-server scenarios: usage run_user_action ACTIONS_FILE LABEL ADDRESS HOST MAC INFO NAME.
// The start's command goes to standard output; a refusal or a failed start to standard error,
// with status 1 (a message box would wait for a user that is not there).

#include "discovery/device_record.h"
#include "sessions/target_user.h"
#include "sessions/user_action_run.h"
#include "sessions/user_actions.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

bool ReadBoard(char** argv, discovery::DeviceRecord* board) {
    *board = {};
    in_addr address{};
    if (::inet_pton(AF_INET, argv[0], &address) != 1) return false;
    board->ipAddress = ntohl(address.s_addr);
    unsigned octets[6];
    if (std::sscanf(argv[2], "%2x:%2x:%2x:%2x:%2x:%2x", &octets[0], &octets[1], &octets[2],
                    &octets[3], &octets[4], &octets[5]) != 6)
        return false;
    for (int k = 0; k < 3; ++k)
        board->macAddress[k] = static_cast<std::uint16_t>(octets[2 * k] | (octets[2 * k + 1] << 8));
    std::strncpy(board->ident, argv[1], sizeof board->ident - 1);
    std::strncpy(board->deviceInfo, argv[3], sizeof board->deviceInfo - 1);
    std::strncpy(board->deviceName, argv[4], sizeof board->deviceName - 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    discovery::DeviceRecord board;
    if (argc != 8 || !ReadBoard(argv + 3, &board)) {
        std::cerr << "usage: run_user_action ACTIONS_FILE LABEL ADDRESS HOST MAC INFO NAME\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const sessions::UserActionList list = sessions::ParseUserActions(text.str());
    for (const auto& problem : list.problems)
        std::cerr << "line " << problem.line << ": " << problem.reason << "\n";
    for (const sessions::UserAction& action : list.actions) {
        if (action.label != argv[2]) continue;
        if (!sessions::AppliesTo(action, board)) {
            std::cerr << "not offered for this board\n";
            return 1;
        }
        sessions::Outcome read;
        const std::string user =
            sessions::UsesPlaceholder(action, "user") ? sessions::ReadTargetUser(read) : std::string();
        for (const std::string& failure : read.failures) std::cerr << failure << "\n";
        const auto expanded = sessions::ExpandUserAction(action, board, user);
        if (const auto* refusal = std::get_if<std::string>(&expanded)) {
            std::cerr << "refused: " << *refusal << "\n";
            return 1;
        }
        const platform::StartReport report =
            platform::StartProgram(std::get<platform::ProgramStart>(expanded));
        std::cout << report.command << "\n";
        if (report.started()) return 0;
        std::cerr << "not started: " << report.reason << "\n";
        return 1;
    }
    std::cerr << "no action labelled " << argv[2] << "\n";
    return 1;
}

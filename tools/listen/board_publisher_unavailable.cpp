/*
 * Fails each call with a fixed error and no publisher.
 */
#include "board_publisher.h"

std::unique_ptr<BoardPublisher> BoardPublisher::Make(const ListenOptions&, Report, std::string& error) {
    error = "publishing to a broker is not available in this build";
    return nullptr;
}

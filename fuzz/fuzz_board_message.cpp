// Any bytes as a broker's message (the topic, a newline, the payload): either refused with a
// reason, or a board whose texts stay terminated within their fields; and what is read, written
// again under its own topic, reads back the same.
#include "broker/board_message.h"
#include "same_record.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void CheckTerminated(const char (&field)[64]) {
    if (!std::memchr(field, '\0', sizeof field)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view topic = input.substr(0, newline);
    const std::string_view payload = newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);
    std::string why;
    const std::optional<broker::BoardMessage> read = broker::DecodeBoardMessage(topic, payload, why);
    if (!read) {
        if (why.empty()) std::abort();
        return 0;
    }
    CheckTerminated(read->record.ident);
    CheckTerminated(read->record.deviceName);
    CheckTerminated(read->record.deviceInfo);
    if (broker::BoardTopic(read->site, read->record) != topic) std::abort();
    const std::optional<broker::BoardMessage> again =
        broker::DecodeBoardMessage(topic, broker::EncodeBoardMessage(*read), why);
    if (!again || again->site != read->site || again->firstHeard != read->firstHeard ||
        again->lastHeard != read->lastHeard || !SameRecord(again->record, read->record))
        std::abort();
    return 0;
}

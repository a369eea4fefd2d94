#pragma once
// The filter's rule, the same in the window and in tarnlight-listen: a board passes when its
// host name, dotted address, MAC text, info text or device name contains the filter's text,
// letter case not significant (ASCII letters; other characters as they are). An empty text
// passes every board.

#include "discovery/device_record.h"

#include <string>
#include <string_view>

namespace discovery {

// What a board's filter searches: its texts as the window shows them, lower-cased.
std::string SearchText(const DeviceRecord& record);

class BoardFilter {
public:
    explicit BoardFilter(std::string_view text = {});
    bool IsEmpty() const { return needle_.empty(); }
    // Against a board's SearchText.
    bool Matches(std::string_view searchText) const;
    bool Matches(const DeviceRecord& record) const { return Matches(SearchText(record)); }

private:
    std::string needle_;  // lower-cased
};

}  // namespace discovery

#pragma once
// The filter's rule, the same in the window and in tarnlight-listen: a board passes when its
// host name, dotted address, MAC text, info text or device name contains the filter's text,
// letter case not significant (ASCII letters; other characters as they are). An empty text
// passes every board. Texts are compared as the board sent them: with the filter's text in the
// program's 8-bit encoding, and with it as UTF-8 too where that differs (Windows), since a text
// that is valid UTF-8 is shown as UTF-8 (visible_text.h). No platform is needed, so both
// programs match alike. A hidden character that the window shows as an escape ("\u202E") is
// not found by its escape.
// The window also matches a row's state words (board_texts.h), which only it has.

#include "discovery/device_record.h"

#include <string>
#include <string_view>

namespace discovery {

// What a board's filter searches: its texts, lower-cased, apart by a character that none of
// them holds, so that no match spans two of them.
std::string SearchText(const DeviceRecord& record);
// A board of another network: its site is searched too.
std::string SearchText(const DeviceRecord& record, std::string_view site);

class BoardFilter {
public:
    explicit BoardFilter(std::string_view text = {}) : BoardFilter(text, text) {}
    // The text, and the same as UTF-8.
    BoardFilter(std::string_view text, std::string_view utf8Text);
    bool IsEmpty() const { return needle_.empty(); }
    // Against a board's SearchText.
    bool Matches(std::string_view searchText) const;
    bool Matches(const DeviceRecord& record) const { return Matches(SearchText(record)); }

private:
    std::string needle_;      // lower-cased
    std::string utf8Needle_;  // lower-cased; empty when the same as needle_
};

}  // namespace discovery

#pragma once
// Announced texts as the window shows them. Control characters (C0, DEL, C1) and invisible
// format characters (direction marks, embeddings, overrides and isolates, zero-width and
// filler characters) become visible escapes such as "\u202E", so that no board's name can
// pass for another's ("dev1" spelled backwards behind a right-to-left override). Everything
// else stays as it is. It does not change a record: the record keeps what the board sent.

#include <string>
#include <string_view>

namespace discovery {

// The text in the locale's 8-bit encoding, as it should be shown.
std::string VisibleText(std::string_view announced);

}  // namespace discovery

#pragma once
// Announced texts as the window shows them. Control characters (C0, DEL, C1) and invisible
// format characters (direction marks, embeddings, overrides and isolates, zero-width and
// filler characters) become visible escapes such as "\u202E", so that no board's name can
// pass for another's ("dev1" spelled backwards behind a right-to-left override). Everything
// else stays as it is. It does not change a record: the record keeps what the board sent.
// A text that is valid UTF-8 is read as UTF-8, whatever the system's encoding; other bytes are
// read in the program's 8-bit encoding (the ANSI code page on Windows).

#include <optional>
#include <string>
#include <string_view>

namespace discovery {

// The text in the locale's 8-bit encoding, as it should be shown.
std::string VisibleText(std::string_view announced);

// The text in the locale's 8-bit encoding, read as VisibleText reads it; none when it holds a
// character that VisibleText would show as an escape.
std::optional<std::string> PlainText(std::string_view announced);

// Text in the program's 8-bit encoding (what the user typed) as UTF-8, the form in which
// announced UTF-8 texts are kept.
std::string Utf8FromLocal8Bit(std::string_view text);

}  // namespace discovery

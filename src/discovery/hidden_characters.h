#pragma once
// Characters that show nothing of themselves or change how their neighbours show, and the
// escape ("\u202E") that stands for one where texts are shown. Shared by the window's texts
// (visible_text.h) and the UTF-8 ones for other programs (utf8_text.h). Plain computation.

#include <string>

namespace discovery {

bool IsHiddenCharacter(char32_t c);
// "\uXXXX", or "\UXXXXXXXX" outside the BMP; ASCII.
std::string CharacterEscape(char32_t c);

}  // namespace discovery

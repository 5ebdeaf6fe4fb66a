// The character set the program runs in. Its titles and texts are Chinese: where the desktop's
// locale names no UTF-8 character set (a fresh system with no locale at all, or "C"), the C
// library would take them as single bytes, and X11 would write the legacy window title as
// mojibake that older window managers and tools show.
#pragma once

#include <string_view>

namespace startup {

// The locale every program takes its character type from when the environment names none.
inline constexpr const char* kUtf8CharacterTypeLocale = "C.UTF-8";

// Whether the environment's locale variables give the character type a UTF-8 character set:
// LC_ALL comes first, then LC_CTYPE, then LANG; an empty variable counts as unset.
[[nodiscard]] bool namesUtf8CharacterSet(std::string_view lcAll, std::string_view lcCtype,
                                         std::string_view lang);

// The first step of the start-up, before the application object reads the environment: where
// the character set is not UTF-8, sets LC_CTYPE (and only that: numbers, messages and the rest
// stay as the desktop has them) to C.UTF-8.
void settleCharacterSet();

}  // namespace startup

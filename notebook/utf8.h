// Checks on the texts the notebook keeps and reads.
#pragma once

#include <string_view>

namespace lab::notebook {

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
[[nodiscard]] bool isValidUtf8(std::string_view text);

// Valid UTF-8 with no control characters (below U+0020, or U+007F): what a readout can show.
[[nodiscard]] bool isReadoutText(std::string_view text);

}  // namespace lab::notebook

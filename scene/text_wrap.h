// How a caption's text breaks into lines inside its rectangle.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lab {

// Width of a piece of text, in whatever unit the caller's limit uses.
using TextMeasure = std::function<double(std::u32string_view)>;

// Breaks text into the lines a caption shows within a width:
// - a CR LF pair (or a lone LF) starts a new line;
// - a line ends after the last space that keeps it within the width; of a run of spaces at a
//   break, as many stay on the line as fit and the rest begin the next line;
// - a run without spaces that is wider than the width is broken at the edge.
// Lines keep their spaces; whatever does not fit in the height is the painter's to clip.
[[nodiscard]] std::vector<std::u32string> wrapText(std::u32string_view text, double width,
                                                   const TextMeasure& measure);

[[nodiscard]] std::u32string toUtf32(std::string_view utf8);
[[nodiscard]] std::string toUtf8(std::u32string_view text);

}  // namespace lab

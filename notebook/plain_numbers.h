// Numbers to and from text the same way on every machine, whatever its locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lab::notebook {

// The shortest text that reads back as exactly this number ("-1.7", "1.7e-08", "-0").
[[nodiscard]] std::string shortestText(double value);

// The whole text as a finite number; none for anything else ("", "1.2.3", " 1", "+1", "inf").
[[nodiscard]] std::optional<double> finiteNumber(std::string_view text);

// The whole text as a decimal integer in range; none for anything else.
[[nodiscard]] std::optional<std::int64_t> wholeNumber(std::string_view text);

// A decimal integer as text.
[[nodiscard]] std::string integerText(std::int64_t value);

}  // namespace lab::notebook

// The notebook's times as text.
#pragma once

#include <cstdint>
#include <string>

namespace lab::notebook {

// ISO 8601 in UTC, "2024-05-01T06:03:07Z", for seconds since 1970-01-01T00:00:00Z. A time outside
// the years 0001 to 9999 reads as its plain number of seconds.
[[nodiscard]] std::string isoUtcText(std::int64_t secondsSinceEpoch);

}  // namespace lab::notebook

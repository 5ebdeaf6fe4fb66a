// The notebook's times as the student's clock shows them.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

// "2026-12-13 08:35:41": a reading's date and time, for the CSV and the clipboard.
[[nodiscard]] std::string localDateTimeText(std::int64_t secondsSinceEpoch);
// "08:35:41": a reading's time in the table, under its run's date.
[[nodiscard]] QString localClockText(std::int64_t secondsSinceEpoch);
// "2026-12-13 08:35": when a run started.
[[nodiscard]] QString localRunText(std::int64_t secondsSinceEpoch);

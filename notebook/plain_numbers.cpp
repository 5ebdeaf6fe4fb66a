/*
 * Converts numbers to and from text without consulting the locale, through the numbers library and
 * std::from_chars/to_chars, so notebook files read the same on every machine.
 */
#include "notebook/plain_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "numbers/numbers.h"

namespace lab::notebook {
namespace {

// Room for an int64.
constexpr std::size_t kNumberTextRoom = 32;

}  // namespace

std::string shortestText(double value) { return numbers::shortestText(value); }

std::optional<double> finiteNumber(std::string_view text) {
    const std::optional<numbers::LeadingNumber> read = numbers::leadingNumber(text);
    // The number must use up the whole text; any trailing character leaves the length short of the
    // text's size.
    if (!read || read->length != text.size() || !std::isfinite(read->value)) {
        return std::nullopt;
    }
    return read->value;
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const char* const last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    // from_chars accepts no leading '+' or space and reports out-of-range values beyond int64, and
    // the check that end reaches last rejects trailing text such as "12a".
    if (text.empty() || ec != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

std::string integerText(std::int64_t value) {
    std::array<char, kNumberTextRoom> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

}  // namespace lab::notebook

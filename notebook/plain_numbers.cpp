#include "notebook/plain_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace lab::notebook {
namespace {

// Room for the longest shortest form of a double ("-2.2250738585072014e-308") or an int64.
constexpr std::size_t kNumberTextRoom = 32;

}  // namespace

std::string shortestText(double value) {
    std::array<char, kNumberTextRoom> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

std::optional<double> finiteNumber(std::string_view text) {
    double value = 0.0;
    const char* const last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc{} || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const char* const last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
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

// The desktop's numbers: the C++ library's own to_chars and from_chars.
#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include "numbers/numbers.h"

namespace lab::numbers {
namespace {

// Texts up to this length are written on the stack.
constexpr std::size_t kStackRoom = 512;
// Room for the longest shortest text of a double ("-2.2250738585072014e-308").
constexpr std::size_t kShortestRoom = 32;

// What `write(first, last)` puts into `room` characters, or none when it does not fit.
template <typename Write>
std::optional<std::string> written(std::size_t room, const Write& write) {
    std::array<char, kStackRoom> stack{};
    std::string heap;
    char* first = stack.data();
    if (room > stack.size()) {
        heap.resize(room);
        first = heap.data();
    }
    const auto [end, ec] = write(first, first + room);
    if (ec != std::errc{}) {
        return std::nullopt;
    }
    return std::string(first, end);
}

}  // namespace

std::string shortestText(double value) {
    std::array<char, kShortestRoom> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

std::optional<std::string> fixedText(double value, int decimals, std::size_t room) {
    return written(room, [&](char* first, char* last) {
        return std::to_chars(first, last, value, std::chars_format::fixed, std::max(0, decimals));
    });
}

std::optional<std::string> scientificText(double value, int decimals, std::size_t room) {
    return written(room, [&](char* first, char* last) {
        return std::to_chars(first, last, value, std::chars_format::scientific,
                             std::max(0, decimals));
    });
}

std::optional<LeadingNumber> leadingNumber(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{}) {
        return std::nullopt;
    }
    return LeadingNumber{value, static_cast<std::size_t>(end - text.data())};
}

}  // namespace lab::numbers

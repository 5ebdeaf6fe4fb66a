// In the browser the laboratory's numbers are the browser variant's.
#include "numbers/browser_numbers.h"
#include "numbers/numbers.h"

namespace lab::numbers {

std::string shortestText(double value) { return browser::shortestText(value); }

std::optional<std::string> fixedText(double value, int decimals, std::size_t room) {
    return browser::fixedText(value, decimals, room);
}

std::optional<std::string> scientificText(double value, int decimals, std::size_t room) {
    return browser::scientificText(value, decimals, room);
}

std::optional<LeadingNumber> leadingNumber(std::string_view text) {
    return browser::leadingNumber(text);
}

}  // namespace lab::numbers

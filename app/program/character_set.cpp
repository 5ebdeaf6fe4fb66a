/*
 * Decides from the locale variables whether the character type is already UTF-8 and, if it is not,
 * sets LC_CTYPE alone before anything else reads the environment.
 */
#include "program/character_set.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace startup {
namespace {

// An unset variable reads as an empty view, which namesUtf8CharacterSet treats like an empty one.
std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// "zh_CN.UTF-8@modifier": the character set lies between the dot and the at sign.
bool isUtf8Locale(std::string_view locale) {
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    // For "en_US.UTF-8@euro" the character set is "UTF-8"; with no at sign, find gives npos and
    // substr keeps the rest.
    std::string_view charset = locale.substr(dot + 1);
    charset = charset.substr(0, charset.find('@'));
    std::string lower(charset);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "utf-8" || lower == "utf8";
}

}  // namespace

bool namesUtf8CharacterSet(std::string_view lcAll, std::string_view lcCtype, std::string_view lang) {
    // Only the first non-empty variable decides: LC_ALL="C" with LANG="zh_CN.UTF-8" gives false.
    for (const std::string_view locale : {lcAll, lcCtype, lang}) {
        if (!locale.empty()) {
            return isUtf8Locale(locale);
        }
    }
    return false;
}

void settleCharacterSet() {
    if (!namesUtf8CharacterSet(variable("LC_ALL"), variable("LC_CTYPE"), variable("LANG"))) {
        ::setenv("LC_CTYPE", kUtf8CharacterTypeLocale, 1);
    }
}

}  // namespace startup

// The C library's locale switched, for one test, to German, where numbers are written "1,96":
// the readouts must not follow the desktop's language. Where that locale is not installed the
// test is skipped; the locale test run provides it from a private folder (LOCPATH).
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <string_view>

namespace labtest {

inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

class CommaLocaleScope {
public:
    CommaLocaleScope() : m_previous(std::setlocale(LC_ALL, nullptr)) {
        m_entered = std::setlocale(LC_ALL, kCommaLocale) != nullptr;
    }
    ~CommaLocaleScope() { std::setlocale(LC_ALL, m_previous.c_str()); }
    CommaLocaleScope(const CommaLocaleScope&) = delete;
    CommaLocaleScope& operator=(const CommaLocaleScope&) = delete;

    // Whether the C library now writes a decimal comma.
    [[nodiscard]] bool entered() const {
        return m_entered && std::string_view(std::localeconv()->decimal_point) == ",";
    }

private:
    std::string m_previous;
    bool m_entered = false;
};

// A fixture part that runs each test under the comma locale, or skips it.
class UnderACommaLocale {
protected:
    void enterCommaLocale() {
        m_locale.emplace();
        if (!m_locale->entered()) {
            GTEST_SKIP() << kCommaLocale << " is not installed";
        }
    }
    void leaveCommaLocale() { m_locale.reset(); }

private:
    std::optional<CommaLocaleScope> m_locale;
};

}  // namespace labtest

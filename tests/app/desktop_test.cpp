// The program on any desktop: the character set it runs in, and the toolkit's own texts in
// Chinese. (The readouts' decimal point under the desktop's language is checked by the whole
// window suite, which also runs under a decimal-comma locale.)
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <cstdlib>
#include <langinfo.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "program/character_set.h"
#include "scene/form2_catalogue.h"
#include "tests/app/bench_driver.h"

namespace {

TEST(QtStandardTexts, TheReadoutsContextMenuIsChinese) {
    BenchDriver d;
    QLineEdit* readout = d.bench()->readoutField(lab::form2::Text2);
    ASSERT_NE(readout, nullptr);
    // The menu a right click on the readout opens.
    const std::unique_ptr<QMenu> menu(readout->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
        }
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"),
                                  QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"),
                                  QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                                  QStringLiteral("全选")}));
}

// The program started as the tests' own start-up did, whatever locale the run was given.
TEST(CharacterSet, TheProgramRunsWithAUtf8CharacterType) {
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
}

// The start-up's first step, against the locale variables it reads. An absent variable is null.
struct LocaleCase {
    const char* name;
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    const char* lcCtypeAfter;
};
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class SettleCharacterSet : public testing::TestWithParam<LocaleCase> {
protected:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

    SettleCharacterSet() {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (const char* value = std::getenv(kVariables[i])) {
                m_saved[i] = value;
            }
        }
    }
    ~SettleCharacterSet() override {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            set(kVariables[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
        }
    }
    static void set(const char* variable, const char* value) {
        if (value != nullptr) {
            ::setenv(variable, value, 1);
        } else {
            ::unsetenv(variable);
        }
    }
    static std::optional<std::string> get(const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

private:
    std::optional<std::string> m_saved[std::size(kVariables)];
};

TEST_P(SettleCharacterSet, SetsOnlyTheCharacterTypeAndOnlyWhereItIsNotUtf8) {
    const LocaleCase& c = GetParam();
    set("LC_ALL", c.lcAll);
    set("LC_CTYPE", c.lcCtype);
    set("LANG", c.lang);
    startup::settleCharacterSet();
    const auto expected = [](const char* v) {
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    };
    EXPECT_EQ(get("LC_CTYPE"), expected(c.lcCtypeAfter));
    EXPECT_EQ(get("LC_ALL"), expected(c.lcAll)) << "LC_ALL is never touched";
    EXPECT_EQ(get("LANG"), expected(c.lang));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SettleCharacterSet,
    testing::Values(
        LocaleCase{"NoLocaleAtAll", nullptr, nullptr, nullptr, "C.UTF-8"},
        LocaleCase{"EmptyCountsAsUnset", "", "", "", "C.UTF-8"},
        LocaleCase{"PlainC", nullptr, nullptr, "C", "C.UTF-8"},
        LocaleCase{"LatinCharacterSet", nullptr, nullptr, "de_DE.ISO-8859-1", "C.UTF-8"},
        LocaleCase{"NoCharacterSetNamed", nullptr, nullptr, "en_US", "C.UTF-8"},
        LocaleCase{"ChineseUtf8", nullptr, nullptr, "zh_CN.UTF-8", nullptr},
        LocaleCase{"LowerCaseUtf8", nullptr, nullptr, "zh_CN.utf8", nullptr},
        LocaleCase{"Utf8WithModifier", nullptr, nullptr, "sr_RS.UTF-8@latin", nullptr},
        LocaleCase{"CharacterTypeAlreadyUtf8", nullptr, "C.UTF-8", "C", "C.UTF-8"},
        LocaleCase{"CharacterTypeNotUtf8", nullptr, "POSIX", "zh_CN.UTF-8", "C.UTF-8"},
        LocaleCase{"AllCategoriesUtf8", "de_DE.UTF-8", nullptr, "C", nullptr}),
    [](const testing::TestParamInfo<LocaleCase>& p) { return std::string(p.param.name); });

}  // namespace

// How caption text breaks into lines: at spaces, at the edge for a run without spaces, and at
// CR LF; checked on the two panels in the "宋体" face, where an ASCII character or a space is one
// column and any other character two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/form2_catalogue.h"
#include "scene/text_wrap.h"

namespace {

using lab::toUtf32;
using lab::toUtf8;

double halfWidthColumns(std::u32string_view text) {
    double columns = 0;
    for (const char32_t c : text) {
        columns += c < 0x80 ? 1 : 2;
    }
    return columns;
}

std::vector<std::string> wrap(std::string_view utf8, double columns) {
    std::vector<std::string> lines;
    for (const std::u32string& line : lab::wrapText(toUtf32(utf8), columns, halfWidthColumns)) {
        lines.push_back(toUtf8(line));
    }
    return lines;
}

std::string spaces(std::size_t n) { return std::string(n, ' '); }

TEST(TextWrap, ARunWithoutSpacesIsBrokenAtTheEdge) {
    EXPECT_EQ(wrap("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(wrap("一二三四五", 5), (std::vector<std::string>{"一二", "三四", "五"}));
}

TEST(TextWrap, AWordThatDoesNotFitStartsTheNextLine) {
    EXPECT_EQ(wrap("ab cd ef", 4), (std::vector<std::string>{"ab ", "cd ", "ef"}));
    EXPECT_EQ(wrap("ab cdefghij", 5), (std::vector<std::string>{"ab ", "cdefg", "hij"}));
}

TEST(TextWrap, SpacesAtABreakStayAsFarAsTheyFitAndTheRestBeginTheNextLine) {
    EXPECT_EQ(wrap("abc   def", 5), (std::vector<std::string>{"abc  ", " def"}));
}

TEST(TextWrap, CrLfStartsANewLine) {
    EXPECT_EQ(wrap("ab\r\ncd", 25), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(wrap("ab\r\n\r\ncd", 25), (std::vector<std::string>{"ab", "", "cd"}));
}

// The step hints panel: 2655 twips are 177 pixels, and a half-width cell of the 10.5-point face
// is 7 pixels, so a line holds 25 columns.
TEST(TextWrap, StepHintsPanelGivesFourteenLines) {
    const std::string_view text = lab::form2::catalogue()[lab::form2::Label30].text;

    // Each step begins a line; the spaces at a break stay on the line as far as they fit and the
    // rest begin the next one, so continuation lines 8, 9, 10 and 13 begin with two spaces and
    // line 12 with three.
    const std::vector<std::string> expected = {
        spaces(21),
        "1.打开汞灯的电源开关 ",
        "2.打开微电流测试仪的开关 ",
        "3.调零(注：先拨至调零档) ",
        "4.校准(注：先拨至校准档) ",
        "5.观察暗电流(先拨至10-7) ",
        "6.装上光阑和365型滤色片, ",
        "  用“电压调节”旋钮将电 ",
        "  压缓慢升高， 并记录电  ",
        "  压及对应的电流数据。 ",
        "7.依次装上405、436,546和 ",
        "   577型滤色片，重复步骤 ",
        "  (6)，测出其伏安特性。",
        " 8.改变光阑,重复上述步骤.",
    };
    const std::vector<std::string> lines = wrap(text, 25);
    EXPECT_EQ(lines, expected);

    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(halfWidthColumns(toUtf32(lines[i])), 25) << "line " << i + 1;
        joined += lines[i];
        if (i == 12) {
            joined += "\r\n";
        }
    }
    EXPECT_EQ(joined, text) << "no character is lost or added";
    // 14 lines of 14 pixels fit the panel's 217 pixels.
    EXPECT_LE(lines.size() * 14, 3255U / 15);
}

TEST(TextWrap, StepHintsTextIs340BytesInGb2312) {
    // Every ASCII character is one byte in GB2312, every Chinese character or full-width sign two.
    const std::u32string text = toUtf32(lab::form2::catalogue()[lab::form2::Label30].text);
    EXPECT_EQ(halfWidthColumns(text), 340);
    EXPECT_EQ(text.substr(0, 22), toUtf32(spaces(21) + "1"));
}

// The power prompt panel Label16: 78 spaces, then the question, in the 12-point "宋体" face. At
// 96 dots per inch a half-width cell of that face is 8 pixels and a line 16 pixels high; the
// panel is 4455 twips = 297 pixels wide, so a line holds 37 columns. The spaces fill two lines
// and four columns of a third, where the question (40 columns, no spaces) cannot follow them, so
// it begins on line 4 and is broken at the edge onto line 5.
TEST(TextWrap, PowerPromptQuestionBeginsOnTheFirstLineBelowTheHeading) {
    const auto& rows = lab::form2::catalogue();
    const lab::ElementSpec& panel = rows[lab::form2::Label16];
    const lab::ElementSpec& heading = rows[lab::form2::Label19];
    const lab::ElementSpec& yes = rows[lab::form2::Label17];
    constexpr int kColumnPixels = 8;
    constexpr int kLinePixels = 16;
    const int columns = panel.rect.width / lab::kTwipsPerPixel / kColumnPixels;
    ASSERT_EQ(columns, 37);

    const std::vector<std::string> lines = wrap(panel.text, columns);
    EXPECT_EQ(lines, (std::vector<std::string>{spaces(37), spaces(37), spaces(4),
                                               "测试仪的电源开关在它的后面。现在打开", "吗？"}));

    // Line 4 (top at 48 px) is the first that the heading, whose rectangle reaches 33 px below
    // the panel's top, no longer covers; line 3 (top at 32 px) still is.
    const int headingBottom = (heading.rect.bottom() - panel.rect.top) / lab::kTwipsPerPixel;
    const std::size_t questionLine = 3;  // 0-based
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_GE(static_cast<int>(questionLine) * kLinePixels, headingBottom);
    EXPECT_LT(static_cast<int>(questionLine - 1) * kLinePixels, headingBottom);
    // And the question ends above the Yes and No buttons.
    const int buttonsTop = (yes.rect.top - panel.rect.top) / lab::kTwipsPerPixel;
    EXPECT_LE(static_cast<int>(lines.size()) * kLinePixels, buttonsTop);
}

}  // namespace

// The command line: nothing at all to run, --help and --version found wherever they stand,
// anything else refused; and the platform chosen on a Wayland desktop.
#include <gtest/gtest.h>

#include <ostream>

#include "program/command_line.h"
#include "program/platform_choice.h"

namespace {

using commandline::Request;

// One command line with what each reading of it must give: the early look's request, the full
// parse's request and error, and whether the notebook opens.
struct ArgumentsCase {
    const char* name;
    QStringList arguments;  // after the program's name
    Request early;
    Request parsed;
    // Compared after UTF-8 conversion, so "" stands for no error.
    const char* error;
    // Defaults to false, so only the cases that expect the notebook set it.
    bool notebook = false;
};
void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class Arguments : public testing::TestWithParam<ArgumentsCase> {};

// The two readings can differ. For example, HelpAfterAToolkitOption gives Help early but Error
// once parsed, because "-platform" is unknown.
TEST_P(Arguments, AreReadAsTheProgramReadsThem) {
    const ArgumentsCase& c = GetParam();
    // The program's name is put first, as it stands in a real argument list.
    const QStringList arguments = QStringList{QStringLiteral("photoelectric-lab")} + c.arguments;
    EXPECT_EQ(commandline::earlyRequest(arguments), c.early);
    const commandline::Parsed parsed = commandline::parse(arguments);
    EXPECT_EQ(parsed.request, c.parsed);
    EXPECT_EQ(parsed.error, QString::fromUtf8(c.error));
    EXPECT_EQ(parsed.openNotebook, c.notebook);
}

// The cases show that an option after "--" is not found early: "--", "--help" gives Run, while the
// full parse refuses "--" itself. With both "--notebook" and "--help", help wins and the notebook
// stays false.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Arguments,
    testing::Values(
        ArgumentsCase{"None", {}, Request::Run, Request::Run, ""},
        ArgumentsCase{"Help", {"--help"}, Request::Help, Request::Help, ""},
        ArgumentsCase{"ShortHelp", {"-h"}, Request::Help, Request::Help, ""},
        ArgumentsCase{"Version", {"--version"}, Request::Version, Request::Version, ""},
        ArgumentsCase{"ShortVersion", {"-v"}, Request::Version, Request::Version, ""},
        ArgumentsCase{"HelpAfterAToolkitOption", {"-platform", "xcb", "--help"}, Request::Help,
                      Request::Error, "未知的选项：-platform"},
        ArgumentsCase{"UnknownOption", {"--bogus"}, Request::Run, Request::Error,
                      "未知的选项：--bogus"},
        ArgumentsCase{"AFile", {"notes.txt"}, Request::Run, Request::Error,
                      "本程序不打开文件：notes.txt"},
        ArgumentsCase{"HelpAfterTheEndOfOptions", {"--", "--help"}, Request::Run, Request::Error,
                      "未知的选项：--"},
        ArgumentsCase{"Notebook", {"--notebook"}, Request::Run, Request::Run, "", true},
        ArgumentsCase{"NotebookTwice", {"--notebook", "--notebook"}, Request::Run, Request::Run,
                      "", true},
        ArgumentsCase{"NotebookAndAFile", {"--notebook", "notes.txt"}, Request::Run,
                      Request::Error, "本程序不打开文件：notes.txt"},
        ArgumentsCase{"NotebookAndHelp", {"--notebook", "--help"}, Request::Help, Request::Help,
                      ""}),
    [](const testing::TestParamInfo<ArgumentsCase>& p) { return std::string(p.param.name); });

TEST(CommandLine, HelpNamesEveryOptionAndVersionTheProgram) {
    const QString help = commandline::helpText();
    EXPECT_TRUE(help.startsWith(QStringLiteral("用法：photoelectric-lab")));
    // Checks that each of the three options appears somewhere in the help text.
    for (const char* option : {"--help", "--version", "--notebook"}) {
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    }
    EXPECT_TRUE(commandline::versionText().startsWith(QStringLiteral("photoelectric-lab 1.")));
}

// The platform asked for and the three desktop values the choice reads, with the platform string
// expected back. An empty expected string means no preference.
struct PlatformCase {
    const char* name;
    const char* requested;
    const char* waylandDisplay;
    const char* sessionType;
    const char* x11Display;
    const char* chosen;
};
void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }

class Platform : public testing::TestWithParam<PlatformCase> {};

// The choice is "xcb;wayland" only when the desktop looks like Wayland and an X display is named.
// An explicit request always leaves the choice empty.
TEST_P(Platform, IsX11FirstOnAWaylandDesktopWithAnXServer) {
    const PlatformCase& c = GetParam();
    EXPECT_EQ(startup::preferredPlatform(c.requested, c.waylandDisplay, c.sessionType, c.x11Display),
              QByteArray(c.chosen));
}

// WaylandSessionOnly shows that the session type alone marks a Wayland desktop.
// WaylandWithoutXServer shows that an empty X display gives no preference.
INSTANTIATE_TEST_SUITE_P(
    Desktops, Platform,
    testing::Values(PlatformCase{"X11Desktop", "", "", "x11", ":0", ""},
                    PlatformCase{"WaylandWithXWayland", "", "wayland-0", "wayland", ":0",
                                 "xcb;wayland"},
                    PlatformCase{"WaylandSessionOnly", "", "", "wayland", ":1", "xcb;wayland"},
                    PlatformCase{"WaylandWithoutXServer", "", "wayland-0", "wayland", "", ""},
                    PlatformCase{"WaylandAskedFor", "wayland", "wayland-0", "wayland", ":0", ""},
                    PlatformCase{"OffscreenAskedFor", "offscreen", "wayland-0", "", ":0", ""}),
    [](const testing::TestParamInfo<PlatformCase>& p) { return std::string(p.param.name); });

}  // namespace

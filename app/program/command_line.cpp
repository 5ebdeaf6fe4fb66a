/*
 * Turns the argument list into a request in two ways: an early scan that only looks for help or
 * version, and a full parse that accepts just --notebook and refuses every other argument with a
 * one-line reason.
 */
#include "program/command_line.h"

#include <QCoreApplication>

namespace commandline {
namespace {

bool isHelp(const QString& a) { return a == QLatin1String("--help") || a == QLatin1String("-h"); }
bool isVersion(const QString& a) {
    return a == QLatin1String("--version") || a == QLatin1String("-v");
}

}  // namespace

Request earlyRequest(const QStringList& arguments) {
    // Starts at 1 to skip the program's name; a literal "--" ends the scan, so a --help after it
    // is not answered early.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) {
            break;
        }
        if (isHelp(arguments[i])) {
            return Request::Help;
        }
        if (isVersion(arguments[i])) {
            return Request::Version;
        }
    }
    return Request::Run;
}

Parsed parse(const QStringList& arguments) {
    Parsed parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (isHelp(a)) {
            return {Request::Help, {}};
        }
        if (isVersion(a)) {
            return {Request::Version, {}};
        }
        if (a == QLatin1String("--notebook")) {
            parsed.openNotebook = true;
            continue;
        }
        // Any other argument ends the parse at once: one starting with a dash is an unknown
        // option, anything else is taken as a file the program does not open, so only the first
        // bad argument is reported.
        if (a.startsWith(QLatin1Char('-'))) {
            return {Request::Error, QStringLiteral("未知的选项：%1").arg(a)};
        }
        return {Request::Error, QStringLiteral("本程序不打开文件：%1").arg(a)};
    }
    return parsed;
}

QString helpText() {
    return QStringLiteral(
        "用法：photoelectric-lab [选项]\n"
        "光电效应实验：在虚拟实验台上测出五条汞谱线的截止电压，求普朗克常数。\n"
        "\n"
        "选项：\n"
        "  -h, --help     显示本帮助并退出\n"
        "  -v, --version  显示版本并退出\n"
        "  --notebook     启动时在实验台旁打开实验记录（也可在任一窗口按 Ctrl+L 打开）\n"
        "\n"
        "也可以使用 Qt 的选项，例如 -platform xcb。\n");
}

QString versionText() {
    return QStringLiteral("photoelectric-lab %1\n").arg(QCoreApplication::applicationVersion());
}

}  // namespace commandline

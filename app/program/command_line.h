// The program's few options. Started without any it takes no command line at all; --help and
// --version answer without a display, before the windowing system is asked for anything.
#pragma once

#include <QString>
#include <QStringList>

namespace commandline {

enum class Request { Run, Help, Version, Error };

struct Parsed {
    Request request = Request::Run;
    QString error;  // for Request::Error: what was wrong, in one line
    bool openNotebook = false;  // --notebook: the lab notebook opens beside the bench at start
};

// Reads the arguments (the program's name first). Qt's own options, such as -platform, must
// already have been taken out by the application object, except in the early look for --help
// and --version, which ignores everything else.
[[nodiscard]] Parsed parse(const QStringList& arguments);
// Whether the arguments ask for help or the version, whatever else they hold.
[[nodiscard]] Request earlyRequest(const QStringList& arguments);

[[nodiscard]] QString helpText();
[[nodiscard]] QString versionText();

// Exit status of a command line the program refuses.
inline constexpr int kUsageError = 2;

}  // namespace commandline

#include "program/startup.h"

#include <QApplication>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>

#include "notes/notebook_desk.h"
#include "program/character_set.h"
#include "program/command_line.h"
#include "program/ending_signals.h"
#include "program/fontconfig_ahead.h"
#include "program/lab_app.h"
#include "program/platform_choice.h"
#include "program/qt_translations.h"

namespace startup {
namespace {

// Texts on the terminal are UTF-8, whatever the locale says.
void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

// --help and --version, answered by a plain application object: no display is needed.
int answer(commandline::Request request, int argc, char** argv) {
    QCoreApplication core(argc, argv);
    setIdentity();
    print(stdout, request == commandline::Request::Help ? commandline::helpText()
                                                        : commandline::versionText());
    return 0;
}

void choosePlatform() {
    const QByteArray platform = preferredPlatform(
        qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"),
        qgetenv("DISPLAY"));
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
}

}  // namespace

void setIdentity() {
    QCoreApplication::setApplicationName(kApplicationId);
    QCoreApplication::setOrganizationDomain(kOrganisationDomain);
    QCoreApplication::setApplicationVersion(QStringLiteral(LAB_VERSION));
    QGuiApplication::setDesktopFileName(kApplicationId);
}

int run(int argc, char** argv) {
    // 1. Before the application object: the character set, what needs no display, and the
    // platform to ask for.
    settleCharacterSet();
    if (const auto early = commandline::earlyRequest(argumentsOf(argc, argv));
        early != commandline::Request::Run) {
        return answer(early, argc, argv);
    }
    choosePlatform();

    // 2. The application object takes the toolkit's own options, while the system's font
    // configuration loads beside it; 3. the identity and the toolkit's own texts in Chinese.
    FontconfigAhead fontconfig;
    QApplication app(argc, argv);
    setIdentity();
    installQtTranslation();

    // What is left of the command line must be empty.
    const commandline::Parsed parsed = commandline::parse(QCoreApplication::arguments());
    if (parsed.request == commandline::Request::Error) {
        print(stderr, QStringLiteral("photoelectric-lab: %1\n").arg(parsed.error) +
                          commandline::helpText());
        return commandline::kUsageError;
    }

    // 4. The laboratory and its windows; 5. the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    fontconfig.wait();
    int status = 0;
    {
        LabApp lab;
        QObject::connect(&lab, &LabApp::finished, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        // A signal to end, the desktop session ending and the event loop stopping each write
        // what the notebook has not written yet.
        EndingSignals ending;
        QObject::connect(&ending, &EndingSignals::ending, &app, &QCoreApplication::quit);
        const auto saveNotebook = [&lab] {
            if (NotebookDesk* desk = lab.notebook()) {
                desk->keeper().flush();
            }
        };
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &lab,
                         [saveNotebook](QSessionManager&) { saveNotebook(); });
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &lab, saveNotebook);
        lab.start();
        if (parsed.openNotebook) {
            lab.openNotebookBesideBench();
        }
        status = QApplication::exec();
    }  // the laboratory, its windows and its notebook have ended here, the notebook saved

    // 6. On Wayland the toolkit's own teardown can wait for good: now and then its event thread
    // is left waiting for a read that never comes while the connection is closed, and the
    // program, its window gone, would never end. Nothing of the laboratory is left to end.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

}  // namespace startup

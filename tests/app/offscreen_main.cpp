// Runs the window tests inside one application object on Qt's offscreen platform, started with
// the program's own first steps, in the environment of a desktop session; any test during which
// Qt or the program says anything on the error stream fails.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "program/character_set.h"
#include "program/qt_translations.h"
#include "program/startup.h"

namespace {

// Whatever is said during a test is a failure of that test: the program runs silently.
void failOnAnyMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const char* kinds[] = {"debug", "warning", "critical", "fatal", "info"};
    ADD_FAILURE() << "Qt " << kinds[type] << (context.category != nullptr ? " in " : "")
                  << (context.category != nullptr ? context.category : "") << ": "
                  << message.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    // A desktop session's private runtime folder, which Qt expects to find.
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/lab-runtime-XXXXXX"));
    if (qgetenv("XDG_RUNTIME_DIR").isEmpty() && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    startup::settleCharacterSet();
    QApplication app(argc, argv);
    startup::setIdentity();
    startup::installQtTranslation();
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    qInstallMessageHandler(failOnAnyMessage);
    return RUN_ALL_TESTS();
}

/*
 * Starts the program: settles the character set before QApplication exists, sets the identity and
 * the Qt translation, and runs the event loop until LabApp reports finished.
 */
#include "app/startup.h"

#include <QApplication>

#include "app/character_set.h"
#include "app/lab_app.h"
#include "app/qt_translations.h"

namespace startup {

void setIdentity() {
    QCoreApplication::setApplicationName(kApplicationId);
    QCoreApplication::setOrganizationDomain(kOrganisationDomain);
    QCoreApplication::setApplicationVersion(QStringLiteral(LAB_VERSION));
    QGuiApplication::setDesktopFileName(kApplicationId);
}

int run(int argc, char** argv) {
    settleCharacterSet();
    QApplication app(argc, argv);
    setIdentity();
    installQtTranslation();
    // Closing the last window never quits; only LabApp's finished signal does, queued so that quit
    // runs after the current handler returns.
    QApplication::setQuitOnLastWindowClosed(false);
    LabApp lab;
    QObject::connect(&lab, &LabApp::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    lab.start();
    return QApplication::exec();
}

}  // namespace startup

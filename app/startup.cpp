#include "app/startup.h"

#include <QApplication>

#include "app/lab_app.h"

namespace startup {

void setIdentity() {
    QCoreApplication::setApplicationName(kApplicationId);
    QCoreApplication::setOrganizationDomain(kOrganisationDomain);
    QCoreApplication::setApplicationVersion(QStringLiteral(LAB_VERSION));
    QGuiApplication::setDesktopFileName(kApplicationId);
}

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    setIdentity();
    QApplication::setQuitOnLastWindowClosed(false);
    LabApp lab;
    QObject::connect(&lab, &LabApp::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    lab.start();
    return QApplication::exec();
}

}  // namespace startup

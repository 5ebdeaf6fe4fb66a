// The photoelectric-effect laboratory: a bench with a mercury lamp, a phototube in its dark box,
// a micro-current tester and a box of colour filters, operated with the mouse.
#include <QApplication>

#include "app/lab_app.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    LabApp lab;
    QObject::connect(&lab, &LabApp::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    lab.start();
    return QApplication::exec();
}

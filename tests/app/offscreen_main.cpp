// Runs the window tests inside one application object on Qt's offscreen platform, started with
// the program's own first steps.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/character_set.h"
#include "app/qt_translations.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    startup::settleCharacterSet();
    QApplication app(argc, argv);
    startup::setIdentity();
    startup::installQtTranslation();
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

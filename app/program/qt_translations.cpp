/*
 * Loads Qt's Chinese translation from the resources into a translator parented to the application
 * object; on failure it warns and deletes the translator.
 */
#include "program/qt_translations.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtGlobal>

namespace startup {

void installQtTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(kQtTranslation) || !QCoreApplication::installTranslator(translator)) {
        qWarning("photoelectric-lab: the toolkit's Chinese texts (%s) could not be loaded",
                 qUtf8Printable(kQtTranslation));
        delete translator;
    }
}

}  // namespace startup

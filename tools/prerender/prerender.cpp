// Renders, while the program is built, every picture the windows show at the sizes the common
// scales give it, and the window icon at each of its sizes, through the program's own rendering
// path; writes each as the renderer's raw pixels and a resource list naming them all.
//
//   lab-prerender OUTPUT_DIRECTORY      writes OUTPUT_DIRECTORY/rendered.qrc and the pixel files
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <cstdio>

#include "pictures/notebook_icon.h"
#include "pictures/picture_drawing.h"
#include "pictures/prerendered.h"

namespace {

bool write(const QDir& out, const QString& name, const QImage& image, QStringList& listed) {
    QFile file(out.filePath(name));
    const QByteArray bytes = prerendered::pixelBytes(image);
    if (image.isNull() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "lab-prerender: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    listed << name;
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lab-prerender OUTPUT_DIRECTORY\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "lab-prerender: cannot create %s\n", argv[1]);
        return 1;
    }
    QStringList listed;
    bool ok = true;
    for (const prerendered::Entry& e : prerendered::entries()) {
        QSvgRenderer svg(pictures::drawingPath(e.picture));
        if (!svg.isValid()) {
            std::fprintf(stderr, "lab-prerender: cannot load %s\n",
                         qPrintable(pictures::drawingPath(e.picture)));
            return 1;
        }
        ok = write(out, prerendered::pictureFile(e.picture, e.devicePixels),
                   pictures::renderDrawing(svg, e.devicePixels), listed) && ok;
    }
    for (const int side : prerendered::kIconSides) {
        ok = write(out, prerendered::iconFile(side), notebookicon::draw(side), listed) && ok;
    }

    QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/%1\">\n")
                      .arg(prerendered::resourceFolder().mid(2));
    for (const QString& name : listed) {
        qrc += QStringLiteral("    <file>%1</file>\n").arg(name);
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");
    QFile list(out.filePath(QStringLiteral("rendered.qrc")));
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc.toUtf8()) < 0) {
        std::fprintf(stderr, "lab-prerender: cannot write %s\n", qPrintable(list.fileName()));
        return 1;
    }
    return ok ? 0 : 1;
}

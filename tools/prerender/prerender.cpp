// Renders, while the program is built, every picture the windows show at the sizes the common
// scales give it, and the window icon at each of its sizes, through the program's own rendering
// path; writes each as the renderer's raw pixels, and an assembly file that carries them all in
// the program's read-only data with an index by name (prerendered::CarriedFile).
//
//   lab-prerender OUTPUT_DIRECTORY      writes OUTPUT_DIRECTORY/rendered.S and the pixel files
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <cstdio>
#include <vector>

#include "pictures/notebook_icon.h"
#include "pictures/picture_drawing.h"
#include "pictures/prerendered.h"

namespace {

// A pixel file written, and whether every pixel of it is opaque.
struct Written {
    QString name;
    bool opaque = false;
};

bool opaque(const QByteArray& pixels) {
    constexpr qsizetype kAlphaByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0;
    for (qsizetype i = kAlphaByte; i < pixels.size(); i += prerendered::kBytesPerPixel) {
        if (static_cast<unsigned char>(pixels[i]) != 0xff) {
            return false;
        }
    }
    return true;
}

bool write(const QDir& out, const QString& name, const QImage& image,
           std::vector<Written>& listed) {
    QFile file(out.filePath(name));
    const QByteArray bytes = prerendered::pixelBytes(image);
    if (image.isNull() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "lab-prerender: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    listed.push_back({name, opaque(bytes)});
    return true;
}

// A string as the assembler reads it between double quotes.
QByteArray quoted(const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + bytes + '"';
}

// The pixel files included whole into read-only data, each on a boundary an image's rows can
// start on, and the index naming them, ended by an entry without a name. The names lie together
// apart from the pixels, so that looking one up touches no page of pixels.
QByteArray carriedAssembly(const QDir& out, const std::vector<Written>& listed) {
    QByteArray s = "/* The pixels rendered ahead, carried in the program's read-only data. */\n";
    s += "\t.section .rodata.lab_rendered,\"a\",@progbits\n";
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        s += "\t.balign " + QByteArray::number(prerendered::kCarriedAlignment) + "\n";
        s += ".Lpixels" + n + ":\n";
        s += "\t.incbin " + quoted(out.absoluteFilePath(listed[i].name)) + "\n";
        s += ".Lend" + n + ":\n";
    }
    s += "\t.section .rodata.lab_rendered_names,\"a\",@progbits\n";
    for (std::size_t i = 0; i < listed.size(); ++i) {
        s += ".Lname" + QByteArray::number(i) + ":\n\t.asciz " + quoted(listed[i].name) + "\n";
    }
    s += "\t.section .data.rel.ro.lab_rendered_index,\"aw\",@progbits\n";
    s += "\t.balign 16\n\t.globl lab_rendered_index\n\t.type lab_rendered_index, @object\n";
    s += "lab_rendered_index:\n";
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        s += "\t.dc.a .Lname" + n + ", .Lpixels" + n + ", .Lend" + n + " - .Lpixels" + n + ", " +
             (listed[i].opaque ? "1" : "0") + "\n";
    }
    s += "\t.dc.a 0, 0, 0, 0\n";
    s += "\t.size lab_rendered_index, . - lab_rendered_index\n";
    s += "\t.section .note.GNU-stack,\"\",@progbits\n";
    return s;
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
    std::vector<Written> listed;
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

    QFile list(out.filePath(QStringLiteral("rendered.S")));
    if (!list.open(QIODevice::WriteOnly) || list.write(carriedAssembly(out, listed)) < 0) {
        std::fprintf(stderr, "lab-prerender: cannot write %s\n", qPrintable(list.fileName()));
        return 1;
    }
    return ok ? 0 : 1;
}

// Draws an SVG picture into a square PNG file of a given side, for the desktop's icon theme.
// Usage: render-icon PICTURE.svg SIDE OUTPUT.png
// Plain QImage painting: no QGuiApplication, so no windowing platform is needed at build time.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int fail(const char* what, const char* detail) {
    std::fprintf(stderr, "render-icon: %s: %s\n", what, detail);
    return 1;
}

// A picture that leaves every pixel transparent was not drawn at all (an empty or foreign file).
bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render-icon PICTURE.svg SIDE OUTPUT.png\n");
        return 2;
    }
    bool isNumber = false;
    const int side = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
    if (!isNumber || side < 1 || side > 1024) {
        return fail("side must be a whole number of pixels from 1 to 1024", argv[2]);
    }

    QSvgRenderer picture(QString::fromLocal8Bit(argv[1]));
    if (!picture.isValid()) {
        return fail("cannot read the SVG picture", argv[1]);
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    if (!hasInk(image)) {
        return fail("the picture drew nothing", argv[1]);
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        return fail("cannot write", argv[3]);
    }
    return 0;
}

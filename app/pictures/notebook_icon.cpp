/*
 * Builds the notebook icon from prerendered pixels at each size, drawing from SVG only where no
 * pixels are carried.
 */
#include "pictures/notebook_icon.h"

#include <QPixmap>
#include <QSvgRenderer>

#include "pictures/picture_drawing.h"
#include "pictures/prerendered.h"

namespace notebookicon {

QImage draw(int side) {
    // The smallest side gets its own simpler drawing; every other side scales the full one.
    QSvgRenderer drawing(side == prerendered::kSmallIconSide
                             ? QStringLiteral(":/icon/notebook16.svg")
                             : QStringLiteral(":/icon/notebook.svg"));
    return pictures::renderDrawing(drawing, QSize(side, side));
}

QIcon icon() {
    QIcon icon;
    for (const int side : prerendered::kIconSides) {
        QImage image = prerendered::icon(side);
        if (image.isNull()) {
            image = draw(side);
        }
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

}  // namespace notebookicon

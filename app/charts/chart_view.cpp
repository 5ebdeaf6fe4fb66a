#include "charts/chart_view.h"

#include <QPainter>
#include <cstddef>
#include <utility>

namespace {

constexpr QSize kPreferredSize(520, 340);
constexpr QSize kSmallestSize(320, 220);
// Past this many points changed before the chart is painted (it is not in sight), the picture
// finds them itself.
constexpr std::size_t kMostChangesKept = 64;

}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::setFigure(lab::notebook::ChartFigure figure) {
    // Most readings leave one of the two charts as it was: then nothing is painted again.
    if (figure != m_figure) {
        m_figure = std::move(figure);
        m_changes.reset();
        update();
    }
}

void ChartView::changeFigure(
    const std::function<std::optional<lab::notebook::ChartPointChange>(lab::notebook::ChartFigure&)>&
        change) {
    const std::optional<lab::notebook::ChartPointChange> changed = change(m_figure);
    if (changed && m_changes && m_changes->size() < kMostChangesKept) {
        m_changes->push_back(*changed);
    } else {
        m_changes.reset();
    }
    if (!isVisible()) {
        update();
        return;
    }
    // In sight, the picture is brought up to date at once, and only the part it painted again is
    // shown anew, not the whole chart.
    drawPicture();
    update(m_picture.lastPainted());
}

const QImage& ChartView::drawPicture() {
    const QImage& picture = m_picture.draw(m_figure, size(), devicePixelRatioF(), font(),
                                           m_changes ? &*m_changes : nullptr);
    m_changes.emplace();
    return picture;
}

QSize ChartView::sizeHint() const { return kPreferredSize; }

QSize ChartView::minimumSizeHint() const { return kSmallestSize; }

void ChartView::paintEvent(QPaintEvent*) {
    const QImage& picture = drawPicture();
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

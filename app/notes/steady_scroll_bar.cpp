/*
 * Skips repaints of a scroll bar whose look would not change. After the first paint, range, value
 * and step changes are held back for one queued compare, which repaints only if the handle
 * rectangle or the end flags differ from what was last painted.
 */
#include "notes/steady_scroll_bar.h"

#include <QMetaObject>
#include <QStyle>
#include <QStyleOptionSlider>

void SteadyScrollBar::sliderChange(SliderChange change) {
    const bool moved = change == SliderRangeChange || change == SliderValueChange ||
                       change == SliderStepsChange;
    if (!moved || !m_painted) {
        QScrollBar::sliderChange(change);
        return;
    }
    if (!m_comparing) {
        m_comparing = true;
        // Queued, so the range and the value have both changed before the compare runs.
        QMetaObject::invokeMethod(this, &SteadyScrollBar::compare, Qt::QueuedConnection);
    }
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
    m_painted = look();
    QScrollBar::paintEvent(event);
}

SteadyScrollBar::Look SteadyScrollBar::look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
}

void SteadyScrollBar::compare() {
    m_comparing = false;
    if (!m_painted || look() != *m_painted) {
        update();
    }
}

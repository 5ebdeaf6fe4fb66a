// A scroll bar painted again only when it would look otherwise.
#pragma once

#include <QRect>
#include <QScrollBar>
#include <optional>

// In a long table a row more at the end moves the handle by less than a pixel, or not at all with
// the table scrolled to its end: the scroll bar then stays as it was painted. The range and the
// value change one after the other; the look is compared once both have, before the window is
// painted.
class SteadyScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the style paints of the value: the handle, and the arrows at the ends, which are
    // greyed when the value has reached them.
    struct Look {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;

        bool operator==(const Look&) const = default;
    };
    [[nodiscard]] Look look() const;
    void compare();

    std::optional<Look> m_painted;  // none until first painted
    bool m_comparing = false;        // a comparison is on its way
};

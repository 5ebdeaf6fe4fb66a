// The notebook table's scroll bar is painted again after a change of its range or value exactly
// when it would look otherwise: not for a row more at the end of a long run, whose handle stays
// where it is, but whenever the handle moves or grows, or the value leaves an end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <ostream>
#include <string>

#include "notes/steady_scroll_bar.h"

namespace {

// Counts the paint events a widget receives.
class Paints : public QObject {
public:
    explicit Paints(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

void settle() {
    // The comparison is queued, and the paint it asks for comes after it.
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

struct SliderCase {
    const char* name;
    int maximum;  // the range from zero, before and after
    int value;
    int maximumAfter;
    int valueAfter;
    bool painted;
};
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class SteadyScrollBarChanges : public testing::TestWithParam<SliderCase> {};

TEST_P(SteadyScrollBarChanges, PaintAgainExactlyWhenTheLookChanges) {
    const SliderCase& c = GetParam();
    SteadyScrollBar bar(Qt::Vertical);
    bar.resize(16, 300);
    bar.setPageStep(30);
    bar.setRange(0, c.maximum);
    bar.setValue(c.value);
    bar.show();
    settle();
    const Paints paints(bar);

    // As the table does after a row came: the range first, then the value.
    bar.setRange(0, c.maximumAfter);
    bar.setValue(c.valueAfter);
    settle();
    EXPECT_EQ(paints.count > 0, c.painted);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SteadyScrollBarChanges,
    testing::Values(SliderCase{"ARowMoreAtTheEndOfALongRun", 10000, 10000, 10001, 10001, false},
                    SliderCase{"ARowMoreAtTheEndOfAShortRun", 5, 5, 6, 6, true},
                    SliderCase{"ARowMoreWhileScrolledToTheTop", 10000, 0, 10001, 0, false},
                    SliderCase{"ScrolledFarUp", 10000, 10000, 10000, 4000, true},
                    SliderCase{"OneRowUpFromTheEnd", 10000, 10000, 10000, 9999, true},
                    SliderCase{"RowsGoneFromALongRun", 10000, 10000, 40, 40, true}),
    [](const testing::TestParamInfo<SliderCase>& p) { return std::string(p.param.name); });

}  // namespace

// The bench's side of the lab notebook: which readings the bench writes down by itself, and what
// a reading written down by hand is. It only looks at the bench; it changes nothing on it.
#pragma once

#include <cstdint>
#include <optional>

#include "notebook/records.h"
#include "scene/scene.h"
#include "tester/tester.h"

namespace lab {

// Where the bench's readings go once the student has opened the notebook.
class ReadingSink {
public:
    // The time to stamp a reading with, in seconds since 1970-01-01T00:00:00Z.
    [[nodiscard]] virtual std::int64_t now() const = 0;
    // The readings the bench took by itself after a voltage step.
    virtual void automaticReading(const notebook::Row& row) = 0;

protected:
    ~ReadingSink() = default;
};

// What the two readouts show, as a row of the kind the bench is in: at a calibrate or a zero mark
// of the current-multiplier knob a calibrate or zero row (no decade); at a decade mark a dark
// current when no light reaches the tube, else a measurement; with the knob's close-up shut a
// measurement without a decade (the current readout then keeps an older reading). The filter and
// the aperture are the ones fitted, when there is exactly one of each. None while the tester is
// off (the readouts are dark) or a readout shows something that is not a number.
[[nodiscard]] std::optional<notebook::Row> readingOnShow(const Scene& bench, std::int64_t time);

// The readings on show as a measurement the bench writes by itself: only while the tester is on,
// the knob's close-up shows a decade mark (×10^-1 to ×10^-7, where the current readout follows
// the phototube) and light reaches the tube (the lamp lit, its cover off, one aperture and one
// filter fitted). None in any other state.
[[nodiscard]] std::optional<notebook::Row> measurementOnShow(const Scene& bench,
                                                             std::int64_t time);

// The recording rule: once a sink is given, each voltage step is written down at the next tick,
// when the refresh has put the step's readings on the readouts, if they make a measurement.
// Several steps between two ticks make one reading, of where the knob stopped.
// The voltage knob's handler tells it of each step.
class Recording : public TesterListener {
public:
    // From now on the readings go to `sink` (null: nowhere, as before the notebook was opened).
    void setSink(ReadingSink* sink);
    // The voltage knob took a step.
    void voltageStepped() override;
    // The tick has refreshed the readouts.
    void afterTick(const Scene& bench);

private:
    ReadingSink* m_sink = nullptr;
    bool m_stepWaiting = false;
};

}  // namespace lab

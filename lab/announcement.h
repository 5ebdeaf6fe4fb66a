// What a student hears after a key or a press: the changes on the bench worth saying, each said
// once. A screen reader hears the page only through what it is told, so whatever a sighted
// student would see change is put into words here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scene/scene.h"

namespace lab {

// Pieces of what is said are joined the way the program's own texts are.
inline constexpr std::string_view kSpeechSeparator = "，";

// What the bench shows of the things a student follows, read off the bench scene.
struct BenchView {
    std::string current;   // the current readout's text; empty while the tester is off
    std::string voltage;   // the voltage readout's text; empty while the tester is off
    std::string knobMark;  // the multiplier knob's mark; empty while its close-up is closed
    std::string lamp;      // whether the lamp is lit
    std::string cover;     // whether the lamp's cover is on
    std::string fittings;  // what is fitted to the dark box's window
    std::string prompt;    // the power prompt's heading and question; empty while it is closed

    friend bool operator==(const BenchView&, const BenchView&) = default;
};

[[nodiscard]] BenchView viewOf(const Scene& bench);

// What changed between two views, as one sentence: empty when nothing worth saying changed.
[[nodiscard]] std::string changesBetween(const BenchView& before, const BenchView& after);

// Follows the bench from key to key and press to press. A handler changes the scene at once, but
// the readouts follow only at the next tick: what a step changed there is said after that tick.
// Ticks that follow no step (a readout the student typed into, written over) say nothing.
class Announcer {
public:
    // The bench as the student last heard of it: before the first step, or after the last one.
    void start(const Scene& bench);
    // After a key or a press: what it changed at once; the readouts are said after the tick.
    [[nodiscard]] std::string afterStep(const Scene& bench);
    // After a tick: what the last step changed on the readouts, once.
    [[nodiscard]] std::string afterTick(const Scene& bench);

private:
    BenchView m_heard;
    bool m_stepPending = false;
};

}  // namespace lab

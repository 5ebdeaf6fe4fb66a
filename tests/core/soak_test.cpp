// A class's worth of random input through the laboratory's own input rule: moves, presses,
// releases and double clicks with every button at random points of every open window, keys
// (focus moves, presses, Increase, Decrease, Escape), text typed into the readouts, windows closed
// by the user, the lab notebook opened, and timer ticks in between. After every event the
// laboratory's own rules must still hold, the notebook's recording rule among them. A failing run shrinks its events to the shortest
// list that still fails and prints it as a test case to paste.
//
//   LAB_SOAK_SEED=<n> LAB_SOAK_EVENTS=<n> core_tests --gtest_filter='Soak.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lab_fixture.h"
#include "lab/parts.h"
#include "scene/actionable.h"
#include "scene/small_windows.h"
#include "lab/recording.h"
#include "notebook/records.h"
#include "tester/number_text.h"
#include "tester/tester_controls.h"

namespace {

using lab::WindowId;
using namespace lab::form2;

constexpr std::uint32_t kDefaultSeed = 20261213;
constexpr long kDefaultEvents = 100000;

enum class Kind { Move, Press, DoubleClick, Release, Type, Tick, Close, Key, OpenNotebook };

struct Event {
    Kind kind = Kind::Tick;
    WindowId window = WindowId::Form2;
    lab::Point at{};
    int button = 0;
    int element = 0;   // the readout typed into
    std::string text;  // what was typed
    lab::Key key = lab::Key::Tab;
};

const char* keyName(lab::Key k) {
    switch (k) {
        case lab::Key::Tab: return "Tab";
        case lab::Key::BackTab: return "BackTab";
        case lab::Key::Space: return "Space";
        case lab::Key::Enter: return "Enter";
        case lab::Key::Increase: return "Increase";
        case lab::Key::Decrease: return "Decrease";
        case lab::Key::Escape: return "Escape";
    }
    return "?";
}

const char* windowName(WindowId w) {
    switch (w) {
        case WindowId::Form2: return "Form2";
        case WindowId::Form4: return "Form4";
        case WindowId::Form5: return "Form5";
        case WindowId::Form6: return "Form6";
    }
    return "?";
}

// The event as a line of a test, for the shortest failing list.
std::string asCode(const Event& e) {
    std::ostringstream out;
    const std::string w = std::string("WindowId::") + windowName(e.window);
    const std::string p = "{" + std::to_string(e.at.x) + ", " + std::to_string(e.at.y) + "}";
    switch (e.kind) {
        case Kind::Move: out << "lab.move(" << w << ", " << p << ");"; break;
        case Kind::Press: out << "lab.press(" << w << ", " << p << ", " << e.button << ");"; break;
        case Kind::DoubleClick:
            out << "lab.doubleClick(" << w << ", " << p << ", " << e.button << ");";
            break;
        case Kind::Release:
            out << "lab.release(" << w << ", " << p << ", " << e.button << ");";
            break;
        case Kind::Type:
            out << "lab.type(" << w << ", " << e.element << ", \"" << e.text << "\");";
            break;
        case Kind::Tick: out << "lab.tick();"; break;
        case Kind::Close: out << "lab.closedByUser(" << w << ");"; break;
        case Kind::Key: out << "lab.key(" << w << ", lab::Key::" << keyName(e.key) << ");"; break;
        case Kind::OpenNotebook: out << "lab.setReadingSink(&notebook);"; break;
    }
    return out.str();
}

// What the windows are asked for: which secondary windows exist and which are on screen.
class WindowTracker : public lab::LabObserver {
public:
    void elementChanged(WindowId, int) override {}
    void showWindow(WindowId w) override {
        if (!exists(w)) {
            ++m_created[lab::slotOf(w)];
        }
        m_exists[lab::slotOf(w)] = true;
        m_shown[lab::slotOf(w)] = true;
    }
    void hideWindow(WindowId w) override { m_shown[lab::slotOf(w)] = false; }
    void discardWindow(WindowId w) override {
        m_exists[lab::slotOf(w)] = false;
        m_shown[lab::slotOf(w)] = false;
    }
    void endProgram() override { m_ended = true; }

    [[nodiscard]] bool exists(WindowId w) const { return m_exists[lab::slotOf(w)]; }
    [[nodiscard]] bool shown(WindowId w) const {
        return w == WindowId::Form2 || m_shown[lab::slotOf(w)];
    }
    [[nodiscard]] bool ended() const { return m_ended; }

private:
    bool m_exists[lab::kWindowCount] = {true, false, false, false};
    bool m_shown[lab::kWindowCount] = {true, false, false, false};
    int m_created[lab::kWindowCount] = {1, 0, 0, 0};
    bool m_ended = false;
};

// The lab notebook as the bench sees it: whatever it is given, kept in order, stamped with a clock
// that moves on by a second at each reading.
class KeptReadings : public lab::ReadingSink {
public:
    [[nodiscard]] std::int64_t now() const override { return kStart + static_cast<std::int64_t>(m_rows.size()); }
    void automaticReading(const lab::notebook::Row& row) override { m_rows.push_back(row); }
    [[nodiscard]] const std::vector<lab::notebook::Row>& rows() const { return m_rows; }

private:
    static constexpr std::int64_t kStart = 1'800'000'000;
    std::vector<lab::notebook::Row> m_rows;
};

// The readout text the refresh gives at the knob's position; none when the close-up is closed.
std::optional<std::string> expectedCurrent(const lab::Laboratory& lab) {
    const std::optional<int> position = lab::knobPosition(lab.bench());
    if (!position) {
        return std::nullopt;
    }
    const lab::Measurements& v = lab.values();
    constexpr int kFirstDecade = 3;
    constexpr int kLastDecade = 9;
    if (*position >= kFirstDecade && *position <= kLastDecade) {
        double factor = 1.0;
        for (int p = kFirstDecade; p < *position; ++p) {
            factor *= 10.0;
        }
        return lab::NumberText(v.PhotoCurrent * factor);
    }
    if (*position == 2 || *position == 10) {
        return v.ZeroDrift == 0 ? std::string(".00") : lab::NumberText(v.ZeroDrift * 0.01);
    }
    return lab::NumberText(v.CalibrationReading);
}

int visibleCount(const lab::Scene& s, std::initializer_list<int> ids) {
    int n = 0;
    for (const int id : ids) {
        n += s.isVisible(id) ? 1 : 0;
    }
    return n;
}

// Runs events on a fresh laboratory; the first broken rule, or nothing.
class SoakRun {
public:
    SoakRun() {
        m_lab.setObserver(&m_windows);
        m_lab.load();
    }
    ~SoakRun() {
        m_lab.setReadingSink(nullptr);
        m_lab.setObserver(nullptr);
    }

    std::optional<std::string> apply(const Event& e) {
        const lab::Measurements before = m_lab.values();
        const std::string currentBefore = m_lab.bench().text(Text1);
        const std::size_t readingsBefore = m_notebook.rows().size();
        // The element a press lands on: the only one whose handler may change a value.
        std::optional<int> pressed;
        switch (e.kind) {
            case Kind::Move: m_lab.move(e.window, e.at); break;
            case Kind::Press:
                pressed = m_lab.scene(e.window).elementAt(e.at);
                m_lab.press(e.window, e.at, e.button);
                break;
            case Kind::DoubleClick: m_lab.doubleClick(e.window, e.at, e.button); break;
            case Kind::Release: m_lab.release(e.window, e.at, e.button); break;
            case Kind::Type: m_lab.type(e.window, e.element, e.text); break;
            case Kind::Tick: m_lab.tick(); break;
            case Kind::Close: m_lab.closedByUser(e.window); break;
            case Kind::Key:
                // A key acts where the focus is, as the mouse would there.
                if (const auto part = m_lab.focus(e.window)) {
                    pressed = lab::reachableElement(m_lab.scene(e.window), lab::partAt(e.window, *part));
                }
                m_lab.key(e.window, e.key);
                break;
            case Kind::OpenNotebook:
                // Opened once; opening it again only brings its window to the front.
                if (!m_notebookOpen) {
                    m_lab.setReadingSink(&m_notebook);
                    m_notebookOpen = true;
                    m_stepSinceTick = false;
                }
                break;
        }
        if (auto broken = valuesChangedOnlyByTheirControls(before, e, pressed)) {
            return broken;
        }
        if (auto broken = recordingRule(e, pressed, readingsBefore)) {
            return broken;
        }
        if (auto broken = pictureRules()) {
            return broken;
        }
        if (e.kind == Kind::Tick) {
            return readoutsAfterTick(currentBefore);
        }
        return std::nullopt;
    }

    [[nodiscard]] const lab::Laboratory& laboratory() const { return m_lab; }
    [[nodiscard]] std::size_t readingsRecorded() const { return m_notebook.rows().size(); }

    // Where the next event may go: the bench, or a secondary window on screen.
    [[nodiscard]] std::vector<WindowId> openWindows() const {
        std::vector<WindowId> open;
        for (const WindowId w : lab::kWindows) {
            if (m_windows.shown(w)) {
                open.push_back(w);
            }
        }
        return open;
    }

private:
    std::optional<std::string> valuesChangedOnlyByTheirControls(const lab::Measurements& before,
                                                                const Event& e,
                                                                std::optional<int> pressed) {
        const lab::Measurements& after = m_lab.values();
        const bool onBench =
            e.window == WindowId::Form2 && (e.kind == Kind::Press || e.kind == Kind::Key);
        const bool voltageKnob = onBench && pressed == Label22;
        const bool zeroKnob = onBench && pressed == Label20;
        const bool calibrateKnob = onBench && pressed == Label21;
        if (!voltageKnob && (after.VoltageCentivolts != before.VoltageCentivolts ||
                             after.PhotoCurrent != before.PhotoCurrent)) {
            return "the voltage or the photocurrent changed without the voltage knob";
        }
        if (!zeroKnob && after.ZeroDrift != before.ZeroDrift) {
            return "the zero drift changed without the zero knob";
        }
        if (!calibrateKnob && after.CalibrationReading != before.CalibrationReading) {
            return "the calibration reading changed without the calibrate knob";
        }
        return std::nullopt;
    }

    // Once the notebook is open, a reading is written at the tick after the voltage knob was
    // pressed, and only then, when the readouts are lit, the current knob is at a decade and light
    // reaches the tube; it holds what the readouts show after that tick.
    std::optional<std::string> recordingRule(const Event& e, std::optional<int> pressed,
                                             std::size_t readingsBefore) {
        const std::size_t written = m_notebook.rows().size() - readingsBefore;
        const bool knobPressed =
            e.window == WindowId::Form2 && pressed == Label22 &&
            (e.kind == Kind::Press || (e.kind == Kind::Key && (e.key == lab::Key::Space ||
                                                                e.key == lab::Key::Enter ||
                                                                e.key == lab::Key::Increase ||
                                                                e.key == lab::Key::Decrease)));
        if (e.kind != Kind::Tick) {
            m_stepSinceTick = m_stepSinceTick || (m_notebookOpen && knobPressed);
            return written == 0 ? std::nullopt
                                : std::optional<std::string>("a reading written between ticks");
        }
        const bool stepped = m_stepSinceTick;
        m_stepSinceTick = false;
        if (!stepped) {
            return written == 0 ? std::nullopt
                                : std::optional<std::string>("a reading written with no voltage step");
        }
        const lab::Scene& s = m_lab.bench();
        const std::optional<int> position = lab::knobPosition(s);
        constexpr int kFirstDecadeMark = 3;
        constexpr int kLastDecadeMark = 9;
        const bool atDecade = position && *position >= kFirstDecadeMark && *position <= kLastDecadeMark;
        const bool lightOnTube = s.isVisible(Image2) && s.isVisible(Image12) &&
                                 visibleCount(s, {Image5, Image6}) == 1 &&
                                 visibleCount(s, {Image7, Image8, Image9, Image10, Image11}) == 1;
        const bool expected = s.isVisible(Text1) && s.isVisible(Text2) && atDecade && lightOnTube;
        if (written != (expected ? 1U : 0U)) {
            return "a voltage step wrote " + std::to_string(written) + " readings, " +
                   (expected ? "1 expected" : "none expected");
        }
        if (written == 1) {
            const lab::notebook::Row& row = m_notebook.rows().back();
            if (row.voltageText != s.text(Text2) || row.currentText != s.text(Text1)) {
                return "the reading written (" + row.voltageText + ", " + row.currentText +
                       ") is not what the readouts show (" + s.text(Text2) + ", " + s.text(Text1) + ")";
            }
            if (row.kind != lab::notebook::RowKind::Measurement ||
                row.decade != *position - kFirstDecadeMark + lab::notebook::kFirstDecade) {
                return "the reading written is not a measurement at the knob's decade";
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> pictureRules() {
        const lab::Scene& s = m_lab.bench();
        const int knobs = visibleCount(s, {Image15, Image16, Image17, Image19, Image20, Image21,
                                           Image22, Image23, Image24, Image25});
        if (knobs > 1) {
            return "more than one knob picture above the base picture";
        }
        if (knobs == 1 && !s.isVisible(Image14)) {
            return "a knob picture without the close-up's base picture";
        }
        if (s.isVisible(Image3) != s.isVisible(Image12)) {
            return "the bare exit tube and the cover on the table disagree";
        }
        if (s.isVisible(Shape1) != (s.isVisible(Image2) && s.isVisible(Image12))) {
            return "the beam does not follow the lamp and its cover";
        }
        if (visibleCount(s, {Image5, Image6}) > 1) {
            return "two apertures fitted";
        }
        if (visibleCount(s, {Image7, Image8, Image9, Image10, Image11}) > 1) {
            return "two filters fitted";
        }
        if (s.isVisible(Image13) && !s.isVisible(Image4)) {
            return "the window cap on the table with the window close-up shut";
        }
        if (s.isVisible(Text1) != s.isVisible(Text2)) {
            return "one readout on, the other off";
        }
        if (m_windows.ended()) {
            return "the program ended though the bench was never closed";
        }
        return std::nullopt;
    }

    std::optional<std::string> readoutsAfterTick(const std::string& currentBefore) {
        const lab::Scene& s = m_lab.bench();
        if (s.text(Text2) != lab::NumberText(m_lab.values().VoltageCentivolts * 0.01)) {
            return "the voltage readout shows " + s.text(Text2);
        }
        const std::optional<std::string> current = expectedCurrent(m_lab);
        if (current && s.text(Text1) != *current) {
            return "the current readout shows " + s.text(Text1) + " for " + *current;
        }
        if (!current && s.text(Text1) != currentBefore) {
            return "the frozen current readout changed to " + s.text(Text1);
        }
        return std::nullopt;
    }

    lab::Laboratory m_lab;
    WindowTracker m_windows;
    KeptReadings m_notebook;
    bool m_notebookOpen = false;
    bool m_stepSinceTick = false;
};

// Replays events on a fresh laboratory: the first broken rule and where, or nothing.
struct Failure {
    std::size_t at = 0;
    std::string rule;
};
std::optional<Failure> replay(const std::vector<Event>& events) {
    SoakRun run;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (auto broken = run.apply(events[i])) {
            return Failure{i, *broken};
        }
    }
    return std::nullopt;
}

// The shortest list found that still fails: chunks, then single events, are dropped while the
// failure stays.
using Fails = std::function<bool(const std::vector<Event>&)>;
std::vector<Event> shrink(std::vector<Event> events, const Fails& fails) {
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < events.size();) {
            std::vector<Event> fewer(events.begin(), events.begin() + static_cast<long>(start));
            const std::size_t end = std::min(events.size(), start + chunk);
            fewer.insert(fewer.end(), events.begin() + static_cast<long>(end), events.end());
            if (fails(fewer)) {
                events = std::move(fewer);
            } else {
                start += chunk;
            }
        }
    }
    return events;
}

class RandomInput {
public:
    // `measuringShare` in a hundred of the events are a measuring student's: the voltage knob
    // pressed and released with either button, or a tick.
    explicit RandomInput(std::uint32_t seed, int measuringShare = 0)
        : m_random(seed), m_measuringShare(measuringShare) {}

    // The next event. Half the pointer's points are aimed at a part that is showing, as a student
    // aims at a knob; the rest fall anywhere in the window.
    Event next(const lab::Laboratory& lab, const std::vector<WindowId>& open) {
        Event e;
        if (between(0, 99) < m_measuringShare) {
            return measuring(lab);
        }
        const int roll = between(0, 99);
        e.window = open[static_cast<std::size_t>(between(0, static_cast<int>(open.size()) - 1))];
        const lab::WindowSpec& frame = lab::windowSpec(e.window);
        e.at = {between(0, frame.clientWidth - 1), between(0, frame.clientHeight - 1)};
        const lab::Scene& scene = lab.scene(e.window);
        const int aimed = between(0, scene.size() - 1);
        const lab::ElementSpec& part = scene.row(aimed);
        if (between(0, 1) == 0 && scene.isVisible(aimed) && lab::takesMouse(part.kind) &&
            part.rect.width > 0 && part.rect.height > 0) {
            e.at = {part.rect.left + between(0, part.rect.width - 1),
                    part.rect.top + between(0, part.rect.height - 1)};
        }
        // The left button most, so that the knobs travel both ways.
        const int hand = between(0, 9);
        e.button = hand < 5 ? lab::kLeftButton : hand < 8 ? lab::kRightButton : lab::kMiddleButton;
        if (roll < 25) {
            e.kind = Kind::Move;
        } else if (roll < 46) {
            e.kind = Kind::Press;
            m_lastPress = e;
        } else if (roll < 67) {
            e.kind = Kind::Release;
            // Mostly where the button went down, as a click; now and then after a drag.
            if (m_lastPress && between(0, 3) != 0) {
                e.window = m_lastPress->window;
                e.at = m_lastPress->at;
                e.button = m_lastPress->button;
            }
        } else if (roll < 70) {
            e.kind = Kind::DoubleClick;
        } else if (roll < 73) {
            e.kind = Kind::Type;
            e.window = WindowId::Form2;
            e.element = between(0, 1) == 0 ? Text1 : Text2;
            e.text = std::to_string(between(-999, 999));
        } else if (roll < 85) {
            e.kind = Kind::Key;
            e.key = kKeys[between(0, static_cast<int>(std::size(kKeys)) - 1)];
        } else if (roll < 87 && open.size() > 1) {
            e.kind = Kind::Close;
            e.window = open[static_cast<std::size_t>(between(1, static_cast<int>(open.size()) - 1))];
        } else if (roll == 87 && between(0, 9) == 0) {
            e.kind = Kind::OpenNotebook;
        } else {
            e.kind = Kind::Tick;
        }
        return e;
    }

private:
    Event measuring(const lab::Laboratory& lab) {
        Event e;
        const int roll = between(0, 2);
        e.kind = roll == 0 ? Kind::Press : roll == 1 ? Kind::Release : Kind::Tick;
        e.at = lab::actionablePoint(lab.bench(), Label22).value_or(lab::Point{});
        e.button = between(0, 2) == 0 ? lab::kRightButton : lab::kLeftButton;
        return e;
    }

    static constexpr lab::Key kKeys[] = {lab::Key::Tab,      lab::Key::Tab,      lab::Key::BackTab,
                                         lab::Key::Space,    lab::Key::Enter,    lab::Key::Increase,
                                         lab::Key::Increase, lab::Key::Decrease, lab::Key::Escape};
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    std::mt19937 m_random;
    int m_measuringShare = 0;
    std::optional<Event> m_lastPress;
};

long fromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// A click on a part wherever the mouse rule gives it the pointer, played on `lab` and kept as
// events.
void clickOn(lab::Laboratory& lab, WindowId window, int element, std::vector<Event>& events) {
    const std::optional<lab::Point> at = lab::actionablePoint(lab.scene(window), element);
    ASSERT_TRUE(at.has_value()) << "element " << element << " cannot be clicked";
    Event e;
    e.window = window;
    e.at = *at;
    e.button = lab::kLeftButton;
    e.kind = Kind::Press;
    events.push_back(e);
    lab.press(window, e.at, e.button);
    e.kind = Kind::Release;
    events.push_back(e);
    lab.release(window, e.at, e.button);
}

// A student's preparation as events: the tester on, its knob at x10^-7, the larger aperture and
// the 365 nm filter fitted, the lamp lit, its cover off and the notebook open. From here every
// voltage step is a reading to write down.
std::vector<Event> measuringBench() {
    namespace box = lab::form4;
    std::vector<Event> events;
    lab::Laboratory lab;
    lab.load();
    for (const int part : {Label11, Label17, Label15, Image14, Image15, Image16, Image17, Image19,
                           Image20, Image21, Image22}) {
        clickOn(lab, WindowId::Form2, part, events);
    }
    clickOn(lab, WindowId::Form2, Label13, events);
    clickOn(lab, WindowId::Form4, box::Label11, events);
    clickOn(lab, WindowId::Form2, Label13, events);
    clickOn(lab, WindowId::Form4, box::Label3, events);
    clickOn(lab, WindowId::Form2, Label1, events);
    clickOn(lab, WindowId::Form2, Label5, events);
    Event open;
    open.kind = Kind::OpenNotebook;
    events.push_back(open);
    return events;
}

// Plays `count` random events after `prepared` ones; fails with the shortest failing list. The
// number of readings written to the notebook.
std::size_t soak(const std::vector<Event>& prepared, std::uint32_t seed, long count,
                 int measuringShare = 0) {
    RandomInput input(seed, measuringShare);
    SoakRun run;
    std::vector<Event> events;
    long ticks = 0;
    for (std::size_t i = 0; i < prepared.size() + static_cast<std::size_t>(count); ++i) {
        const Event e = i < prepared.size() ? prepared[i]
                                            : input.next(run.laboratory(), run.openWindows());
        events.push_back(e);
        ticks += e.kind == Kind::Tick ? 1 : 0;
        if (const auto broken = run.apply(e)) {
            const std::vector<Event> shortest =
                shrink(events, [](const std::vector<Event>& list) { return replay(list).has_value(); });
            std::string code;
            for (const Event& s : shortest) {
                code += "    " + asCode(s) + "\n";
            }
            ADD_FAILURE() << "seed " << seed << ", event " << i << ": " << *broken
                   << "\nshortest failing list (" << shortest.size() << " events):\n"
                   << "    KeptReadings notebook;\n    lab::Laboratory lab;\n    lab.load();\n"
                   << code;
            return run.readingsRecorded();
        }
    }
    std::printf("  %ld random events (%ld ticks, %zu readings written to the notebook), seed %u: "
                "every rule held\n",
                count, ticks, run.readingsRecorded(), seed);
    return run.readingsRecorded();
}

std::uint32_t seedFromEnvironment() {
    return static_cast<std::uint32_t>(fromEnvironment("LAB_SOAK_SEED", kDefaultSeed));
}

TEST(Soak, RandomInputKeepsEveryRuleOfTheLaboratory) {
    soak({}, seedFromEnvironment(), fromEnvironment("LAB_SOAK_EVENTS", kDefaultEvents));
}

// The same from a bench set up for measuring with the notebook open, with most events the
// voltage knob's and the clock's, so that the recording rule is exercised on its writing side
// too. Random clicks soon spoil the set-up, so the soak starts afresh from it a number of times.
TEST(Soak, RandomInputOnAMeasuringBenchKeepsTheRecordingRule) {
    constexpr int kFreshStarts = 20;
    constexpr int kMeasuringShare = 90;
    const std::vector<Event> prepared = measuringBench();
    ASSERT_FALSE(HasFatalFailure());
    const std::uint32_t seed = seedFromEnvironment();
    const long count = fromEnvironment("LAB_SOAK_EVENTS", kDefaultEvents) / kFreshStarts;
    std::size_t readings = 0;
    for (int start = 0; start < kFreshStarts && !HasFailure(); ++start) {
        readings += soak(prepared, seed + static_cast<std::uint32_t>(start), count, kMeasuringShare);
    }
    std::printf("  %zu readings written in all\n", readings);
    EXPECT_GT(readings, 0U) << "the set-up never got as far as writing a reading";
}

TEST(Soak, TheShrinkerFindsTheShortestListThatBreaksARule) {
    // A made-up rule broken by a right press on the voltage knob, hidden among other events: the
    // run is replayed on fresh laboratories, so the list shrinks to that press alone.
    std::vector<Event> events;
    RandomInput input(7);
    const lab::Laboratory atRest;
    for (int i = 0; i < 200; ++i) {
        Event e = input.next(atRest, {WindowId::Form2});
        if (e.kind == Kind::Close || e.kind == Kind::Type) {
            e.kind = Kind::Tick;
        }
        if (e.kind == Kind::Press && lab::Laboratory().bench().elementAt(e.at) == Label22) {
            e.kind = Kind::Move;  // no press on the knob but the planted one
        }
        events.push_back(e);
    }
    Event planted;
    planted.kind = Kind::Press;
    planted.at = {6700, 4600};  // the voltage knob
    planted.button = lab::kRightButton;
    events.insert(events.begin() + 120, planted);

    // The made-up rule: the voltage never goes down. The planted press is the only one to break it.
    const Fails breaks = [](const std::vector<Event>& list) {
        lab::Laboratory lab;
        lab.load();
        for (const Event& e : list) {
            const int before = lab.values().VoltageCentivolts;
            if (e.kind == Kind::Press) {
                lab.press(e.window, e.at, e.button);
            }
            if (lab.values().VoltageCentivolts < before) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(breaks(events));
    const std::vector<Event> list = shrink(events, breaks);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(asCode(list.front()), "lab.press(WindowId::Form2, {6700, 4600}, 2);");
}

}  // namespace

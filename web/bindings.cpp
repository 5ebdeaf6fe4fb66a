// The laboratory for the page: one lab::Laboratory, and the page's calls converted to and from
// JavaScript values. It decides nothing: every rule is the core's, and what changed is collected
// from the core's observer for the page to read after each call.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstdio>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lab/accessible_names.h"
#include "lab/announcement.h"
#include "lab/keyboard.h"
#include "lab/knob_value.h"
#include "lab/lab_observer.h"
#include "lab/laboratory.h"
#include "lab/parts.h"
#include "lab/touch_press.h"
#include "notebook/csv.h"
#include "notebook/file_format.h"
#include "notebook/fit.h"
#include "notebook/results_text.h"
#include "notebook_chart_values.h"
#include "notebook_desk.h"
#include "part_roles.h"
#include "picture_names.h"
#include "scene/text_wrap.h"
#include "scene/windows.h"

using emscripten::val;

namespace {

// Text crosses as UTF-8 both ways.
val text(std::string_view s) { return val(std::string(s)); }

// Turns the page's window number into the core's id by position in lab::kWindows. Every binding
// takes windows by this number, and events go back as lab::indexOf of the id.
lab::WindowId windowOf(int index) { return lab::kWindows[index]; }

// Two lowercase hex digits per channel, so red 255, green 128, blue 0 gives "#ff8000". The buffer
// of 8 holds the seven characters and the terminating null.
std::string cssColour(lab::Colour c) {
    std::array<char, 8> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "#%02x%02x%02x", lab::red(c), lab::green(c),
                  lab::blue(c));
    return buffer.data();
}

// A value outside the enumerators falls through to an empty name.
const char* kindName(lab::ElementKind kind) {
    switch (kind) {
        case lab::ElementKind::Picture: return "picture";
        case lab::ElementKind::Caption: return "caption";
        case lab::ElementKind::Hotspot: return "hotspot";
        case lab::ElementKind::Readout: return "readout";
        case lab::ElementKind::Shape: return "shape";
        case lab::ElementKind::Line: return "line";
    }
    return "";
}

// The cursors by the names of their drawings in assets/cursors.
const char* cursorName(lab::CursorShape shape) {
    // Any shape outside the cases becomes the plain arrow.
    switch (shape) {
        case lab::CursorShape::Arrow: return "arrow";
        case lab::CursorShape::UpLeftHand: return "hand_upleft";
        case lab::CursorShape::LeftHand: return "hand_left";
        case lab::CursorShape::UpHand: return "hand_up";
        case lab::CursorShape::UpRightHand: return "hand_upright";
    }
    return "arrow";
}

// Only Zhongsong has its own name; every other face is given as "song".
const char* faceName(lab::FontFace face) {
    return face == lab::FontFace::Zhongsong ? "zhongsong" : "song";
}

// A style outside the three falls back to "fixed".
const char* borderName(lab::BorderStyle border) {
    switch (border) {
        case lab::BorderStyle::FixedSingle: return "fixed";
        case lab::BorderStyle::FixedToolWindow: return "tool";
        case lab::BorderStyle::Sizable: return "sizable";
    }
    return "fixed";
}

// Any other action gets an empty name.
const char* actionName(lab::PartAction action) {
    switch (action) {
        case lab::PartAction::Press: return "press";
        case lab::PartAction::Increase: return "increase";
        case lab::PartAction::Decrease: return "decrease";
    }
    return "";
}

// Exact, case-sensitive match against a fixed table. An unknown name gives no key, which key()
// reports as not used.
std::optional<lab::Key> keyOf(const std::string& name) {
    using lab::Key;
    constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"Tab", Key::Tab},         {"BackTab", Key::BackTab},   {"Space", Key::Space},
        {"Enter", Key::Enter},     {"Increase", Key::Increase}, {"Decrease", Key::Decrease},
        {"Escape", Key::Escape},
    };
    for (const auto& [n, key] : kKeys) {
        if (n == name) {
            return key;
        }
    }
    return std::nullopt;
}

// A plain object with the field names the page reads; pointOf does the same for points.
val rectOf(const lab::Rect& r) {
    val o = val::object();
    o.set("left", r.left);
    o.set("top", r.top);
    o.set("width", r.width);
    o.set("height", r.height);
    return o;
}

val pointOf(const lab::Point& p) {
    val o = val::object();
    o.set("x", p.x);
    o.set("y", p.y);
    return o;
}


// A time of the notebook as the student's clock shows it, in the browser's time zone.
std::string localText(std::int64_t seconds, const char* format) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    std::array<char, 32> buffer{};
    // If localtime_r fails, or strftime returns 0 because the text would not fit in 32 bytes, the
    // seconds are given as bare decimal digits.
    if (localtime_r(&t, &local) == nullptr ||
        std::strftime(buffer.data(), buffer.size(), format, &local) == 0) {
        return std::to_string(seconds);
    }
    return buffer.data();
}

// "2026-12-13 08:35:41": a reading's date and time in the CSV, as the desktop writes it.
std::string localDateTimeText(std::int64_t seconds) {
    return localText(seconds, "%Y-%m-%d %H:%M:%S");
}

// "2026-12-13 08:35": when a run started.
std::string runStartText(std::int64_t seconds) { return localText(seconds, "%Y-%m-%d %H:%M"); }

// Any range of string-like items becomes a JavaScript array of strings, in the same order.
val textList(const auto& texts) {
    val list = val::array();
    for (const auto& t : texts) {
        list.call<void>("push", text(t));
    }
    return list;
}

// A negative or past-the-end number gives null. Callers then use an empty run, so a stale run
// number yields empty tables and charts.
const lab::notebook::Run* runAt(const lab::notebook::Notebook& notebook, int run) {
    const auto& runs = notebook.runs();
    return run >= 0 && static_cast<std::size_t>(run) < runs.size()
               ? &runs[static_cast<std::size_t>(run)]
               : nullptr;
}

// Index 0 holds the larger aperture's analysis, index 1 the smaller's.
std::array<lab::notebook::ApertureAnalysis, 2> analysesOf(const lab::notebook::Run& run) {
    return {lab::notebook::analyseAperture(run, lab::notebook::Aperture::Larger),
            lab::notebook::analyseAperture(run, lab::notebook::Aperture::Smaller)};
}


// Owns one laboratory, the notebook desk, the announcer and one touch tracker per window. The core
// reports through the private observer overrides into the change lists. Input methods add
// sentences to m_announcement. takeChanges hands everything to the page and empties it, so the
// page calls it after each call or tick.
class WebLab final : private lab::LabObserver {
public:
    WebLab() {
        // The observer is set before load, so anything load reports already lands in the change
        // lists. The announcer then starts from the bench as loaded.
        m_lab.setObserver(this);
        m_lab.load();
        m_announcer.start(m_lab.bench());
    }
    WebLab(const WebLab&) = delete;
    WebLab& operator=(const WebLab&) = delete;
    // Members are destroyed in reverse order, m_notebook before m_lab. Detaching the sink
    // (m_notebook) and the observer (this) first keeps m_lab from calling into them while they are
    // torn down.
    ~WebLab() {
        m_lab.setReadingSink(nullptr);
        m_lab.setObserver(nullptr);
    }

    // ---- What each window is made of -------------------------------------------------------

    static int windowCount() { return lab::kWindowCount; }

    // "centred" is true only for a window that starts at the centre of the screen.
    static val windowFrame(int w) {
        const lab::WindowId id = windowOf(w);
        const lab::WindowSpec& frame = lab::windowSpec(id);
        val o = val::object();
        o.set("name", text(frame.name));
        o.set("title", text(frame.title));
        o.set("clientWidth", frame.clientWidth);
        o.set("clientHeight", frame.clientHeight);
        o.set("border", val(borderName(frame.border)));
        o.set("centred", frame.start == lab::StartPosition::CentreScreen);
        // The system's selection highlight is CSS's own system colour of that name.
        o.set("background", frame.backgroundKind == lab::WindowBackground::SelectionHighlight
                                ? val("Highlight")
                                : text(cssColour(frame.background)));
        o.set("alert", lab::windowRole(id) == lab::WindowRole::Alert);
        o.set("label", text(lab::windowLabel(id)));
        o.set("message", text(lab::windowMessage(id)));
        o.set("takesFocus", lab::takesKeyboardFocus(id));
        return o;
    }

    // One object per element spec in catalogue order, with every field set whatever the element's
    // kind.
    static val catalogue(int w) {
        val rows = val::array();
        for (const lab::ElementSpec& e : lab::windowSpec(windowOf(w)).catalogue) {
            val o = val::object();
            o.set("id", e.id);
            o.set("name", text(e.name));
            o.set("kind", val(kindName(e.kind)));
            o.set("rect", rectOf(e.rect));
            o.set("text", text(e.text));
            o.set("foreground", text(cssColour(e.foreground)));
            o.set("background", text(cssColour(e.background)));
            o.set("opaque", e.opaque);
            o.set("centred", e.align == lab::Align::Centre);
            o.set("face", val(faceName(e.font.face)));
            o.set("points", e.font.points);
            o.set("bold", e.font.bold);
            o.set("picture", text(labweb::pictureName(e.picture)));
            o.set("from", pointOf(e.from));
            o.set("to", pointOf(e.to));
            o.set("lineWidth", e.lineWidthPixels);
            o.set("framed", e.framed);
            rows.call<void>("push", o);
        }
        return rows;
    }

    // Static parts in partsOf order. partStates reports in the same order, so the page pairs the
    // two lists by position.
    static val parts(int w) {
        const lab::WindowId id = windowOf(w);
        val list = val::array();
        for (const lab::Part& part : lab::partsOf(id)) {
            val o = val::object();
            o.set("role", val(labweb::roleName(part.role)));
            o.set("name", text(lab::partName(id, part)));
            o.set("rect", rectOf(lab::partRect(id, part)));
            o.set("takesFocus", lab::takesTabStop(id, part));
            val elements = val::array();
            for (const int e : part.elements) {
                elements.call<void>("push", e);
            }
            o.set("elements", elements);
            list.call<void>("push", o);
        }
        return list;
    }

    // ---- What each window shows now ----------------------------------------------------------

    bool isVisible(int w, int element) const { return scene(w).isVisible(element); }
    // Exported to the page as "text".
    val elementText(int w, int element) const { return text(scene(w).text(element)); }

    // Each part as it is now: whether it can be reached, its description, what it offers, and a
    // knob's value.
    val partStates(int w) const {
        const lab::WindowId id = windowOf(w);
        val list = val::array();
        // The part's position in partsOf is what actionsOf takes, so this count must follow the
        // same order.
        int index = 0;
        for (const lab::Part& part : lab::partsOf(id)) {
            val o = val::object();
            o.set("showing", lab::isShowing(scene(w), part));
            o.set("description", text(lab::partValue(m_lab.bench(), part)));
            val actions = val::array();
            for (const lab::PartAction a : lab::actionsOf(m_lab, id, index)) {
                actions.call<void>("push", val(actionName(a)));
            }
            o.set("actions", actions);
            // Only parts that knobValue recognises carry a "value".
            if (const auto value = lab::knobValue(m_lab, id, part)) {
                val v = val::object();
                v.set("now", value->now);
                // A knob that turns on without end has no least and no most to tell.
                if (value->hasStops()) {
                    v.set("least", value->least);
                    v.set("most", value->most);
                }
                o.set("value", v);
            }
            list.call<void>("push", o);
            ++index;
        }
        return list;
    }

    std::string cursorAt(int w, int x, int y) const {
        return cursorName(m_lab.cursorAt(windowOf(w), {x, y}));
    }

    // -1 when the window has no focused part.
    int focus(int w) const { return m_lab.focus(windowOf(w)).value_or(-1); }

    // ---- The student's input ------------------------------------------------------------------

    void press(int w, int x, int y, int button) {
        // A press, double click, release, accepted key or user close counts as a step, so the
        // announcer may speak after it.
        m_lab.press(windowOf(w), {x, y}, button);
        stepped();
    }
    void doubleClick(int w, int x, int y, int button) {
        m_lab.doubleClick(windowOf(w), {x, y}, button);
        stepped();
    }
    void release(int w, int x, int y, int button) {
        m_lab.release(windowOf(w), {x, y}, button);
        stepped();
    }
    // A move is not a step, so hovering produces no announcement.
    void move(int w, int x, int y) { m_lab.move(windowOf(w), {x, y}); }

    // A finger or a pen, through the core's touch rule; the time in milliseconds.
    void touchDown(int w, int x, int y, double ms) {
        // The window's TouchPress turns the gesture into pointer steps, and playTouch feeds them
        // to the laboratory.
        playTouch(w, touch(w).down({x, y}, static_cast<lab::Milliseconds>(ms)));
    }
    void touchMove(int w, int x, int y, double ms) {
        playTouch(w, touch(w).moved({x, y}, static_cast<lab::Milliseconds>(ms)));
    }
    void touchHeld(int w, double ms) {
        playTouch(w, touch(w).held(static_cast<lab::Milliseconds>(ms)));
    }
    void touchUp(int w, int x, int y, double ms) {
        playTouch(w, touch(w).up({x, y}, static_cast<lab::Milliseconds>(ms)));
    }
    void touchCancel(int w) { playTouch(w, touch(w).cancel()); }
    // Asks the window's own touch tracker whether a touch is in progress.
    bool touchIsDown(int w) const { return m_touch[static_cast<std::size_t>(w)].isDown(); }

    bool key(int w, const std::string& name) {
        const auto k = keyOf(name);
        // An unknown name or a key the core does not use gives false and no step.
        const bool used = k && m_lab.key(windowOf(w), *k);
        if (used) {
            stepped();
        }
        return used;
    }
    void fieldFocus(int w, int element) {
        // A negative element means no field has focus.
        m_lab.fieldFocus(windowOf(w), element < 0 ? std::nullopt : std::optional<int>(element));
    }
    void type(int w, int element, const std::string& typed) {
        m_lab.type(windowOf(w), element, typed);
    }
    void resized(int w, int widthTwips, int heightTwips) {
        m_lab.resized(windowOf(w), widthTwips, heightTwips);
    }
    void closedByUser(int w) {
        m_lab.closedByUser(windowOf(w));
        stepped();
    }
    void tick() {
        // Once the program has ended, ticks are ignored, so the core and the announcer stay as
        // they were at the end.
        if (m_ended) {
            return;
        }
        m_lab.tick();
        say(m_announcer.afterTick(m_lab.bench()));
    }

    // ---- What changed since the page last asked -----------------------------------------------

    // {elements: [[window, element], ...], windows: [[what, window], ...], ended, announcement}
    val takeChanges() {
        val o = val::object();
        // Each element change is a [window index, element] pair, and each window event is [what,
        // window index].
        o.set("elements", m_changes);
        o.set("windows", m_windowEvents);
        o.set("ended", m_ended);
        o.set("announcement", text(m_announcement));
        o.set("notebook", m_notebook.takeChanged());
        // Lists and announcement start empty again, so each change is handed over only once.
        m_changes = val::array();
        m_windowEvents = val::array();
        m_announcement.clear();
        return o;
    }

    // A caption's lines within its width, measured by the page's own font in twips.
    static val wrapText(const std::string& caption, double width, val measure) {
        // Each piece is converted to UTF-8 and passed to the page's measure function, whose result
        // is read as a number of twips.
        const lab::TextMeasure measured = [&measure](std::u32string_view piece) {
            return measure(text(lab::toUtf8(piece))).as<double>();
        };
        val lines = val::array();
        for (const std::u32string& line : lab::wrapText(lab::toUtf32(caption), width, measured)) {
            lines.call<void>("push", text(lab::toUtf8(line)));
        }
        return lines;
    }

    // ---- The lab notebook ----------------------------------------------------------------------

    // The student opened the notebook: from now on the bench's readings go into it.
    void openNotebook() { m_lab.setReadingSink(&m_notebook); }

    // The notebook from its file's text; the reason in one line when it is not one.
    std::string loadNotebook(val fileBytes, bool readOnly) {
        // A string as long as the page's byte array. A typed memory view over its bytes lets
        // JavaScript's set copy the array in, with no text decoding on the way.
        std::string fileText(fileBytes["length"].as<std::size_t>(), '\0');
        val(emscripten::typed_memory_view(fileText.size(),
                                          reinterpret_cast<unsigned char*>(fileText.data())))
            .call<void>("set", fileBytes);
        return m_notebook.load(fileText, readOnly);
    }
    // The serialized notebook crosses as bytes, not text.
    val notebookFile() const { return bytes(lab::notebook::serialize(notebook())); }
    val notebookCsv(int run) const {
        const lab::notebook::Run* r = runAt(notebook(), run);
        // A missing run gives an empty span, so only what csvText makes of no rows comes back.
        return bytes(lab::notebook::csvText(
            r != nullptr ? std::span<const lab::notebook::Row>(r->rows)
                         : std::span<const lab::notebook::Row>(),
            localDateTimeText));
    }

    // Ctrl+C: the rows at the given indices of a run as the desktop puts them on the clipboard.
    std::string notebookCopyText(int run, val rows) const {
        const lab::notebook::Run* r = runAt(notebook(), run);
        if (r == nullptr) {
            return {};
        }
        // Negative row numbers are dropped before the indices reach clipboardText.
        std::vector<std::size_t> indices;
        for (const int i : emscripten::vecFromJSArray<int>(rows)) {
            if (i >= 0) {
                indices.push_back(static_cast<std::size_t>(i));
            }
        }
        return lab::notebook::clipboardText(r->rows, indices, localDateTimeText);
    }

    // Everything the notebook's window shows with one run in its table.
    val notebookView(int run) const {
        const lab::notebook::Notebook& book = notebook();
        val o = val::object();
        // Whether the notebook is read-only comes from the desk's session, not from the notebook
        // itself.
        o.set("readOnly", m_notebook.session().readOnly());
        o.set("autoRecord", book.autoRecord());
        val runs = val::array();
        // One label per run: its number counted from 1, its start time and its row count.
        for (std::size_t i = 0; i < book.runs().size(); ++i) {
            const lab::notebook::Run& r = book.runs()[i];
            runs.call<void>("push", text("第 " + std::to_string(i + 1) + " 次  " +
                                         runStartText(r.start) + " 开始（" +
                                         std::to_string(r.rows.size()) + " 条）"));
        }
        o.set("runs", runs);
        // The total across every run. It crosses as a double, a JavaScript number.
        std::size_t readings = 0;
        for (const lab::notebook::Run& r : book.runs()) {
            readings += r.rows.size();
        }
        o.set("readings", static_cast<double>(readings));
        val starts = val::array();
        for (const lab::notebook::Run& r : book.runs()) {
            starts.call<void>("push", text(runStartText(r.start)));
        }
        o.set("runStarts", starts);
        o.set("headers", textList(lab::notebook::columnHeaders()));
        const lab::notebook::Run* shown = runAt(book, run);
        const lab::notebook::Run none{};
        // The table as one text, a line a row and a tab between cells (a readout's text holds
        // neither): a long run crosses to the page at once, not cell by cell.
        std::string rows;
        for (const lab::notebook::Row& row : (shown != nullptr ? *shown : none).rows) {
            // The table shows the time of day under its run's date.
            const auto cells = lab::notebook::rowCells(
                row, [](std::int64_t seconds) { return localText(seconds, "%H:%M:%S"); });
            for (std::size_t i = 0; i < cells.size(); ++i) {
                rows += cells[i];
                // Cells are joined by tabs and each row ends with a newline, so cells a, b, c give
                // "a\tb\tc\n".
                rows += i + 1 < cells.size() ? '\t' : '\n';
            }
        }
        o.set("table", text(rows));
        // The results come from the same run as the table, or from the empty one.
        const auto analyses = analysesOf(shown != nullptr ? *shown : none);
        const lab::notebook::ResultsTable table = lab::notebook::resultsTable(analyses);
        val results = val::object();
        results.set("headers", textList(table.headers));
        val resultRows = val::array();
        for (const lab::notebook::ResultsRow& r : table.rows) {
            val row = val::object();
            row.set("aperture", text(r.aperture));
            row.set("cells", textList(r.cells));
            row.set("noLine", text(r.noLine));
            resultRows.call<void>("push", row);
        }
        results.set("rows", resultRows);
        o.set("results", results);
        return o;
    }

    // The run's two charts, with what the chart of the stops says in words.
    val notebookCharts(int run) const {
        const lab::notebook::Run none{};
        const lab::notebook::Run& shown =
            runAt(notebook(), run) != nullptr ? *runAt(notebook(), run) : none;
        const auto analyses = analysesOf(shown);
        val currentVoltage = labweb::figureOf(lab::notebook::currentVoltageChart(shown));
        val stops = labweb::figureOf(lab::notebook::stoppingVoltageChart(analyses));
        stops.set("alternative",
                  text(labweb::stopsAlternative(analyses, lab::notebook::resultsTable(analyses))));
        val charts = val::array();
        // The current-voltage chart comes first, the chart of the stops second.
        charts.call<void>("push", currentVoltage);
        charts.call<void>("push", stops);
        return charts;
    }

    // "记录": what the readouts show now, written by hand; false when they show no reading.
    bool recordNotebookReading() {
        // The reading is timed by the notebook desk's clock. Nothing is recorded when the readouts
        // show no reading.
        const std::optional<lab::notebook::Row> row = m_lab.readingOnShow(m_notebook.now());
        if (row) {
            m_notebook.recordByHand(*row);
        }
        return row.has_value();
    }
    void setNotebookAutoRecord(bool on) { m_notebook.setAutoRecord(on); }
    void startNotebookRun() { m_notebook.startRun(); }
    void clearNotebook() { m_notebook.clear(); }
    void removeNotebookRows(int run, val rows) {
        std::vector<std::size_t> indices;
        // Negative row numbers are dropped, and a negative run removes nothing.
        for (const int i : emscripten::vecFromJSArray<int>(rows)) {
            if (i >= 0) {
                indices.push_back(static_cast<std::size_t>(i));
            }
        }
        if (run >= 0) {
            m_notebook.removeRows(static_cast<std::size_t>(run), indices);
        }
    }

private:
    // All reads of the notebook go through the desk's session.
    const lab::notebook::Notebook& notebook() const { return m_notebook.session().notebook(); }
    // A file's bytes as they are (text would lose a byte-order mark on its way).
    static val bytes(const std::string& s) {
        // Constructing a Uint8Array from a typed array copies the bytes, so the result outlives
        // `s`.
        return val::global("Uint8Array")
            .new_(emscripten::typed_memory_view(s.size(),
                                                reinterpret_cast<const unsigned char*>(s.data())));
    }

    const lab::Scene& scene(int w) const { return m_lab.scene(windowOf(w)); }
    lab::TouchPress& touch(int w) { return m_touch[static_cast<std::size_t>(w)]; }

    // All steps are played first, then at most one step is announced. A sequence made only of
    // moves announces nothing, matching move().
    void playTouch(int w, const std::vector<lab::PointerStep>& steps) {
        lab::play(m_lab, windowOf(w), steps);
        for (const lab::PointerStep& step : steps) {
            if (step.kind != lab::PointerStep::Kind::Move) {
                stepped();
                return;
            }
        }
    }

    // Asks the announcer what to say after an input step, from the bench as it is now.
    void stepped() { say(m_announcer.afterStep(m_lab.bench())); }
    // Empty sentences are skipped; "A" then "B" become "A", the separator, then "B".
    void say(const std::string& sentence) {
        if (sentence.empty()) {
            return;
        }
        if (!m_announcement.empty()) {
            m_announcement += lab::kSpeechSeparator;
        }
        m_announcement += sentence;
    }

    // Adds a [what, window index] pair, with `what` being show, hide or discard.
    void windowEvent(const char* what, lab::WindowId window) {
        val e = val::array();
        e.call<void>("push", val(what));
        e.call<void>("push", lab::indexOf(window));
        m_windowEvents.call<void>("push", e);
    }

    // Called by the core for each element it changes, in the order of the changes.
    void elementChanged(lab::WindowId window, int element) override {
        val e = val::array();
        e.call<void>("push", lab::indexOf(window));
        e.call<void>("push", element);
        m_changes.call<void>("push", e);
    }
    void showWindow(lab::WindowId window) override { windowEvent("show", window); }
    void hideWindow(lab::WindowId window) override { windowEvent("hide", window); }
    void discardWindow(lab::WindowId window) override { windowEvent("discard", window); }
    // Latches the end: tick stops, and takeChanges reports it.
    void endProgram() override { m_ended = true; }

    // Declared first, so destroyed last, after the notebook desk it may point to as its sink.
    lab::Laboratory m_lab;
    labweb::NotebookDesk m_notebook;
    lab::Announcer m_announcer;
    // One touch tracker per window index, so a touch in one window does not disturb another.
    std::array<lab::TouchPress, lab::kWindowCount> m_touch{};
    // Hold everything collected since the last takeChanges.
    val m_changes = val::array();
    val m_windowEvents = val::array();
    std::string m_announcement;
    bool m_ended = false;
};

}  // namespace

// Exposes WebLab to JavaScript as "Laboratory". The static members are bound as class functions,
// callable without an instance.
EMSCRIPTEN_BINDINGS(photoelectric_lab) {
    emscripten::class_<WebLab>("Laboratory")
        .constructor<>()
        .class_function("windowCount", &WebLab::windowCount)
        .class_function("windowFrame", &WebLab::windowFrame)
        .class_function("catalogue", &WebLab::catalogue)
        .class_function("parts", &WebLab::parts)
        .class_function("wrapText", &WebLab::wrapText)
        .function("isVisible", &WebLab::isVisible)
        .function("text", &WebLab::elementText)
        .function("partStates", &WebLab::partStates)
        .function("cursorAt", &WebLab::cursorAt)
        .function("focus", &WebLab::focus)
        .function("press", &WebLab::press)
        .function("doubleClick", &WebLab::doubleClick)
        .function("release", &WebLab::release)
        .function("move", &WebLab::move)
        .function("touchDown", &WebLab::touchDown)
        .function("touchMove", &WebLab::touchMove)
        .function("touchHeld", &WebLab::touchHeld)
        .function("touchUp", &WebLab::touchUp)
        .function("touchCancel", &WebLab::touchCancel)
        .function("touchIsDown", &WebLab::touchIsDown)
        .function("key", &WebLab::key)
        .function("fieldFocus", &WebLab::fieldFocus)
        .function("type", &WebLab::type)
        .function("resized", &WebLab::resized)
        .function("closedByUser", &WebLab::closedByUser)
        .function("tick", &WebLab::tick)
        .function("takeChanges", &WebLab::takeChanges)
        .function("openNotebook", &WebLab::openNotebook)
        .function("loadNotebook", &WebLab::loadNotebook)
        .function("notebookFile", &WebLab::notebookFile)
        .function("notebookCsv", &WebLab::notebookCsv)
        .function("notebookView", &WebLab::notebookView)
        .function("notebookCharts", &WebLab::notebookCharts)
        .function("recordNotebookReading", &WebLab::recordNotebookReading)
        .function("setNotebookAutoRecord", &WebLab::setNotebookAutoRecord)
        .function("startNotebookRun", &WebLab::startNotebookRun)
        .function("removeNotebookRows", &WebLab::removeNotebookRows)
        .function("clearNotebook", &WebLab::clearNotebook)
        .function("notebookCopyText", &WebLab::notebookCopyText);
}

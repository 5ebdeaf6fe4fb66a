#include "lab/announcement.h"

#include <utility>
#include <vector>

#include "lab/accessible_names.h"
#include "lab/parts.h"
#include "scene/form2_catalogue.h"

namespace lab {
namespace {

const Part* benchPart(PartStatus status) {
    for (const Part& part : partsOf(WindowId::Form2)) {
        if (part.status == status) {
            return &part;
        }
    }
    return nullptr;
}

// What the bench part that reports this status shows: the words the parts already use.
std::string describe(const Scene& bench, PartStatus status) {
    const Part* part = benchPart(status);
    return part != nullptr ? partValue(bench, *part) : std::string();
}

// A readout's text while it shows; empty while the tester is off.
std::string readoutText(const Scene& bench, int readout) {
    return bench.isVisible(readout) ? bench.text(readout) : std::string();
}

// A part's name and what it shows, as "电压 -1.5".
std::string named(const Part* part, const std::string& value) {
    return part != nullptr ? partName(WindowId::Form2, *part) + " " + value : value;
}

const Part* readoutPart(int element) {
    for (const Part& part : partsOf(WindowId::Form2)) {
        if (part.role == PartRole::Readout && part.elements.front() == element) {
            return &part;
        }
    }
    return nullptr;
}

void add(std::vector<std::string>& pieces, std::string piece) {
    if (!piece.empty()) {
        pieces.push_back(std::move(piece));
    }
}

}  // namespace

BenchView viewOf(const Scene& bench) {
    BenchView view;
    view.current = readoutText(bench, form2::Text1);
    view.voltage = readoutText(bench, form2::Text2);
    view.knobMark = describe(bench, PartStatus::KnobMark);
    view.lamp = describe(bench, PartStatus::Lamp);
    view.cover = describe(bench, PartStatus::LampCover);
    view.fittings = describe(bench, PartStatus::WindowFittings);
    // The prompt as a sighted student reads it: its heading, kept as it is written, then the
    // question.
    if (bench.isVisible(form2::Label16)) {
        if (bench.isVisible(form2::Label19)) {
            view.prompt = bench.text(form2::Label19);
            view.prompt += kSpeechSeparator;
        }
        view.prompt += plainText(bench.text(form2::Label16));
    }
    return view;
}

std::string changesBetween(const BenchView& before, const BenchView& after) {
    std::vector<std::string> pieces;
    if (after.prompt != before.prompt) {
        add(pieces, after.prompt);
    }
    if (after.lamp != before.lamp) {
        add(pieces, after.lamp);
    }
    if (after.cover != before.cover) {
        add(pieces, after.cover);
    }
    if (after.fittings != before.fittings) {
        add(pieces, after.fittings);
    }
    if (after.knobMark != before.knobMark && !after.knobMark.empty()) {
        add(pieces, named(benchPart(PartStatus::KnobMark), after.knobMark));
    }
    // Both readouts together, as the student reads them off the tester: a pair of values.
    if ((after.current != before.current || after.voltage != before.voltage) &&
        !after.current.empty()) {
        add(pieces, named(readoutPart(form2::Text1), after.current));
        add(pieces, named(readoutPart(form2::Text2), after.voltage));
    }
    std::string sentence;
    for (const std::string& piece : pieces) {
        if (!sentence.empty()) {
            sentence += kSpeechSeparator;
        }
        sentence += piece;
    }
    return sentence;
}

void Announcer::start(const Scene& bench) {
    m_heard = viewOf(bench);
    m_stepPending = false;
}

std::string Announcer::afterStep(const Scene& bench) {
    const BenchView now = viewOf(bench);
    // The readouts are left to the tick that follows: until then they show the old values.
    BenchView said = now;
    said.current = m_heard.current;
    said.voltage = m_heard.voltage;
    const std::string sentence = changesBetween(m_heard, said);
    m_heard = said;
    m_stepPending = true;
    return sentence;
}

std::string Announcer::afterTick(const Scene& bench) {
    const BenchView now = viewOf(bench);
    std::string sentence;
    if (m_stepPending) {
        sentence = changesBetween(m_heard, now);
        m_stepPending = false;
    }
    m_heard = now;
    return sentence;
}

}  // namespace lab

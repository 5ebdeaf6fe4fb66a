/*
 * Turns the bench scene and the window catalogues into the words a screen reader speaks. partValue
 * reads what a part currently shows off the scene. It picks visible pictures for fittings, visible
 * readout text, the knob's mark, or fixed words for the lamp and its cover. partDescription adds
 * the current readout's name before the zero and calibrate knobs' value. Names come from a part's
 * own name or from a catalogue caption, and plainText flattens each caption onto one line.
 */
#include "lab/accessible_names.h"

#include <optional>
#include <span>

#include "scene/fittings.h"
#include "scene/form2_catalogue.h"
#include "tester/knob_marks.h"
#include "tester/tester_controls.h"

namespace lab {
namespace {

using namespace form2;

// The first visible fitting in the span wins, so the catalogue's order decides if more than one
// picture shows.
std::optional<std::string_view> fitted(const Scene& bench, std::span<const Fitting> fittings) {
    for (const Fitting& f : fittings) {
        if (bench.isVisible(f.picture)) {
            return f.name;
        }
    }
    return std::nullopt;
}

std::string windowFittings(const Scene& bench) {
    const auto aperture = fitted(bench, kApertures);
    const auto filter = fitted(bench, kFilters);
    // With nothing fitted, the window is described as covered instead of as an empty list.
    if (!aperture && !filter) {
        return "盖着窗口盖";
    }
    std::string text = "装有";
    if (aperture) {
        text += *aperture;
    }
    // The joining word goes in only when both an aperture and a filter are fitted.
    if (aperture && filter) {
        text += "和 ";
    }
    if (filter) {
        text += *filter;
        text += " 滤色片";
    }
    return text;
}

std::string readoutText(const Scene& bench, int readout) {
    // A hidden readout gives an empty string, so a tester that is off contributes nothing.
    return bench.isVisible(readout) ? bench.text(readout) : std::string();
}

std::string_view catalogueText(WindowId window, int element) {
    // element is used directly as an index, so it must be a valid position in that window's
    // catalogue.
    return windowSpec(window).catalogue[static_cast<std::size_t>(element)].text;
}

bool isSpace(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

}  // namespace

WindowRole windowRole(WindowId window) {
    return window == WindowId::Form5 || window == WindowId::Form6 ? WindowRole::Alert
                                                                   : WindowRole::Window;
}

std::string windowLabel(WindowId window) {
    // Form4 takes its label from a Form2 caption (Label14) rather than from its own title.
    if (window == WindowId::Form4) {
        return plainText(catalogueText(WindowId::Form2, Label14));
    }
    return plainText(windowSpec(window).title);
}

std::string windowMessage(WindowId window) {
    if (windowRole(window) != WindowRole::Alert) {
        return {};
    }
    std::string message;
    for (const Part& part : partsOf(window)) {
        message += partName(window, part);
    }
    return message;
}

std::string partName(WindowId window, const Part& part) {
    if (!part.name.empty()) {
        return std::string(part.name);
    }
    return plainText(catalogueText(window, part.namedBy));
}

std::string partDescription(const Scene& bench, const Part& part) {
    std::string value = partValue(bench, part);
    // Only the current readout gets the prefix. If no Form2 readout starts with Text1, the bare
    // value is returned.
    if (part.status == PartStatus::CurrentReadout && !value.empty()) {
        for (const Part& readout : partsOf(WindowId::Form2)) {
            if (readout.role == PartRole::Readout && readout.elements.front() == Text1) {
                return partName(WindowId::Form2, readout) + " " + value;
            }
        }
    }
    return value;
}

std::string partValue(const Scene& bench, const Part& part) {
    switch (part.status) {
        case PartStatus::None: return {};
        case PartStatus::VoltageReadout: return readoutText(bench, Text2);
        case PartStatus::CurrentReadout: return readoutText(bench, Text1);
        case PartStatus::KnobMark: {
            const auto position = knobPosition(bench);
            return position ? std::string(knobMark(*position).name) : std::string();
        }
        case PartStatus::WindowFittings: return windowFittings(bench);
        case PartStatus::Lamp: return bench.isVisible(Image2) ? "汞灯已打开" : "汞灯已关闭";
        case PartStatus::LampCover: return bench.isVisible(Image3) ? "光罩已取下" : "光罩已罩上";
    }
    return {};
}

std::string plainText(std::string_view text) {
    std::string plain;
    bool gap = false;
    for (const char c : text) {
        if (isSpace(c)) {
            // gap is set only after something has been written, so leading spaces vanish. Trailing
            // spaces vanish because a space is added only before a later character. For example, "
            // a \n b " becomes "a b".
            gap = !plain.empty();
            continue;
        }
        if (gap) {
            plain += ' ';
            gap = false;
        }
        plain += c;
    }
    return plain;
}

}  // namespace lab

#include "lab/accessible_names.h"

#include <array>
#include <optional>

#include "scene/form2_catalogue.h"
#include "tester/tester_controls.h"

namespace lab {
namespace {

using namespace form2;

// The marks around the current-multiplier knob, by position 1 to 11.
constexpr std::array<std::string_view, 11> kKnobMarks = {
    "校准", "零点", "×10^-1", "×10^-2", "×10^-3", "×10^-4",
    "×10^-5", "×10^-6", "×10^-7", "零点", "校准"};

struct Fitting {
    int picture;
    std::string_view name;
};
constexpr Fitting kApertures[] = {{Image5, "大光阑"}, {Image6, "小光阑"}};
constexpr Fitting kFilters[] = {{Image11, "365 nm 滤色片"}, {Image10, "405 nm 滤色片"},
                                {Image9, "436 nm 滤色片"},  {Image8, "577 nm 滤色片"},
                                {Image7, "546 nm 滤色片"}};

template <std::size_t N>
std::optional<std::string_view> fitted(const Scene& bench, const Fitting (&fittings)[N]) {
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
    if (!aperture && !filter) {
        return "盖着窗口盖";
    }
    std::string text = "装有";
    if (aperture) {
        text += *aperture;
    }
    if (aperture && filter) {
        text += "和 ";
    }
    if (filter) {
        text += *filter;
    }
    return text;
}

std::string readoutText(const Scene& bench, int readout) {
    return bench.isVisible(readout) ? bench.text(readout) : std::string();
}

std::string_view catalogueText(WindowId window, int element) {
    return windowSpec(window).catalogue[static_cast<std::size_t>(element)].text;
}

bool isSpace(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

}  // namespace

WindowRole windowRole(WindowId window) {
    return window == WindowId::Form5 || window == WindowId::Form6 ? WindowRole::Alert
                                                                   : WindowRole::Window;
}

std::string windowLabel(WindowId window) {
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
            return position ? std::string(kKnobMarks[static_cast<std::size_t>(*position - 1)])
                            : std::string();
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

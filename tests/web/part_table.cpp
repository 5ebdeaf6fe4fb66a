// Prints the parts of each window as JSON, straight from the core: name, role, rectangle in twips
// and whether it shows when the program has just started, in Tab order, and the windows' client
// sizes. The web page's tests take their click
// points from here, so that no rectangle is copied by hand into a test.
#include <cstdio>
#include <string>
#include <string_view>

#include "lab/accessible_names.h"
#include "lab/laboratory.h"
#include "lab/parts.h"
#include "scene/element.h"
#include "scene/windows.h"
#include "web/part_roles.h"

namespace {

// The names the page's windows go by (its data-window attribute).
std::string_view pageName(lab::WindowId window) {
    switch (window) {
        case lab::WindowId::Form2: return "bench";
        case lab::WindowId::Form4: return "filter-box";
        case lab::WindowId::Form5: return "lamp-cover-reminder";
        case lab::WindowId::Form6: return "aperture-reminder";
    }
    return "";
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

int main() {
    lab::Laboratory started;
    started.load();
    std::string json = "{\n  \"twipsPerPixel\": " + std::to_string(lab::kTwipsPerPixel) +
                       ",\n  \"windows\": {";
    const char* windowSeparator = "\n";
    for (const lab::WindowId window : lab::kWindows) {
        const lab::WindowSpec& frame = lab::windowSpec(window);
        json += windowSeparator;
        windowSeparator = ",\n";
        json += "    " + quoted(pageName(window)) + ": {\"title\": " + quoted(frame.title) +
                ", \"label\": " + quoted(lab::windowLabel(window)) +
                ", \"width\": " + std::to_string(frame.clientWidth) +
                ", \"height\": " + std::to_string(frame.clientHeight) +
                ", \"message\": " + quoted(lab::windowMessage(window)) + ", \"parts\": [";
        const char* partSeparator = "\n";
        for (const lab::Part& part : lab::partsOf(window)) {
            const lab::Rect r = lab::partRect(window, part);
            json += partSeparator;
            partSeparator = ",\n";
            json += "      {\"name\": " + quoted(lab::partName(window, part)) +
                    ", \"role\": " + quoted(labweb::roleName(part.role)) + ", \"rect\": [" +
                    std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
                    std::to_string(r.width) + ", " + std::to_string(r.height) + "]" +
                    ", \"showingAtStart\": " +
                    (lab::isShowing(started.scene(window), part) ? "true" : "false") + "}";
        }
        json += "]}";
    }
    json += "\n  }\n}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}

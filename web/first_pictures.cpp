// Prints, one a line, the drawings the bench shows when the laboratory starts, so that the page
// can ask for them from its first lines, while the laboratory's module is still being compiled.
#include <cstdio>
#include <set>
#include <string>

#include "lab/laboratory.h"
#include "picture_names.h"
#include "scene/windows.h"

int main() {
    lab::Laboratory laboratory;
    laboratory.load();
    const lab::WindowId bench = lab::kWindows[0];
    const lab::Scene& scene = laboratory.scene(bench);
    const auto& catalogue = lab::windowSpec(bench).catalogue;
    std::set<std::string> named;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const lab::ElementSpec& element = catalogue[i];
        if (element.kind != lab::ElementKind::Picture || !scene.isVisible(static_cast<int>(i))) {
            continue;
        }
        const std::string name = labweb::pictureName(element.picture);
        if (named.insert(name).second) {
            std::printf("%s\n", name.c_str());
        }
    }
    return 0;
}

// The phototube model: the current for a voltage and the light that reaches the tube.
#pragma once

#include <optional>

namespace lab {

class Scene;

// What the model sees of the light path, read from the bench pictures.
struct LightOnTube {
    bool lampLit = false;
    bool coverOff = false;
    bool larger = false;   // the larger aperture is fitted
    bool smaller = false;  // the smaller aperture is fitted
    bool nm365 = false;
    bool nm405 = false;
    bool nm436 = false;
    bool nm546 = false;
    bool nm577 = false;
};

[[nodiscard]] LightOnTube lightOnTube(const Scene& bench);

// The current at voltage v (hundredths of a volt) for this light; `previous` stays when the
// light reaches the tube through no aperture-and-filter pair the model knows.
[[nodiscard]] double photoCurrent(int v, const LightOnTube& light, double previous);

}  // namespace lab

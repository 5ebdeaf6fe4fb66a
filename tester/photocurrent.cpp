/*
 * Models the phototube's current. lightOnTube reads from the bench pictures whether the lamp is
 * lit and the cover off, and which apertures and filters are visible. photoCurrent turns a voltage
 * and that light into a current. Without light it uses one straight line. With light it uses the
 * curve of the matching filter and aperture pair, or keeps the caller's previous current when no
 * pair matches.
 */
#include "tester/photocurrent.h"

#include <cmath>

#include "scene/fittings.h"
#include "scene/form2_catalogue.h"
#include "scene/scene.h"

namespace lab {
namespace {

// Dark current is (1.7e-7 × (v + 178)) / 20; for example, v = -196 gives 1.7e-7 × -18 / 20 =
// -1.53e-7.
constexpr int kDarkOffset = 178;
constexpr int kDarkDivisor = 20;
constexpr double kDarkFactor = 1.7e-7;
constexpr double kLightFactor = 1e-6;
constexpr int kCubeDivisor = 20;
constexpr double kCubeExponent = 3.0;

// One light curve: filter and aperture, stopping threshold T, linear divisor D, saturation cap C.
struct Curve {
    // Member pointers let each row name the two LightOnTube flags that must both be set.
    bool LightOnTube::*filter;
    bool LightOnTube::*aperture;
    int threshold;
    int divisor;
    double cap;
};

// For each filter, the two apertures share the threshold and divisor and differ only in the cap.
constexpr Curve kCurves[] = {
    {&LightOnTube::nm365, &LightOnTube::larger, 172, 20, 0.0156},
    {&LightOnTube::nm365, &LightOnTube::smaller, 172, 20, 0.0128},
    {&LightOnTube::nm405, &LightOnTube::larger, 148, 20, 0.00156},
    {&LightOnTube::nm405, &LightOnTube::smaller, 148, 20, 0.00128},
    {&LightOnTube::nm436, &LightOnTube::larger, 126, 40, 0.00156},
    {&LightOnTube::nm436, &LightOnTube::smaller, 126, 40, 0.00128},
    {&LightOnTube::nm546, &LightOnTube::larger, 87, 40, 0.00156},
    {&LightOnTube::nm546, &LightOnTube::smaller, 87, 40, 0.00128},
    {&LightOnTube::nm577, &LightOnTube::larger, 53, 40, 0.00156},
    {&LightOnTube::nm577, &LightOnTube::smaller, 53, 40, 0.00128},
};

// Below -T the current is linear and negative; from -T up it grows as a cube, capped at C. Both
// branches give 0 at v = -T. Example: for 365 with the larger aperture at v = -152, (20 / 20)^3 ×
// 1e-6 = 1e-6, which is below the cap.
double onCurve(int v, const Curve& c) {
    const int aboveStop = v + c.threshold;
    if (v < -c.threshold) {
        return (static_cast<double>(aboveStop) / c.divisor) * kLightFactor;
    }
    const double current =
        std::pow(static_cast<double>(aboveStop) / kCubeDivisor, kCubeExponent) * kLightFactor;
    return current < c.cap ? current : c.cap;
}

}  // namespace

LightOnTube lightOnTube(const Scene& bench) {
    using namespace form2;
    LightOnTube light;
    light.lampLit = bench.isVisible(Image2);
    light.coverOff = bench.isVisible(Image12);
    light.larger = bench.isVisible(kLargerAperture.picture);
    light.smaller = bench.isVisible(kSmallerAperture.picture);
    light.nm365 = bench.isVisible(kFilter365.picture);
    light.nm405 = bench.isVisible(kFilter405.picture);
    light.nm436 = bench.isVisible(kFilter436.picture);
    light.nm546 = bench.isVisible(kFilter546.picture);
    light.nm577 = bench.isVisible(kFilter577.picture);
    return light;
}

double photoCurrent(int v, const LightOnTube& light, double previous) {
    // A cover in place or an unlit lamp selects the dark line, whatever apertures and filters are
    // fitted.
    if (!light.coverOff || !light.lampLit) {
        return (kDarkFactor * (v + kDarkOffset)) / kDarkDivisor;
    }
    double current = previous;
    // Every pair is tested; should two ever match, the later one decides.
    for (const Curve& c : kCurves) {
        if (light.*(c.filter) && light.*(c.aperture)) {
            current = onCurve(v, c);
        }
    }
    return current;
}

}  // namespace lab

#include "refdata/locator.h"

#include <algorithm>
#include <cmath>

namespace kestrix {

namespace {

double Mod(double value, double modulus) {
    double r = std::fmod(value, modulus);
    return r < 0 ? r + modulus : r;
}

// The symbol `count` steps wide starting at `first`. Positions outside the globe (and NaN)
// are held to the symbol range rather than converted out of range.
char Symbol(char first, int count, double steps) {
    double whole = std::floor(steps);
    if (!(whole >= 0)) whole = 0;
    whole = std::min(whole, static_cast<double>(count - 1));
    return static_cast<char>(first + static_cast<int>(whole));
}

// Brings a position onto the globe: the latitude held between the poles, the longitude
// turned into -180 to 180. Counted from the south-west corner, both stay below the far edge,
// even where adding the offset rounds a value just short of it up to the edge itself.
void OntoTheGlobe(double latitude, double longitude, double& x, double& y) {
    if (longitude < -180 || longitude >= 180) longitude = Mod(longitude + 180, 360) - 180;
    x = std::min(longitude + 180, std::nextafter(360.0, 0.0));
    y = std::min(std::max(latitude, -90.0) + 90, std::nextafter(180.0, 0.0));
}

}  // namespace

void TQRAObject::LatLonToLocator(double latitude, double longitude, int precision,
                                 std::string& locator) const {
    double x = 0, y = 0;
    OntoTheGlobe(latitude, longitude, x, y);
    locator.clear();
    locator += Symbol('A', 18, x / 20);
    locator += Symbol('A', 18, y / 10);
    x = Mod(x, 20);
    y = Mod(y, 10);
    locator += Symbol('0', 10, x / 2);
    locator += Symbol('0', 10, y / 1);
    x = Mod(x, 2);
    y = Mod(y, 1);
    locator += Symbol('A', 24, x * 12);
    locator += Symbol('A', 24, y * 24);
    x = Mod(x, 1.0 / 12);
    y = Mod(y, 1.0 / 24);
    if (precision >= 1) {
        locator += Symbol('0', 10, x * 120);
        locator += Symbol('0', 10, y * 240);
        x = Mod(x, 1.0 / 120);
        y = Mod(y, 1.0 / 240);
    }
    if (precision >= 2) {
        locator += Symbol('A', 24, x * 2880);
        locator += Symbol('A', 24, y * 5760);
    }
}

}  // namespace kestrix

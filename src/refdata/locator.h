#pragma once

#include <string>

namespace kestrix {

// Maidenhead grid locators from positions. Holds no state.
class TQRAObject {
public:
    // Latitude and longitude in degrees, north and east positive. Precision below 1 gives
    // 6 characters (JN49JJ), 1 gives 8, 2 or more gives 10. Meant for -90 <= lat < 90 and
    // -180 <= lon < 180; other values still give letters and digits of the locator's ranges.
    void LatLonToLocator(double latitude, double longitude, int precision,
                         std::string& locator) const;
};

}  // namespace kestrix

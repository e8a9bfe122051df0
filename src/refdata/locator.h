#pragma once

#include <string>

namespace kestrix {

// Maidenhead grid locators from positions. Holds no state.
class TQRAObject {
public:
    // Latitude and longitude in degrees, north and east positive. Precision below 1 gives
    // 6 characters (JN49JJ), 1 gives 8, 2 or more gives 10. A latitude beyond a pole counts
    // as the pole and a longitude is wrapped round the globe, so every position gives the
    // nearest real square (and NaN still gives letters and digits of the locator's ranges).
    void LatLonToLocator(double latitude, double longitude, int precision,
                         std::string& locator) const;
};

}  // namespace kestrix

/*
 * Checks TQRAObject::LatLonToLocator against fixed cases and against positions that lie nowhere on
 * the globe. In the first test, any precision of 0 or below gives six symbols and any of 2 or
 * above gives ten. Latitudes and longitudes out of range come back as a square at the edge or as a
 * wrapped longitude, never as an error. The second test checks only the shape of a ten-symbol
 * answer.
 */
#include "refdata/locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kestrix {

TEST(TQRAObject, LatLonToLocator) {
    // The last eight rows lie at the edges of the globe, where the answer is the nearest real
    // square, not one a field away.
    const double belowNorthPole = std::nextafter(90.0, 0.0);
    // One step below 180 keeps the longitude in the last field, R, while 180 itself gives A, as
    // the row {0, 180} shows.
    const double belowDateLine = std::nextafter(180.0, 0.0);
    struct Case {
        double latitude, longitude;
        int precision;
        const char* locator;
    } cases[] = {
        {0, 0, 0, "JJ00AA"},         {0, 0, 1, "JJ00AA00"},        {0, 0, 2, "JJ00AA00AA"},
        {0, 0, -1, "JJ00AA"},        {0, 0, 7, "JJ00AA00AA"},      {48.1, 11.6, 0, "JN58TC"},
        {-22.9, -43.2, 0, "GG87JC"}, {-90, -180, 2, "AA00AA00AA"}, {89.999, 179.999, 0, "RR99XX"},
        {belowNorthPole, 0, 0, "JR09AX"}, {90, 0, 0, "JR09AX"},    {0, belowDateLine, 0, "RJ90XA"},
        {-92, 0, 0, "JA00AA"},       {0, 180, 0, "AJ00AA"},        {0, 181, 0, "AJ00MA"},
        {0, -181, 0, "RJ90MA"},      {0, 541, 0, "AJ00MA"},
    };
    TQRAObject qra;
    for (const Case& c : cases) {
        // It is seeded with a value that differs from every expected locator, so a call that
        // appended to it or left it alone fails the comparison.
        std::string locator = "stale";
        qra.LatLonToLocator(c.latitude, c.longitude, c.precision, locator);
        EXPECT_EQ(locator, c.locator) << c.latitude << " " << c.longitude << " " << c.precision;
    }
}

TEST(TQRAObject, PositionsOffTheGlobeStillGiveLocatorSymbols) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             1e300, -1e300, 90, 180, -1000};
    TQRAObject qra;
    for (double latitude : values) {
        for (double longitude : values) {
            std::string locator;
            qra.LatLonToLocator(latitude, longitude, 2, locator);
            ASSERT_EQ(locator.size(), 10u);
            for (size_t i = 0; i < locator.size(); ++i) {
                // In a ten-symbol locator the pairs at places 2–3 and 6–7 are digits, and the
                // other six places are letters.
                const bool digit = i == 2 || i == 3 || i == 6 || i == 7;
                EXPECT_TRUE(digit ? (locator[i] >= '0' && locator[i] <= '9')
                                  : (locator[i] >= 'A' && locator[i] <= 'X'))
                    << latitude << " " << longitude << " " << locator;
            }
        }
    }
}

}  // namespace kestrix

/*
 * Turns the three second-radio settings into the two ear assignments.
 */
#include "trainer/ear_routing.h"

namespace kestrix {

EarRouting EarRoutingFor(bool so2rGroupVisible, bool so2rEnabled, bool so2rLeftEar) {
    if (!so2rGroupVisible || !so2rEnabled) return {{true, true}, {false, false}};
    // A left ear for the second radio leaves the main senders only the right one.
    if (so2rLeftEar) return {{false, true}, {true, false}};
    return {{true, false}, {false, true}};
}

}  // namespace kestrix

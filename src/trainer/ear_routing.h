#pragma once

namespace kestrix {

struct Ears {
    bool left = true;
    bool right = true;
    bool operator==(const Ears&) const = default;
};

// Which ear hears the main radio and which the second radio. The second radio is heard only
// when its group is offered for the contest and enabled; it then takes one ear and the main
// senders the other.
struct EarRouting {
    Ears main;
    Ears so2r;
    bool operator==(const EarRouting&) const = default;
};

EarRouting EarRoutingFor(bool so2rGroupVisible, bool so2rEnabled, bool so2rLeftEar);

}  // namespace kestrix

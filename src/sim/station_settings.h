#pragma once

#include <array>
#include <string>

namespace kestrix {

// The operator's station record: kept by the main window, read by the rules objects and the
// message templates. The rules objects load, show, read back and save the exchange texts.
struct StationSettings {
    int ContestClass = 0;           // class number of the chosen contest, 0 to 9
    bool ParametersLoaded = false;  // cleared whenever the contest choice changes
    std::string MyCallsign;
    // 0 own IOTA reference, 1 own section or exchange block (as sent), 2 Field Day section,
    // 3 not used, 4 Field Day class, 5 precedence, 6 name, 7 member number,
    // 8 QTH or location, 9 town, 10 QRA locator.
    std::array<std::string, 11> ExchangeParameters;
    int MyZone = -1;  // CQ zone; -1 while the country file does not know the callsign
    int MyCheck = 0;
    std::string HisCall;  // the callsign field as typed
    int QsoCounter = 1;   // number of the next contact, which is also the own serial number
};

}  // namespace kestrix

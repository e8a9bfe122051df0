#pragma once

#include <string>
#include <string_view>

#include "sim/run_parameters.h"

namespace kestrix {

// What a perfect operator makes of what a station keyed: the log check of every contest
// compares the five entry fields with the station's own values, and this is the entry that
// passes it, worked out from the keyed text alone.

// A station's reply split into the callsign it names, if it names one ("de K1ABC 5nn 12" or
// "K1ABC 5nn 12": the station corrects a callsign copied wrong), and its exchange.
struct StationReply {
    std::string callsign;  // empty when the reply is the exchange alone
    std::string exchange;
};
StationReply SplitReply(int classNumber, std::string_view message);

// The entry fields for a station of contest `classNumber` (the catalogue's class number) with
// the callsign `callsign` that keyed `exchange`: each field upper case as the entry fields
// hold it, numbers with their cut digits (T, A, N) read back. `cutNumbers` is the run's
// setting (0 off, 1 on, 2 random): with cut numbers off, a letter that ends an SKCC member
// number is its suffix; with them on, a closing T, A or N is read as a digit, since the keyed
// text alone cannot tell the two apart.
EntryFields ExpectedEntry(int classNumber, std::string_view callsign, std::string_view exchange,
                          int cutNumbers);

}  // namespace kestrix

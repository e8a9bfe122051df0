/*
 * Explains to the operator why no station would answer a CQ, checking the shared station data in
 * order: an empty pool (told apart by reading the callsign file afresh into a missing file or a
 * pool used up), then a country file that is absent, unloaded or matches no pooled callsign.
 * Returns an empty string when a caller can be drawn.
 */
#include "trainer/callers_check.h"

#include <algorithm>
#include <filesystem>

#include "refdata/contest_utilities.h"
#include "refdata/text.h"
#include "sim/callsign_pool.h"

namespace kestrix {

std::string NoCallersReason(const std::string& contestName) {
    const std::filesystem::path folder = ContestUtilities().DataFolder;
    const std::string poolFile = (folder / "Test.txt").string();
    SharedStationData& data = StationData();
    // A fresh read of the file tells a missing or empty file apart from a pool that was narrowed
    // or emptied during the run.
    if (!data.Pool || data.Pool->empty()) {
        if (LoadCallsignPool(poolFile).empty())
            return "No station will answer your CQ: \"" + poolFile +
                   "\" is missing or holds no callsigns.";
        return "No station will answer your CQ in " + contestName +
               ": none of the callsigns of \"" + poolFile +
               "\" is left for it. A contest may take only some of them, and the ones you have "
               "logged are gone until Kestrix is started again.";
    }
    CTYCheck* countries = data.Countries.get();
    // A station is drawn from the pool only with a country the country file gives it.
    const auto known = [countries](const std::string& call) {
        return countries->FindCountry(call) != nullptr;
    };
    // The null and loaded checks come first, so the lambda is only called with a usable country
    // file.
    if (!countries || !countries->IsLoaded() ||
        std::none_of(data.Pool->begin(), data.Pool->end(), known))
        return "No station will answer your CQ: the country file \"" +
               (folder / "cty.dat").string() +
               "\" is missing or knows none of the callsigns of \"" + poolFile + "\".";
    return "";
}

}  // namespace kestrix

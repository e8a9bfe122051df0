/*
 * Loads the club rosters from one data folder and answers member look-ups by callsign text through
 * a single program-wide instance. LoadRosters has to run before any look-up can find a member.
 * Each Find turns the text into a TCallsign and hands it to the matching roster manager.
 */
#include "refdata/contest_utilities.h"

#include <filesystem>
#include <system_error>

namespace kestrix {

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    // An error while checking, such as a folder that cannot be read, counts as absent instead of
    // throwing.
    return std::filesystem::exists(path, ec);
}

// The cache wins while it exists. One that cannot be read is passed over for the text, whose
// load then writes a fresh cache.
template <class Manager>
void LoadCachedRoster(Manager& roster, const std::string& folder) {
    const std::string text = (std::filesystem::path(folder) / Manager::kTextFile).string();
    const std::string cache = CachePathFor(text);
    if (Exists(cache) && roster.LoadFromCache(cache)) return;
    if (Exists(text)) roster.LoadFromText(text);
}

}  // namespace

void TContestUtilities::LoadRosters(const std::string& folder) {
    // An empty folder keeps the DataFolder set by an earlier call.
    if (!folder.empty()) DataFolder = folder;
    const std::string cwops = (std::filesystem::path(DataFolder) / TCWOpsManager::kTextFile).string();
    // CWops is read only from its text, with no cache step.
    if (Exists(cwops)) CWOps.LoadFromText(cwops);
    LoadCachedRoster(NAQCC, DataFolder);
    LoadCachedRoster(SKCC, DataFolder);
    LoadCachedRoster(NAQP, DataFolder);
    LoadCachedRoster(ARRLSS, DataFolder);
}

const TCWOpsMember* TContestUtilities::FindCWOpsMember(std::string_view callsign) const {
    return CWOps.FindMember(TCallsign(callsign));
}

const TNAQCCMember* TContestUtilities::FindNAQCCMember(std::string_view callsign) const {
    return NAQCC.FindMember(TCallsign(callsign));
}

const TSKCCMember* TContestUtilities::FindSKCCMember(std::string_view callsign) const {
    return SKCC.FindMember(TCallsign(callsign));
}

const TNAQPMember* TContestUtilities::FindNAQPMember(std::string_view callsign) const {
    return NAQP.FindMember(TCallsign(callsign));
}

const TARRLSSCWMember* TContestUtilities::FindARRLSSMember(std::string_view callsign) const {
    return ARRLSS.FindMember(TCallsign(callsign));
}

TContestUtilities& ContestUtilities() {
    // Built on the first call rather than at program start.
    static TContestUtilities utilities;
    return utilities;
}

}  // namespace kestrix

#pragma once

#include <string>
#include <string_view>

#include "refdata/member_rosters.h"

namespace kestrix {

// The program-wide owner of the club rosters and of the shared data folder, which the
// country file and the callsign pool read from too. Loaded once at start-up; members it
// returns stay valid while it lives and are never freed by callers.
class TContestUtilities {
public:
    // Takes a non-empty folder as DataFolder, then loads every roster: CWops from its text;
    // the others from their cache while it exists (the cache wins over a newer text), else
    // from their text, which writes the cache. Missing files leave a roster empty.
    void LoadRosters(const std::string& folder);

    std::string DataFolder;

    // Look-ups take the callsign as text (at most 15 characters count) and find the member
    // by its core callsign; members by index are nullptr outside 0 to count - 1.
    int CWOpsCount() const { return CWOps.Count(); }
    const TCWOpsMember* FindCWOpsMember(std::string_view callsign) const;
    const TCWOpsMember* GetCWOpsMember(int index) const { return CWOps.GetMember(index); }

    int NAQCCCount() const { return NAQCC.Count(); }
    const TNAQCCMember* FindNAQCCMember(std::string_view callsign) const;
    const TNAQCCMember* GetNAQCCMember(int index) const { return NAQCC.GetMember(index); }

    int SKCCCount() const { return SKCC.Count(); }
    const TSKCCMember* FindSKCCMember(std::string_view callsign) const;
    const TSKCCMember* GetSKCCMember(int index) const { return SKCC.GetMember(index); }

    int NAQPCount() const { return NAQP.Count(); }
    const TNAQPMember* FindNAQPMember(std::string_view callsign) const;
    const TNAQPMember* GetNAQPMember(int index) const { return NAQP.GetMember(index); }

    int ARRLSSCount() const { return ARRLSS.Count(); }
    const TARRLSSCWMember* FindARRLSSMember(std::string_view callsign) const;
    const TARRLSSCWMember* GetARRLSSMember(int index) const { return ARRLSS.GetMember(index); }

    // In construction order.
    TCWOpsManager CWOps;
    TNAQCCManager NAQCC;
    TSKCCManager SKCC;
    TNAQPManager NAQP;
    TARRLSSCWManager ARRLSS;
};

// The one instance the program uses; it lives until the program ends.
TContestUtilities& ContestUtilities();

}  // namespace kestrix

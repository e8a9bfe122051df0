// One roster's text lines from arbitrary text (the roster is chosen at build time through
// KESTRIX_ROSTER): fields stay within their records, look-ups find members by their key,
// a cache written from the roster reads back the same, and CWops stays sorted and unique.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "fuzz_check.h"
#include "refdata/member_rosters.h"
#include "refdata/text.h"

using namespace kestrix;

namespace {

template <class Member>
std::string_view CallsignOf(const Member& m) {
    if constexpr (!std::is_same_v<Member, TCWOpsMember>) {
        FUZZ_CHECK(strnlen(m.Callsign, kRosterFieldSize) < kRosterFieldSize);
    }
    return m.Callsign;
}

template <class Roster>
void Exercise(const std::vector<std::string>& lines) {
    Roster roster;
    roster.LoadFromLines(lines);
    FUZZ_CHECK(roster.Count() <= static_cast<int>(lines.size()));

    for (int i = 0; i < roster.Count(); ++i) {
        const std::string call(CallsignOf(*roster.GetMember(i)));
        const auto* found = roster.FindMember(TCallsign(call));
        FUZZ_CHECK(found == nullptr || CallsignOf(*found) == RosterKey(TCallsign(call)));
        if (call == RosterKey(TCallsign(call)) && call.size() <= 15) FUZZ_CHECK(found != nullptr);
    }
    FUZZ_CHECK(roster.GetMember(-1) == nullptr && roster.GetMember(roster.Count()) == nullptr);

    if constexpr (std::is_same_v<Roster, TCWOpsManager>) {
        for (int i = 1; i < roster.Count(); ++i) {
            FUZZ_CHECK(roster.GetMember(i - 1)->Callsign < roster.GetMember(i)->Callsign);
        }
    } else {
        const std::string cache = roster.CacheBytes();
        Roster reread;
        reread.LoadFromCacheBytes(cache);
        FUZZ_CHECK(reread.CacheBytes() == cache);
        FUZZ_CHECK(reread.Count() == roster.Count());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Exercise<KESTRIX_ROSTER>(SplitLines(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}

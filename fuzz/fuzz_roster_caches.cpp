// Any bytes as each roster cache: one member per record (a partial last one counting),
// every field a zero-terminated text of at most 15 characters, and a cache written back
// reads to the same members.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "refdata/member_rosters.h"

using namespace kestrix;

namespace {

template <class Manager, class Member>
void Check(std::string_view bytes) {
    constexpr size_t record = sizeof(Member);
    Manager roster;
    roster.LoadFromCacheBytes(bytes);
    const std::string written = roster.CacheBytes();
    FUZZ_CHECK(static_cast<size_t>(roster.Count()) == (bytes.size() + record - 1) / record);
    FUZZ_CHECK(written.size() == roster.Count() * record);
    for (size_t field = 0; field < written.size(); field += kRosterFieldSize) {
        const char* text = written.data() + field;
        const size_t length = strnlen(text, kRosterFieldSize);
        FUZZ_CHECK(length < kRosterFieldSize);
        for (size_t i = length; i < kRosterFieldSize; ++i) FUZZ_CHECK(text[i] == '\0');
    }
    Manager again;
    again.LoadFromCacheBytes(written);
    FUZZ_CHECK(again.CacheBytes() == written);
    if (roster.Count() > 0) {
        const auto* first = roster.GetMember(0);
        const auto* found = roster.FindMember(TCallsign(first->Callsign));
        FUZZ_CHECK(found == nullptr || RosterKey(TCallsign(first->Callsign)) == found->Callsign);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check<TSKCCManager, TSKCCMember>(bytes);
    Check<TNAQCCManager, TNAQCCMember>(bytes);
    Check<TNAQPManager, TNAQPMember>(bytes);
    Check<TARRLSSCWManager, TARRLSSCWMember>(bytes);
    return 0;
}

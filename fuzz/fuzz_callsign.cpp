// Callsign operations on any bytes: the stored text never exceeds 15 characters, the
// derived forms come from inside it, and the look-up keys keep their limits.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "refdata/callsign.h"
#include "refdata/country_file.h"
#include "refdata/roster.h"

using namespace kestrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);  // may hold zero bytes
    TCallsign fromText(bytes.c_str()), fromView{std::string_view(bytes)}, assigned;
    assigned = bytes;
    FUZZ_CHECK(fromText == fromView && fromView == assigned);

    const TCallsign call = fromView;
    const int length = call.Length();
    FUZZ_CHECK(length >= 0 && length <= 15);
    FUZZ_CHECK(call.IsEmpty() == (length == 0));
    FUZZ_CHECK(std::strncmp(call.GetCall(), bytes.c_str(), 15) == 0);
    FUZZ_CHECK(call == std::string_view(call.GetCall()));
    call.IsOnlyDigits();
    call.IsValidCallsign();

    std::string core, prefix;
    call.ExtractCoreCallsign(core);
    call.ExtractPrefix(prefix);
    FUZZ_CHECK(core.size() <= static_cast<size_t>(length));
    FUZZ_CHECK(core.find('/') == std::string::npos);
    FUZZ_CHECK(prefix.size() <= static_cast<size_t>(length));

    FUZZ_CHECK(CTYCheck::LookupKey(bytes.c_str()).size() <= CTYCheck::kMaxKeyLength);
    FUZZ_CHECK(RosterKey(call).size() <= 15);
    return 0;
}

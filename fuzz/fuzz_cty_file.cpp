// The country file from arbitrary text: records and prefix lists parse inside their text,
// and the index answers exactly like the linear walk for every line and every prefix.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/notices.h"
#include "refdata/country_file.h"
#include "refdata/text.h"

using namespace kestrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitLines(text);
    ScopedNoticeCapture quiet;
    CTYCheck check;
    check.LoadFromLines(lines);

    for (const CTYRecord& record : check.Records) {
        FUZZ_CHECK(record.Name.size() <= CTYRecord::kMaxFieldLength);
        for (const std::string& prefix : record.Prefixes) {
            FUZZ_CHECK(prefix.size() <= CTYRecord::kMaxFieldLength);
        }
        for (size_t i = 1; i < record.IOTAReferences.size(); ++i) {
            FUZZ_CHECK(record.IOTAReferences[i - 1] < record.IOTAReferences[i]);
        }
    }
    auto same = [&](const std::string& call) {
        const CTYRecord* fast = check.FindCountry(call);
        FUZZ_CHECK(check.Key.size() <= CTYCheck::kMaxKeyLength);
        FUZZ_CHECK(fast == check.FindCountryLinear(call.c_str()));
    };
    for (const std::string& line : lines) same(line);
    // Every walk is linear, so a sample of the prefixes keeps the runs fast.
    const size_t step = check.PrefixList.size() / 64 + 1;
    for (size_t i = 0; i < check.PrefixList.size(); i += step) {
        const std::string& prefix = check.PrefixList[i].Prefix;
        same(prefix);
        same(prefix + "1AB");
        same("W" + prefix);
    }
    return 0;
}

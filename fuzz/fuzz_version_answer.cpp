// Any answer of the version page: a version comes back exactly when a line announces one,
// nothing is read past the answer, and a version's own line reads back to it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "refdata/text.h"
#include "trainer/program_version.h"

using namespace kestrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const std::optional<ProgramVersion> version = ParseVersionAnswer(answer);
    bool announced = false;
    for (const std::string& line : SplitLines(answer))
        announced |= line.size() > 1 && line[0] == '>' && line.find('<', 1) != std::string::npos;
    FUZZ_CHECK(version.has_value() == announced);
    if (!version) return 0;

    FUZZ_CHECK(VersionText(*version).starts_with("Version "));
    if (version->major >= 0 && version->minor >= 0 && version->build >= 0) {
        const std::string page =
            Printf("<html>\n>%d.%d.%d<\n", version->major, version->minor, version->build);
        FUZZ_CHECK(ParseVersionAnswer(page) == version);
    }
    return 0;
}

// Any bytes as the key file: every key gets an action it can have, and the file written back
// holds exactly the bytes read (zeros past a short file), but for an unknown action, which
// becomes "Unassigned"; it reads back to the same tables.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "trainer/key_file.h"

using namespace kestrix;

namespace {

int32_t ActionAt(const uint8_t* field) {
    uint32_t action = 0;
    for (size_t i = 0; i < 4; ++i) action |= static_cast<uint32_t>(field[i]) << (8 * i);
    return static_cast<int32_t>(action);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const KeyTables tables = ParseKeyFile(std::span(data, size));
    for (const KeyTable& table : tables)
        for (const KeyAssignment& key : table) FUZZ_CHECK(!KeyActionText(key.Action).empty());

    std::string expected(kKeyFileSize, '\0');
    std::copy_n(data, std::min(size, kKeyFileSize), expected.begin());
    for (size_t record = 0; record < kKeyFileSize; record += KeyAssignment::kSize) {
        auto* field = reinterpret_cast<uint8_t*>(&expected[record + KeyAssignment::kActionOffset]);
        if (KeyActionText(ActionAt(field)).empty()) std::fill_n(field, 4, 0);
    }
    const std::string written = SerialiseKeyFile(tables);
    FUZZ_CHECK(written == expected);
    FUZZ_CHECK(ParseKeyFile(std::span(reinterpret_cast<const uint8_t*>(written.data()),
                                      written.size())) == tables);
    return 0;
}

/*
 * Small helpers shared by several contest classes. They cover random signal reports, made-up
 * member numbers for non-members, a digits-only key filter, the fields of run-log lines and the
 * text that explains a failed roster draw.
 */
#include "sim/contest_rules_shared.h"

#include <algorithm>

#include "refdata/text.h"

namespace kestrix {

int RandomReport(RandomNumber& random) {
    const int readability = random.Random(3) + 2;
    const int strength = readability < 4 ? random.Random(3) + 2 : random.Random(5) + 4;
    // Packs the two drawn digits into a report that ends in 9: readability 4 and strength 7 give
    // 400 + 70 + 9 = 479.
    return 100 * readability + 10 * strength + 9;
}

int NonMemberNumber(int count, RandomNumber& random) {
    constexpr int kUpTo = 9500, kLeastSpan = 1000;
    return count + random.Random(std::max(kUpTo - count, kLeastSpan));
}

void KeepDigitsOnly(char& key) {
    const unsigned char c = static_cast<unsigned char>(key);
    if ((c > 32 && c < '0') || c > '9') key = 0;
}

std::string LogField(const std::string& value, const std::string& typed, bool right, bool spaced) {
    if (right) return value;
    return Printf(spaced ? "%s (%s)" : "%s(%s)", typed.c_str(), value.c_str());
}

std::string LogNumber(int value, int typed, bool right) {
    return right ? Printf("%d", value) : Printf("%d (%d)", typed, value);
}

std::string NoMemberReason(const char* club, int count) {
    return count <= 0 ? Printf("The %s roster is empty", club)
                      : Printf("No %s member has a one-word name", club);
}

}  // namespace kestrix

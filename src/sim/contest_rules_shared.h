#pragma once

#include <string>
#include <string_view>

#include "sim/random_number.h"

namespace kestrix {

// What several contests' rules share: the signal report they draw, the fields of their
// run-log lines and the roster draw that wants a one-word name.

// For the classes whose first exchange field is a number: swallows printable characters
// that are not digits (the window drops character 0); blanks and control characters pass.
void KeepDigitsOnly(char& key);

// A signal report: 229 to 259, 329 to 359, 449 to 499 or 549 to 599.
int RandomReport(RandomNumber& random);

// The member number made up for an operator who is not in a roster of `count` members: from
// the count up to 9 500, or up to 1 000 above the count for a roster of more than 8 500, so
// that large real rosters still give numbers that vary and lie above most members'.
int NonMemberNumber(int count, RandomNumber& random);

// A field of a run-log line: the right value, or for a wrong one the operator's entry followed
// by the right value in brackets, "%s (%s)" when `spaced`, else "%s(%s)".
std::string LogField(const std::string& value, const std::string& typed, bool right, bool spaced);
// A number of a run-log line: "%d" of the right value, or "%d (%d)" with the typed number first.
std::string LogNumber(int value, int typed, bool right);

// Why a roster draw found nobody, for the debugger output: an empty roster, or one whose
// members all have names of several words.
std::string NoMemberReason(const char* club, int count);

// A random roster member whose name has no blank, so that it is sent as one word. Random
// picks first; if many of them miss, the roster is searched in order from the last pick, so
// a roster without such a member gives nullptr instead of holding the draw for ever.
// `member(i)` gives the member at index i (nullptr outside the roster).
template <class Member, class MemberAt>
const Member* DrawMemberWithOneWordName(int count, MemberAt member, RandomNumber& random) {
    constexpr int kRandomPicks = 1000;
    const auto oneWord = [](const Member* m) {
        return m && std::string_view(m->Name).find(' ') == std::string_view::npos;
    };
    if (count <= 0) return nullptr;
    int index = 0;
    for (int pick = 0; pick < kRandomPicks; ++pick) {
        index = random.Random(count - 1);
        if (const Member* m = member(index); oneWord(m)) return m;
    }
    for (int step = 1; step <= count; ++step) {
        if (const Member* m = member((index + step) % count); oneWord(m)) return m;
    }
    return nullptr;
}

}  // namespace kestrix

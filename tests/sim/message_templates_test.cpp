/*
 * Tests ExpandMacro, which replaces each %-letter in a key template with a value from the station
 * settings or the rules object, folds runs of blanks and reports unknown letters as notices.
 */
#include "sim/message_templates.h"

#include <gtest/gtest.h>

#include "platform/notices.h"
#include "sim/contest_arrl_ss.h"

namespace kestrix {

TEST(ExpandMacro, FillsTheOperatorsValuesAndFoldsBlanks) {
    TTrainerARRL_SSContest rules;  // a bare rules object: only its report text is read
    rules.ReportText = "579";
    StationSettings s;
    s.MyCallsign = "DQ9XJW";
    s.HisCall = "K1ABC";
    s.QsoCounter = 7;
    s.MyCheck = 7;
    s.MyZone = 14;
    // The expected outputs read index 0 for %i, 1 for %S, 5 for %D, 6 for %e, 7 for %#, 8 for %q
    // and 10 for %r.
    s.ExchangeParameters = {"EU-042", "SEC", "", "", "", "A", "OTTO", "1234", "BERLIN", "", "JO62"};

    struct Case {
        const char* in;
        const char* out;
    };
    // %n and %N pad the counter to three digits with T in place of leading zeros, so 7 gives TT7;
    // %H gives the check as two digits.
    const Case cases[] = {
        {"CQ Test %M", "CQ Test DQ9XJW"},
        {"TU %m", "TU DQ9XJW"},
        {"%c 5nn %n", "K1ABC 5nn TT7"},
        {"%C %N %D %M %H %S", "K1ABC TT7 A DQ9XJW 07 SEC"},
        {"%i %e %# %q %r %t %z", "EU-042 OTTO 1234 BERLIN JO62 579 14"},
        {"", ""},
        {"  a   b  ", "a b"},
        {"nr%", "nr"},  // a lone % at the end reads nothing past it
    };
    ScopedNoticeCapture notices;
    for (const Case& c : cases) {
        std::string out = "stale";
        ExpandMacro(rules, s, c.in, out);
        EXPECT_EQ(out, c.out) << c.in;
    }
    EXPECT_TRUE(notices.notices.empty());

    for (auto [counter, text] : {std::pair{5, "TT5"}, {45, "T45"}, {150, "150"}}) {
        s.QsoCounter = counter;
        std::string out;
        ExpandMacro(rules, s, "%N", out);
        EXPECT_EQ(out, text);
    }

    // An empty callsign or section leaves no text and no extra blanks, so "%C  %S" gives an empty
    // string.
    s.HisCall.clear();
    s.ExchangeParameters[1].clear();
    std::string out = "stale";
    ExpandMacro(rules, s, "%C  %S", out);
    EXPECT_EQ(out, "");
    s.QsoCounter = 7;
    ExpandMacro(rules, s, "%c 5nn %n", out);
    EXPECT_EQ(out, "5nn TT7");
}

TEST(ExpandMacro, UnknownLettersAreReportedOnceEachAndLeaveNothing) {
    TTrainerARRL_SSContest rules;
    StationSettings s;
    ScopedNoticeCapture notices;
    std::string out;
    // %x and %% each raise one notice and add nothing to the output.
    ExpandMacro(rules, s, "a%xb %% c", out);
    EXPECT_EQ(out, "ab c");
    ASSERT_EQ(notices.notices.size(), 2u);
    EXPECT_EQ(notices.notices[0].text, "Unknown Report character: x - check your installation");
    EXPECT_EQ(notices.notices[1].text, "Unknown Report character: % - check your installation");
}

}  // namespace kestrix

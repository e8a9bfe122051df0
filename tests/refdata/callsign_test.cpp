/*
 * Checks the callsign value type. Every way of setting it keeps at most fifteen characters and
 * zeroes the rest of its storage, and every empty source gives an empty callsign. Equality ignores
 * case, and core callsign and prefix extraction handles portable forms while leaving the stored
 * text unchanged.
 */
#include "refdata/callsign.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kestrix {

TEST(TCallsign, EveryWayInKeepsAtMostFifteenCharactersZeroTerminated) {
    const std::string fifteen = "ABCDEFGHIJKLMNO", sixteen = fifteen + "P";
    // Sources of 15, 16 and 36 characters must all store just the first fifteen.
    for (const std::string& source : {fifteen, sixteen, sixteen + "QRSTUVWXYZ0123456789"}) {
        SCOPED_TRACE(source);
        TCallsign built(source.c_str()), fromView{std::string_view(source)}, set, assigned, copied;
        set.SetCall(source.c_str());
        assigned = source;
        copied = built;
        for (const TCallsign* c : {&built, &fromView, &set, &assigned, &copied}) {
            EXPECT_STREQ(c->GetCall(), fifteen.c_str());
            EXPECT_EQ(c->Length(), 15);
        }
    }
    // A shorter text replaces a longer one completely: nothing of the old text is left.
    TCallsign c("K1ABCDEFGHIJKLM");
    c = "W1AW";
    const char* raw = c.GetCall();
    // Reading up to sizeof(TCallsign) from GetCall treats the whole object as its character
    // buffer; every byte after the four new characters must be zero.
    for (size_t i = 4; i < sizeof(TCallsign); ++i) EXPECT_EQ(raw[i], '\0') << i;
}

TEST(TCallsign, EmptyFromEverySource) {
    TCallsign fromNull(static_cast<const char*>(nullptr)), fromEmpty(""), assigned("K1ABC"),
        erased("K1ABC"), copied("K1ABC");
    assigned = std::string();
    erased.Erase();
    copied = TCallsign();
    for (const TCallsign* c : {&fromNull, &fromEmpty, &assigned, &erased, &copied}) {
        EXPECT_TRUE(c->IsEmpty());
        EXPECT_EQ(c->Length(), 0);
    }
}

TEST(TCallsign, ComparesWithoutRegardToCase) {
    EXPECT_TRUE(TCallsign("k1abc") == "K1ABC");
    EXPECT_TRUE(TCallsign("k1abc") == TCallsign("K1AbC"));
    EXPECT_FALSE(TCallsign("K1ABC") == "K1AB");
    EXPECT_FALSE(TCallsign("K1ABC") == TCallsign("K1ABC/P"));
    // Only the stored fifteen characters take part.
    EXPECT_FALSE(TCallsign("ABCDEFGHIJKLMNOP") == "ABCDEFGHIJKLMNOP");
}

// By the table, a call is valid only with both a letter and a digit: "K" and "KK" fail while "K1",
// "12A4" and "/1-a" pass. Texts of digits alone, the empty one included, count as only digits but
// are not valid.
TEST(TCallsign, Classification) {
    struct Case {
        const char* call;
        bool onlyDigits, valid;
    } cases[] = {
        {"", true, false},      {"1234", true, false}, {"12A4", false, true},
        {"K", false, false},    {"KK", false, false},  {"12", true, false},
        {"K1", false, true},    {"K1ABC/P", false, true}, {"/1-a", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(TCallsign(c.call).IsOnlyDigits(), c.onlyDigits);
        EXPECT_EQ(TCallsign(c.call).IsValidCallsign(), c.valid);
    }
}

// By the table, a designator before "/" becomes the prefix while one after it is dropped. A
// leading W or N reports K with the same digit ("W1AW" gives "K1"), and a call without a
// letter–digit boundary comes back whole ("ABC", "123").
TEST(TCallsign, CoreCallsignAndPrefix) {
    struct Case {
        const char* call;
        const char* core;
        const char* prefix;
    } cases[] = {
        {"", "", ""},
        {"K1ABC", "K1ABC", "K1"},
        {"I3/K1ABC/P", "K1ABC", "I3"},  // half 5: I3/ goes, then /P at 6 is a suffix
        {"VP2E/K1ABC", "K1ABC", "VP2E"},
        {"K1ABC/VP2E", "K1ABC", "K1ABC"},
        {"K1ABC/QRP", "K1ABC", "K1ABC"},
        {"AB/CD", "AB", "AB"},
        {"/K1ABC", "K1ABC", ""},
        {"K1ABC/", "K1ABC", "K1ABC"},
        {"W1AW", "W1AW", "K1"},
        {"N2XX", "N2XX", "K2"},
        {"W1/K2ABC", "K2ABC", "K1"},
        {"WA1ABC", "WA1ABC", "WA1"},
        {"4X1ABC", "4X1ABC", "4X"},
        {"2E0ABC", "2E0ABC", "2E"},
        {"VP2EAB", "VP2EAB", "VP2"},
        {"K12AB", "K12AB", "K12"},
        {"ABC", "ABC", "ABC"},
        {"123", "123", "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        TCallsign call(c.call);
        // Both outputs start as "stale" so the test shows they are overwritten, even with empty
        // text.
        std::string core = "stale", prefix = "stale";
        call.ExtractCoreCallsign(core);
        call.ExtractPrefix(prefix);
        EXPECT_EQ(core, c.core);
        EXPECT_EQ(prefix, c.prefix);
        EXPECT_STREQ(call.GetCall(), c.call);
    }
}

}  // namespace kestrix

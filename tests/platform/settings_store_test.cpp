#include "platform/settings_store.h"

#include <gtest/gtest.h>

namespace kestrix {

// Typed reads return the stored value, or else the given default when the key is missing or its
// text does not parse as a whole.
TEST(SettingsStore, TypedReadsFallBackOnMissingOrMalformedValues) {
    MemorySettingsStore store;
    store.WriteInt("Setup", "Speed", 28);
    store.WriteBool("Setup", "QRM", true);
    store.Write("Setup", "Bad", "12abc");
    store.Write("Contests/ARRL_FD", "Class", "2A");

    EXPECT_EQ(store.ReadInt("Setup", "Speed", 0), 28);
    EXPECT_TRUE(store.ReadBool("Setup", "QRM", false));
    // "12abc" has trailing text, so the default 7 comes back rather than 12.
    EXPECT_EQ(store.ReadInt("Setup", "Bad", 7), 7);
    EXPECT_EQ(store.ReadInt("Setup", "Missing", -1), -1);
    EXPECT_EQ(store.ReadString("Contests/ARRL_FD", "Class", ""), "2A");
    EXPECT_FALSE(store.Read("Setup", "Class").has_value());  // groups keep keys apart
}

}  // namespace kestrix

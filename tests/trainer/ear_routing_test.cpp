/*
 * Checks how ear routing splits the main radio and the second radio between the two ears, and that
 * a SenderSet applies one routing to all of its senders.
 */
#include "trainer/ear_routing.h"

#include <gtest/gtest.h>

#include "audio/virtual_sound_device.h"
#include "trainer/sender_set.h"

namespace kestrix {
namespace {

// The second radio takes an ear only when it is both shown and enabled; the main voices then keep
// the other ear, and leftEar picks which one the second radio gets.
TEST(EarRouting, SecondRadioTakesOneEarOnlyWhenOfferedAndEnabled) {
    struct Case {
        bool visible, enabled, leftEar;
        EarRouting expected;
    };
    const Case cases[] = {
        {false, true, true, {{true, true}, {false, false}}},
        {true, false, true, {{true, true}, {false, false}}},
        {true, true, false, {{true, false}, {false, true}}},
        {true, true, true, {{false, true}, {true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible << c.enabled << c.leftEar);
        EXPECT_EQ(EarRoutingFor(c.visible, c.enabled, c.leftEar), c.expected);
    }
}

TEST(SenderSet, RoutingReachesEveryMainSenderAndTheSecondRadio) {
    VirtualSoundDevice device;
    SenderSet senders(device);
    senders.ApplyEarRouting(EarRoutingFor(true, true, true));
    for (TCWSender* s : senders.MainSenders()) {
        EXPECT_FALSE(s->EnableLeft) << s->Name;
        EXPECT_TRUE(s->EnableRight) << s->Name;
    }
    EXPECT_TRUE(senders.SO2RSender().EnableLeft);
    EXPECT_FALSE(senders.SO2RSender().EnableRight);

    senders.Helper1().EnableLeft = senders.Helper1().EnableRight = true;  // a message on both
    // Helper1 was put on both ears for a message; RestoreHelper1Ears returns it to the main
    // routing, right ear only here.
    senders.RestoreHelper1Ears();
    EXPECT_FALSE(senders.Helper1().EnableLeft);
    for (int i = 0; i < SenderSet::kStationVoices; ++i) EXPECT_EQ(senders.Voice(i).Tag, i);
}

}  // namespace
}  // namespace kestrix

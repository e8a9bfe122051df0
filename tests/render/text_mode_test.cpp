/*
 * Renders a fixed exchange text to Morse audio through a virtual driver with capture on, then
 * checks that a decoder reading the captured frames gets back exactly that text. It does this for
 * three mixes of speed, noise, strength, effects and output channel.
 */
#include "render/text_mode.h"

#include <gtest/gtest.h>

#include "audio/morse_table.h"
#include "support/morse_decoder.h"

namespace kestrix {

TEST(TextMode, ADecoderHearsExactlyTheText) {
    struct Case {
        int wpm;
        int noise;
        int strength;
        bool effects;
        bool right;
    };
    // The third case switches the left channel off, so its audio exists only on the right channel;
    // that is why the decoder reads channel 1 for it.
    const Case cases[] = {{24, 0, 9, false, false}, {35, 6, 8, true, false}, {18, 9, 9, false, true}};
    for (const Case& c : cases) {
        RenderOptions o;
        o.text = "CQ TEST DQ9XJW 5NN 123";
        o.wpm = c.wpm;
        o.pitch = 650;
        o.noise = c.noise;
        o.strength = c.strength;
        o.chirp = o.buzz = c.effects;
        o.left = !c.right;
        o.right = true;
        VirtualRenderDriver driver;
        driver.Virtual().SetCapture(true);
        ASSERT_TRUE(RenderMorseText(o, driver));
        testing::DecodeOptions d;
        // The decoder's unit length comes from the case's speed through UnitFrames, so decoding
        // depends on the renderer timing its elements from the same speed.
        d.unitFrames = UnitFrames(c.wpm);
        d.channel = c.right ? 1 : 0;
        EXPECT_EQ(testing::DecodeMorse(driver.Virtual().Captured(), d), o.text)
            << c.wpm << " WPM, noise " << c.noise;
    }
}

}  // namespace kestrix

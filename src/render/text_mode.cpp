#include "render/text_mode.h"

#include "audio/cw_sender.h"
#include "audio/morse_table.h"

namespace kestrix {

bool RenderMorseText(const RenderOptions& o, RenderDriver& driver) {
    TCWSender sender(driver.Device());
    sender.Speed = o.wpm;
    sender.SetPitch(o.pitch);
    sender.Chirp = o.chirp;
    sender.Buzz = o.buzz;
    sender.Staccato = o.staccato;
    sender.QRMTonePitch = o.qrmTonePitch;
    sender.QRMToneAmplitude = o.qrmToneAmplitude;
    sender.EnableLeft = o.left;
    sender.EnableRight = o.right;
    sender.SetSigStrength(static_cast<SigStrength>(o.strength));
    bool sent = false;
    sender.MorseSent = [&sent](TCWSender&) { sent = true; };
    driver.BeginEvent();
    if (o.noise > 0) sender.SetNoiseLevel(o.noise);  // opens the sender: noise from the start
    sender.SetCodeString(o.text);

    // Every character fits in 22 units; allow for the idle units around the text too.
    const double unitSeconds = static_cast<double>(UnitFrames(o.wpm)) / kSampleRate;
    const double limit = (22.0 * static_cast<double>(o.text.size()) + 20.0) * unitSeconds + 1.0;
    bool finished = driver.RunUntil([&sent] { return sent; }, limit);
    sender.MorseSent = nullptr;
    sender.Close();
    return finished;
}

}  // namespace kestrix

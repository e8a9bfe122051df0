#include "audio/rtaudio/rt_sound_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/cw_sender.h"
#include "audio/wake_signal.h"
#include "platform/notices.h"

namespace kestrix {

// The null device keeps time without a sound card: senders are played on its own thread
// and report back through the owner's loop as they would on real hardware.
TEST(RtSoundDevice, NullDevicePlaysSendersToTheEnd) {
    ScopedNoticeCapture notices;
    auto device = RtSoundDevice::CreateNull();
    ASSERT_TRUE(device->IsNull());
    TCWSender sender(*device);
    sender.Speed = 60;
    sender.EnableLeft = true;
    bool sent = false;
    sender.MorseSent = [&sent](TCWSender&) { sent = true; };
    sender.SetCodeString("EE");
    for (int i = 0; i < 2500 && !sent; ++i) {
        device->DeliverCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(sent);
    sender.Close();
    EXPECT_TRUE(notices.notices.empty());
}

// Live sound runs on the timeline with the owner asleep until the device's thread lets go
// of buffers: the wake hook brings every completion, and the sender gets to its end.
TEST(RtSoundDevice, WakeHookDrivesTheOwnerOnTheTimeline) {
    ScopedNoticeCapture notices;
    auto device = RtSoundDevice::CreateNull();
    WakeSignal wake;
    device->SetWakeHook(&WakeSignal::Raise, &wake);
    AudioMixer& mixer = device->Mixer();
    mixer.SetStartLead(2205);
    mixer.SetEventFrame(mixer.FramesMixed());
    TCWSender sender(*device);
    sender.Speed = 60;
    sender.EnableLeft = true;
    bool sent = false;
    sender.MorseSent = [&sent](TCWSender&) { sent = true; };
    sender.SetCodeString("EE");
    for (int i = 0; i < 200 && !sent; ++i) {
        wake.Wait(std::chrono::milliseconds(50));
        mixer.DeliverCompletions();
    }
    EXPECT_TRUE(sent);
    sender.Close();
    device->SetWakeHook(nullptr, nullptr);
    EXPECT_TRUE(notices.notices.empty());
}

}  // namespace kestrix

#include "audio/rtaudio/rt_sound_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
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
// of buffers: the wake-ups bring the completions, and they keep coming.
TEST(RtSoundDevice, WakeHookDrivesTheOwnerOnTheTimeline) {
    ScopedNoticeCapture notices;
    auto device = RtSoundDevice::CreateNull();
    WakeSignal wake;
    device->Mixer().SetWakeHook(&WakeSignal::Raise, &wake);
    AudioMixer& mixer = device->Mixer();
    mixer.SetStartLead(2205);
    mixer.SetEventFrame(mixer.FramesMixed());
    TCWSender idle(*device);
    idle.Speed = 60;  // idle units of 20 ms
    idle.EnableRight = true;
    idle.SetNoiseLevel(3);
    int wakes = 0;
    const uint64_t start = mixer.EventFrame();
    for (int i = 0; i < 200 && wakes < 10; ++i) {
        if (!wake.Wait(std::chrono::milliseconds(50))) continue;
        ++wakes;
        mixer.DeliverCompletions();
    }
    EXPECT_EQ(wakes, 10);
    EXPECT_GE(mixer.EventFrame(), start + 2205 + 882);  // at least the first piece came back
    idle.Close();
    device->Mixer().SetWakeHook(nullptr, nullptr);
    EXPECT_TRUE(notices.notices.empty());
}

// Without a sound server or card, the sound libraries have plenty to say on standard error
// as the output is looked for; Kestrix says once, in its own words, that it runs silent.
TEST(RtSoundDevice, WithoutAnOutputSaysOnceThatItRunsSilentAndNothingElse) {
    const char* server = std::getenv("PULSE_SERVER");
    const std::string savedServer = server ? server : "";
    setenv("PULSE_SERVER", "unix:/nonexistent/kestrix/native", 1);
    char path[] = "/tmp/kestrix-stderr-XXXXXX";
    const int captured = mkstemp(path);
    ASSERT_GE(captured, 0);
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(captured, STDERR_FILENO);
    ScopedNoticeCapture notices;
    bool silent = false;
    {
        auto device = RtSoundDevice::Create();
        silent = device->IsNull();
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    const off_t written = lseek(captured, 0, SEEK_END);
    close(captured);
    unlink(path);
    if (server)
        setenv("PULSE_SERVER", savedServer.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
    if (!silent) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(written, 0);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text,
              "No sound output device was found, so Kestrix will run without sound.");
}

}  // namespace kestrix

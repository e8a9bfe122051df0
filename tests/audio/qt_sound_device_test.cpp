#include "audio/qt/qt_sound_device.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "audio/cw_sender.h"
#include "platform/notices.h"

namespace kestrix {

// The null device keeps real time without a sound card: senders are played and report
// back as they would on real hardware.
TEST(QtSoundDevice, NullDevicePlaysInRealTime) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QCoreApplication app(argc, argv);
    ScopedNoticeCapture notices;
    auto device = QtSoundDevice::CreateNull();
    ASSERT_TRUE(device->IsNull());
    TCWSender sender(*device);
    sender.Speed = 60;
    sender.EnableLeft = true;
    bool sent = false;
    sender.MorseSent = [&sent](TCWSender&) { sent = true; };
    QElapsedTimer timer;
    timer.start();
    sender.SetCodeString("EE");
    while (!sent && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(sent);
    sender.Close();
    EXPECT_TRUE(notices.notices.empty());
}

}  // namespace kestrix

#include "render/qt_render_driver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace kestrix {

QtRenderDriver::QtRenderDriver() : device_(QtSoundDevice::Create()) {}

QtRenderDriver::~QtRenderDriver() = default;

bool QtRenderDriver::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > static_cast<qint64>(maxSeconds * 1000)) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

void QtRenderDriver::Drain() {
    // The sink holds about 100 ms; give the backend a little more to play it out.
    QElapsedTimer timer;
    timer.start();
    RunUntil([&timer] { return timer.elapsed() > 400; }, 1.0);
}

}  // namespace kestrix

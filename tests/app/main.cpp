#include <gtest/gtest.h>

#include <QApplication>

// The window tests need an application object; they run offscreen unless told otherwise, also
// when CTest lists them at build time.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Under the address sanitizer: Qt's platform plugin and fontconfig keep caches for the life of
// the process and free them only partly at exit. Nothing of Kestrix's own is suppressed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libQt6Gui.so\n"
           "leak:libQt6Core.so\n"
           "leak:libqoffscreen.so\n";
}

// Main of every window test: Qt's offscreen platform with the screen of its configfile
// (1280 x 800 unless a test executable asks for another).
#include "platform/ui/form.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + KAL_OFFSCREEN_CONFIG);
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking --no-first-run");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    set_strict_binding(true);
    return RUN_ALL_TESTS();
}

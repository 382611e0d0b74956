#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "TestFonts.h"

int main(int argc, char** argv)
{
    // A test script that brings up its own X server asks for it by name; everything else is
    // headless.
    const QByteArray platform = qgetenv("QUILLORY_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    qputenv("QT_SCALE_FACTOR", "1");
    // Qt's test mode keeps settings under $HOME/.qttest: each test process gets a home of its
    // own, so tests running side by side never read each other's settings.
    qputenv("HOME", qlytest::testHome().toUtf8());
    const QString runtimeDir = qlytest::testHome() + "/runtime";
    QDir().mkpath(runtimeDir);
    QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir.toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Per-user stores (registry, settings, the program's data folder) go to a private folder.
    const QString home = qlytest::testHome();
    qputenv("QUILLORY_HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
    qputenv("QUILLORY_REGISTRY", (home + "/registry.ini").toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    qlytest::loadTestFonts();
    return RUN_ALL_TESTS();
}

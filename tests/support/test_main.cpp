#include "support/station_processes.h"
#include "support/temporary_settings.h"
#include "support/unscripted_prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The test files go to memory where the machine has it to spare: a disk's
// flush at every SQLite commit and at the close of every rewritten file
// took most of the suites' time. A TMPDIR of the caller's own is kept.
void preferMemoryForTemporaryFiles()
{
    constexpr qint64 kRoomNeeded = qint64(1) << 30;
    const QString memory = QStringLiteral("/dev/shm");
    if (qEnvironmentVariableIsSet("TMPDIR") || !QFileInfo(memory).isWritable())
        return;
    const QStorageInfo storage(memory);
    if (storage.isReady() && storage.rootPath() == memory && storage.fileSystemType() == "tmpfs" &&
        storage.bytesAvailable() >= kRoomNeeded)
        qputenv("TMPDIR", memory.toLocal8Bit());
}

}  // namespace

// Every suite runs with a QApplication on the offscreen platform, so screens
// and prompts can be driven without a display; with prompts that fail a test
// on any box it did not script; and with settings files of its own, so no
// test reads or writes the settings of the person running it. Started with
// "--station <name>", it is a station of a race between processes instead.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    preferMemoryForTemporaryFiles();
    QApplication app(argc, argv);
    QTemporaryDir settingsFolder;
    testsupport::TemporarySettings settings(settingsFolder.path());
    platform::Prompts::install(std::make_unique<testing_support::UnscriptedPrompts>());
    if (const std::optional<int> station = testsupport::runNamedStation(argc, argv))
        return *station;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "support/station_processes.h"
#include "support/temporary_settings.h"
#include "support/unscripted_prompts.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every suite runs with a QApplication on the offscreen platform, so screens
// and prompts can be driven without a display; with prompts that fail a test
// on any box it did not script; and with settings files of its own, so no
// test reads or writes the settings of the person running it. Started with
// "--station <name>", it is a station of a race between processes instead.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsFolder;
    testsupport::TemporarySettings settings(settingsFolder.path());
    platform::Prompts::install(std::make_unique<testing_support::UnscriptedPrompts>());
    if (const std::optional<int> station = testsupport::runNamedStation(argc, argv))
        return *station;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

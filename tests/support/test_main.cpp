#include "support/unscripted_prompts.h"

#include <QApplication>

#include <gtest/gtest.h>

// Every suite runs with a QApplication on the offscreen platform, so screens
// and prompts can be driven without a display, and with prompts that fail a
// test on any box it did not script.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Prompts::install(std::make_unique<testing_support::UnscriptedPrompts>());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Checks that loading a library makes its controls known to the registry, and that a missing
 * function or library is reported by name in a core::Error.
 */
#include "shell/program_libraries.h"

#include "core/error.h"
#include "widgets/control_registry.h"

#include <gtest/gtest.h>

namespace {

// The shell's tests link no control library of their own: the one loaded
// here registers its screens as the program's do.
TEST(ProgramLibraries, LoadedLibraryRegistersItsControls)
{
    // Without this the check after loading would prove nothing, since the control might have been
    // registered already.
    ASSERT_FALSE(widgets::ControlRegistry::instance().contains(QStringLiteral("QvTAX.ctlINTAX")));
    shell::ProgramLibraries libraries({QStringLiteral("libqvtax.so")});
    libraries.load();
    // A second load of the same list must pass without an error.
    libraries.load();
    EXPECT_TRUE(widgets::ControlRegistry::instance().contains(QStringLiteral("QvTAX.ctlINTAX")));
    try {
        libraries.function("kestrixNoSuchFunction");
        FAIL() << "a function no library has";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), QStringLiteral("No loaded library has the function kestrixNoSuchFunction."));
    }
}

TEST(ProgramLibraries, LibraryThatCannotBeLoadedIsNamed)
{
    shell::ProgramLibraries libraries({QStringLiteral("libkestrix-missing.so")});
    try {
        libraries.load();
        FAIL() << "a library that is not there";
    } catch (const core::Error& error) {
        // Only the beginning is compared; what follows is the reason given for the failed load,
        // which the test does not fix.
        EXPECT_TRUE(error.description().startsWith(
            QStringLiteral("The library libkestrix-missing.so cannot be loaded: libkestrix-missing.so: ")))
            << error.description().toStdString();
    }
}

}  // namespace

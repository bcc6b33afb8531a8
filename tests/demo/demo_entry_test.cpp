#include "demo/demo_company.h"
#include "shell/program_libraries.h"

#include <gtest/gtest.h>

namespace {

// The program loads this library at run time and looks its builder up.
TEST(DemoEntry, ProgramFindsTheBuilderByItsCName)
{
    shell::ProgramLibraries libraries({QStringLiteral("libdemo.so")});
    libraries.load();
    EXPECT_EQ(libraries.function("kestrixBuildDemoCompany"), reinterpret_cast<void*>(&kestrixBuildDemoCompany));
}

}  // namespace

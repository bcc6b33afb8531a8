#include "core/error.h"
#include "demo/demo_company.h"
#include "program_library_names.h"
#include "shell/program_entry.h"
#include "shell/program_libraries.h"
#include "shell/program_title.h"
#include "shell/splash_window.h"

#include <QApplication>
#include <QMessageBox>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

// The splash shows, then the shell, the control libraries and the demo
// company's library load behind it (or after it, when it closed before it
// was painted); false, having said why, when one cannot be loaded. The
// shell's prompts are not loaded yet, so a failure is told by Qt's box.
bool showSplashLoadingLibraries(shell::ProgramLibraries& libraries)
{
    QString failure;
    const auto load = [&] {
        try {
            libraries.load();
            return true;
        } catch (const core::Error& error) {
            failure = error.description();
            return false;
        }
    };
    {
        shell::SplashWindow splash;
        splash.whenPainted([&] {
            if (!load())
                splash.reject();
        });
        splash.exec();
    }
    if (failure.isEmpty() && load())
        return true;
    QMessageBox::critical(nullptr, shell::programTitle(), failure);
    return false;
}

template <typename Function>
Function* loadedFunction(const shell::ProgramLibraries& libraries, const char* name)
{
    return reinterpret_cast<Function*>(libraries.function(name));
}

}  // namespace

int main(int argc, char** argv)
{
    // fontconfig reads its configuration, some sixty files, at its first
    // use, which is the splash's text: read it while the display connects.
    std::thread fontConfiguration(FcInit);
    QApplication app(argc, argv);
    fontConfiguration.join();
    QApplication::setQuitOnLastWindowClosed(false);
    shell::ProgramLibraries libraries(programLibraryNames());
    if (!showSplashLoadingLibraries(libraries))
        return 1;
    try {
        const auto run = loadedFunction<decltype(kestrixRunProgram)>(libraries, "kestrixRunProgram");
        return run(loadedFunction<decltype(kestrixBuildDemoCompany)>(libraries, "kestrixBuildDemoCompany"));
    } catch (const core::Error& error) {
        QMessageBox::critical(nullptr, shell::programTitle(), error.description());
        return 1;
    }
}

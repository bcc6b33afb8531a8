#include "core/error.h"
#include "demo/demo_company.h"
#include "program_library_names.h"
#include "shell/program_entry.h"
#include "shell/program_libraries.h"
#include "shell/program_title.h"
#include "shell/splash_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

template <typename Function>
Function* loadedFunction(const shell::ProgramLibraries& libraries, const char* name)
{
    return reinterpret_cast<Function*>(libraries.function(name));
}

// The splash shows; behind it the shell, the control libraries and the
// demo company's library load, then the shell prepares its first windows
// (all that after the splash, when it closed first). Null, having said
// why, when a library cannot be loaded. The shell's prompts are not loaded
// yet, so a failure is told by Qt's box.
shell::PreparedProgram* showSplashPreparingProgram(shell::ProgramLibraries& libraries)
{
    QString failure;
    shell::PreparedProgram* prepared = nullptr;
    const auto attempt = [&](const auto& work) {
        try {
            work();
            return true;
        } catch (const core::Error& error) {
            failure = error.description();
            return false;
        }
    };
    // The shell first: it names the control libraries this machine registered.
    const auto load = [&] {
        return attempt([&] {
            libraries.load();
            QStringList controls;
            loadedFunction<decltype(kestrixControlLibraries)>(libraries, "kestrixControlLibraries")(controls);
            libraries.loadAlso(controls);
        });
    };
    const auto prepare = [&] {
        return attempt([&] {
            if (!prepared)
                prepared = loadedFunction<decltype(kestrixPrepareProgram)>(libraries, "kestrixPrepareProgram")(
                    loadedFunction<decltype(kestrixBuildDemoCompany)>(libraries, "kestrixBuildDemoCompany"));
        });
    };
    {
        shell::SplashWindow splash;
        splash.whenPainted([&] {
            if (!load())
                return splash.reject();
            // At a later turn of the event loop: the splash's tick due
            // meanwhile is not held up by both.
            QTimer::singleShot(0, &splash, [&] {
                if (!prepare())
                    splash.reject();
            });
        });
        splash.exec();
    }
    if (failure.isEmpty() && load() && prepare())
        return prepared;
    QMessageBox::critical(nullptr, shell::programTitle(), failure);
    return nullptr;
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
    shell::ProgramLibraries libraries(shellLibraryNames());
    shell::PreparedProgram* const program = showSplashPreparingProgram(libraries);
    if (!program)
        return 1;
    try {
        return loadedFunction<decltype(kestrixRunProgram)>(libraries, "kestrixRunProgram")(program);
    } catch (const core::Error& error) {
        QMessageBox::critical(nullptr, shell::programTitle(), error.description());
        return 1;
    }
}

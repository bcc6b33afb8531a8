#include "core/error.h"
#include "demo/demo_company.h"
#include "platform/prompts/prompts.h"
#include "program_library_names.h"
#include "security/first_run_setup.h"
#include "shell/company_session.h"
#include "shell/main_window.h"
#include "shell/program_libraries.h"
#include "shell/program_title.h"
#include "shell/splash_window.h"
#include "widgets/qt_prompts.h"

#include <QApplication>
#include <QTextStream>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

shell::ProgramLibraries& programLibraries()
{
    static shell::ProgramLibraries libraries(programLibraryNames());
    return libraries;
}

// The first start fills its demo company before the splash, so it loads the
// libraries then.
void buildDemoCompany(db::Connection& company)
{
    programLibraries().load();
    const auto build = reinterpret_cast<decltype(&kestrixBuildDemoCompany)>(
        programLibraries().function("kestrixBuildDemoCompany"));
    build(company);
}

// A workstation without a security store gets one, with a demo company
// that has a small business to show;
// the generated passwords are printed once for the person who started it.
void runFirstStart()
{
    try {
        if (const auto result = security::firstRunSetup(buildDemoCompany)) {
            QTextStream out(stdout);
            security::printFirstRunResult(*result, out);
        }
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), shell::programTitle(), platform::MessageIcon::Critical);
    }
}

// The splash shows, then the libraries load behind it (or after it, when it
// closed before it was painted); false, having said why, when one cannot be
// loaded.
bool showSplashLoadingLibraries()
{
    QString failure;
    const auto load = [&failure] {
        try {
            programLibraries().load();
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
    platform::Prompts::message(failure, shell::programTitle(), platform::MessageIcon::Critical);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // fontconfig reads its configuration, some sixty files, at its first
    // use, which is the splash's text: read it while the display connects.
    std::thread fontConfiguration(FcInit);
    QApplication app(argc, argv);
    fontConfiguration.join();
    platform::Prompts::install(std::make_unique<widgets::QtPrompts>());
    QApplication::setApplicationName(shell::programTitle());
    QApplication::setQuitOnLastWindowClosed(false);
    runFirstStart();
    if (!showSplashLoadingLibraries())
        return 1;
    shell::CompanySession session;
    session.setDemoFiller(buildDemoCompany);
    shell::MainWindow window(session);
    QObject::connect(&window, &shell::MainWindow::closed, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}

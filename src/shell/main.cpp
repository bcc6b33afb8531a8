#include "core/error.h"
#include "demo/demo_company.h"
#include "platform/prompts/prompts.h"
#include "security/first_run_setup.h"
#include "shell/company_session.h"
#include "shell/main_window.h"
#include "shell/program_title.h"
#include "shell/splash_window.h"
#include "widgets/qt_prompts.h"

#include <QApplication>
#include <QTextStream>

namespace {

// A workstation without a security store gets one, with a demo company
// that has a small business to show;
// the generated passwords are printed once for the person who started it.
void runFirstStart()
{
    try {
        if (const auto result = security::firstRunSetup(demo::buildDemoCompany)) {
            QTextStream out(stdout);
            security::printFirstRunResult(*result, out);
        }
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), shell::programTitle(), platform::MessageIcon::Critical);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::Prompts::install(std::make_unique<widgets::QtPrompts>());
    QApplication::setApplicationName(shell::programTitle());
    QApplication::setQuitOnLastWindowClosed(false);
    runFirstStart();
    shell::CompanySession session;
    session.setDemoFiller(demo::buildDemoCompany);
    {
        shell::SplashWindow splash;
        splash.exec();
    }
    shell::MainWindow window(session);
    QObject::connect(&window, &shell::MainWindow::closed, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}

#include "shell/program_entry.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "security/first_run_setup.h"
#include "shell/company_session.h"
#include "shell/main_window.h"
#include "shell/program_title.h"
#include "widgets/qt_prompts.h"

#include <QApplication>
#include <QTextStream>

namespace {

// A workstation without a security store gets one, with a demo company
// that has a small business to show;
// the generated passwords are printed once for the person who started it.
void runFirstStart(const security::CompanyFiller& fillDemoCompany)
{
    try {
        if (const auto result = security::firstRunSetup(fillDemoCompany)) {
            QTextStream out(stdout);
            security::printFirstRunResult(*result, out);
        }
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), shell::programTitle(), platform::MessageIcon::Critical);
    }
}

}  // namespace

extern "C" int kestrixRunProgram(void (*fillDemoCompany)(db::Connection& company))
{
    platform::Prompts::install(std::make_unique<widgets::QtPrompts>());
    QApplication::setApplicationName(shell::programTitle());
    runFirstStart(fillDemoCompany);
    shell::CompanySession session;
    session.setDemoFiller(fillDemoCompany);
    shell::MainWindow window(session);
    QObject::connect(&window, &shell::MainWindow::closed, qApp, &QCoreApplication::quit);
    window.show();
    return QApplication::exec();
}

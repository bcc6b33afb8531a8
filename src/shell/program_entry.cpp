#include "shell/program_entry.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "platform/spreadsheet/workbook_opener.h"
#include "security/first_run_setup.h"
#include "shell/company_session.h"
#include "shell/main_window.h"
#include "shell/program_title.h"
#include "shell/transfer/components/program_components.h"
#include "widgets/desktop_opener.h"
#include "widgets/qt_prompts.h"

#include <QApplication>
#include <QTextStream>

#include <memory>

namespace shell {

class PreparedProgram {
public:
    explicit PreparedProgram(void (*fillDemoCompany)(db::Connection& company)) : fillDemoCompany_(fillDemoCompany)
    {
        session_.setDemoFiller(fillDemoCompany);
        // Its window in the window system, made now and mapped at the show.
        window_.winId();
        // The login reads the security store first.
        db::Connection::loadDriver(db::Backend::SQLite);
    }

    int run()
    {
        runFirstStart();
        window_.loadLayout();
        QObject::connect(&window_, &MainWindow::closed, qApp, &QCoreApplication::quit);
        window_.show();
        return QApplication::exec();
    }

private:
    // A workstation without a security store gets one, with a demo company
    // that has a small business to show; the generated passwords are
    // printed once for the person who started it.
    void runFirstStart()
    {
        try {
            if (const auto result = security::firstRunSetup(fillDemoCompany_)) {
                QTextStream out(stdout);
                security::printFirstRunResult(*result, out);
            }
        } catch (const core::Error& error) {
            platform::Prompts::message(error.description(), programTitle(), platform::MessageIcon::Critical);
        }
    }

    void (*fillDemoCompany_)(db::Connection& company);
    CompanySession session_;
    MainWindow window_{session_, MainWindow::Layout::Deferred};
};

}  // namespace shell

extern "C" shell::PreparedProgram* kestrixPrepareProgram(void (*fillDemoCompany)(db::Connection& company))
{
    platform::Prompts::install(std::make_unique<widgets::QtPrompts>());
    platform::installWorkbookOpener(widgets::openOnDesktop);
    QApplication::setApplicationName(shell::programTitle());
    return new shell::PreparedProgram(fillDemoCompany);
}

extern "C" void kestrixControlLibraries(QStringList& libraries)
{
    libraries = shell::transfer::programControlLibraries().libraries();
}

extern "C" int kestrixRunProgram(shell::PreparedProgram* program)
{
    const std::unique_ptr<shell::PreparedProgram> owned(program);
    return owned->run();
}

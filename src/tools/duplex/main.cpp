/*
 * Installs the message and workbook services, runs the login, and shows the copy window only when
 * the login gives a company list.
 */
#include "platform/prompts/prompts.h"
#include "platform/spreadsheet/workbook_opener.h"
#include "security/security.h"
#include "tools/duplex/copy_login.h"
#include "tools/duplex/duplex_window.h"
#include "widgets/desktop_opener.h"
#include "widgets/qt_prompts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Installed before the login, which may already have to show a message.
    platform::Prompts::install(std::make_unique<widgets::QtPrompts>());
    platform::installWorkbookOpener(widgets::openOnDesktop);
    std::optional<std::vector<duplex::CompanyEntry>> companies;
    {
        // The scope ends the security object before the window opens; the companies are a separate
        // copy.
        security::Security security;
        companies = duplex::logInToCopy(security);
    }
    if (!companies)
        return 0;
    duplex::DuplexWindow window(std::move(*companies));
    window.show();
    return application.exec();
}

/*
 * Builds the Qt application, installs the Qt prompts, then hands makeWindow to runCompanyProgram,
 * whose result becomes the exit code.
 */
#include "security/company_program.h"
#include "tools/vouchin/vouchin_window.h"
#include "widgets/qt_prompts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::Prompts::install(std::make_unique<widgets::QtPrompts>());
    return security::runCompanyProgram(QStringLiteral("Vouchin"), QStringLiteral("frmStockAdj"), vouchin::makeWindow);
}

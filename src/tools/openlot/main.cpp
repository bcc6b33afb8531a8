/*
 * Runs the opening stock window as a program of its own, passing runCompanyProgram a factory for
 * it. The window keeps a reference to the connection, which must therefore outlive it.
 */
#include "security/company_program.h"
#include "tools/openlot/openlot_window.h"
#include "widgets/qt_prompts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::Prompts::install(std::make_unique<widgets::QtPrompts>());
    return security::runCompanyProgram(QStringLiteral("Openlot"), QStringLiteral("frmStockAdj"),
                                       [](db::Connection& company, const QString& user) -> std::unique_ptr<QWidget> {
                                           return std::make_unique<openlot::OpenlotWindow>(company, user);
                                       });
}

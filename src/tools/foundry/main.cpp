/*
 * Starts the company creation dialog and turns a failed start into exit status 1. The prompts go
 * in first because storeConnectionString reports a missing setting through them; storeSeal throws
 * instead, so it is called inside the try block.
 */
#include "core/error.h"
#include "database/schema_runner.h"
#include "platform/prompts/prompts.h"
#include "tools/foundry/foundry_window.h"
#include "tools/foundry/shared_data.h"
#include "widgets/qt_prompts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::Prompts::install(std::make_unique<widgets::QtPrompts>());
    const auto store = foundry::storeConnectionString();
    if (!store)
        return 1;
    try {
        foundry::FoundryWindow window(foundry::CompanyCreation(*store, foundry::storeSeal()),
                                      database::companySchemaScriptPath());
        window.show();
        return application.exec();
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Error"), platform::MessageIcon::Critical);
        return 1;
    }
}

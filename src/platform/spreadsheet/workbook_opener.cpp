#include "platform/spreadsheet/workbook_opener.h"

#include "core/error.h"

namespace platform {

namespace {

// Like the prompts, the opener belongs to the GUI thread only.
WorkbookOpener& installedOpener()
{
    static WorkbookOpener opener;
    return opener;
}

}  // namespace

WorkbookOpener installWorkbookOpener(WorkbookOpener opener)
{
    return std::exchange(installedOpener(), std::move(opener));
}

void openWorkbook(const QString& path)
{
    if (!installedOpener())
        throw core::Error(QStringLiteral("No program is set up to open %1.").arg(path));
    if (!installedOpener()(path))
        throw core::Error(QStringLiteral("The desktop could not open %1.").arg(path));
}

}  // namespace platform

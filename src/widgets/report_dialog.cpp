/*
 * Gives report dialogs two ways to the host's connection. openConnection tries to reopen it and
 * may return null; printConnection throws instead of returning null and does no reopening itself.
 */
#include "widgets/report_dialog.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "widgets/screen_messages.h"

#include <QPushButton>

namespace widgets {

ReportDialog::ReportDialog(int designWidthTwips, int designHeightTwips, QWidget* parent)
    : ModuleControl(parent), cmdClose(new QPushButton(QStringLiteral("&Close"), this))
{
    setDesignSize(designWidthTwips, designHeightTwips);
    connect(cmdClose, &QPushButton::clicked, this, &ReportDialog::closeHost);
}

db::Connection* ReportDialog::openConnection() const
{
    db::Connection* kept = connection();
    if (kept) {
        try {
            kept->ensureOpen();
        } catch (const core::Error&) {
            // The closed connection is handed on; what uses it reports.
        }
    }
    return kept;
}

db::Connection& ReportDialog::printConnection() const
{
    if (!connection())
        throw core::Error(QStringLiteral("The screen has no database connection."));
    return *connection();
}

// The result of guarded is dropped, so the caller is not told whether the print succeeded. Calling
// printConnection inside print lets a missing connection be shown the same way.
void ReportDialog::trapPrint(const std::function<void()>& print) const
{
    guarded(this, print);
}

}  // namespace widgets

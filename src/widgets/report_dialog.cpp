#include "widgets/report_dialog.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "widgets/screen_messages.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace widgets {

ReportDialog::ReportDialog(int designWidthTwips, int designHeightTwips, QWidget* parent)
    : ModuleControl(parent), cmdClose(new QPushButton(QStringLiteral("&Close"), this))
{
    const QSize design(twipsToPixels(designWidthTwips), twipsToPixels(designHeightTwips));
    setMinimumSize(design);
    resize(design);
    connect(cmdClose, &QPushButton::clicked, this, &ReportDialog::closeHost);
}

int ReportDialog::twipsToPixels(int twips)
{
    constexpr int kTwipsPerInch = 1440;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return qRound(twips * dpi / kTwipsPerInch);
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

void ReportDialog::trapPrint(const std::function<void()>& print) const
{
    guarded(this, print);
}

}  // namespace widgets

/*
 * Runs a print from the button through the derived screen's printLaunch() to the launcher, and
 * opens lookups for its boxes.
 */
#include "pos/reports/pos_report_dialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace pos {

PosReportDialog::PosReportDialog(int widthTwips, int heightTwips, common::ReportLauncher::Wrapper wrapper,
                                 QWidget* parent)
    : ReportDialog(widthTwips, heightTwips, parent),
      cmdPrint(new QPushButton(QStringLiteral("&Print"), this)),
      launcher_(wrapper)
{
    // printLaunch() runs inside the trap and before launch(), so a box that fails to convert ends
    // the print before a report opens.
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { trapPrint([this] { launcher_.launch(printConnection(), printLaunch()); }); });
}

void PosReportDialog::findInto(QLineEdit* box, finder::Lookup lookup)
{
    lookup.owner = window();
    if (!finder::lookUpInto(box, finder_, connection(), lookup))
        box->setFocus();
}

}  // namespace pos

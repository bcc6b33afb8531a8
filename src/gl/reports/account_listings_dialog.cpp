/*
 * Offers the account listings in a combo box and launches the chosen one through the helpers of
 * the report dialog base class.
 */
#include "gl/reports/account_listings_dialog.h"

#include "common/report_wrapper/account_listings.h"
#include "widgets/control_registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLRPTS.ctlCOARpt", AccountListingsDialog);

AccountListingsDialog::AccountListingsDialog(QWidget* parent)
    : ReportDialog(3735, 1500, parent), cboRpt(new QComboBox(this)), cmdPrint(new QPushButton("&Print", this))
{
    // printLaunch passes the position in this box to accountListing, so the items must keep the
    // order they are given in; sorting the box would launch the wrong report.
    cboRpt->addItems(common::accountListingNames());
    cboRpt->setCurrentIndex(0);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Report:", this), 0, 0);
    layout->addWidget(cboRpt, 0, 1, 1, 2);
    layout->addWidget(cmdPrint, 1, 1);
    layout->addWidget(cmdClose, 1, 2);
    connect(cmdPrint, &QPushButton::clicked, this, &AccountListingsDialog::print);
}

common::ReportLaunch AccountListingsDialog::printLaunch() const
{
    return common::accountListing(cboRpt->currentIndex());
}

void AccountListingsDialog::print()
{
    // The connection and the launch are obtained inside the lambda, so trapPrint covers errors
    // from those calls as well.
    trapPrint([this] { launcher_.launch(printConnection(), printLaunch()); });
}

}  // namespace gl

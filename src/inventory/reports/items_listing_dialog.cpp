/*
 * Collects an item range and a description and sends them with three segment names from the
 * inventory options. setUp has to give inventory_ its connection before storeOptions runs, and
 * printLaunch later takes the names from inventory_.
 */
#include "inventory/reports/items_listing_dialog.h"

#include "core/error.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlItems", ItemsListingDialog);

ItemsListingDialog::ItemsListingDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 5600, .heightTwips = 2600, .locationBoxes = 0}, parent),
      txtDescp(new QLineEdit(this))
{
    auto* layout = new QGridLayout(this);
    int row = addItemRows(layout, 0);
    layout->addWidget(new QLabel(QStringLiteral("Description:"), this), row, 0);
    layout->addWidget(txtDescp, row++, 1, 1, 2);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
}

void ItemsListingDialog::setUp()
{
    inventory_.setConnection(openConnection());
    // Failing to read the options must not keep the form from being set up: a core::Error ends
    // here, and the base's setUp still runs.
    try {
        inventory_.storeOptions();
    } catch (const core::Error&) {
        // The segment names stay empty.
    }
    StockReportDialog::setUp();
}

common::ReportLaunch ItemsListingDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = "ICItems.rpt";
    launch.reportTitle = "Items Listing";
    // The item codes and the description go out as text, so nothing typed here needs a number
    // conversion.
    launch.parameters = {
        {"SEG1ID", inventory_.segment1()}, {"SEG2ID", inventory_.segment2()},
        {"SEG3ID", inventory_.segment3()}, {"FROMITEM", txtItemID[0]->text()},
        {"TOITEM", txtItemID[1]->text()},  {"DESCP", txtDescp->text()},
    };
    return launch;
}

}  // namespace inventory

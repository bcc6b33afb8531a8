/*
 * Adds ranges of cost centres and sub cost centres to those of the ledger dialog and launches
 * Consumption.rpt with all of them as parameters. The constructor lays out its own grid, with the
 * new pairs between the location rows and the "Summary" box. In each pair a change of the first
 * box is copied to the second, and both have a lookup button of their own.
 */
#include "inventory/reports/consumptions_dialog.h"

#include "inventory/reports/print_values.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlConsRpt", ConsumptionsDialog);

// Left untouched, the cost-centre range runs from an empty text to ZZZZZZZZZZ, and the sub cost
// centres from 0 to 99999.
ConsumptionsDialog::ConsumptionsDialog(QWidget* parent)
    : StockLedgerDialog({.widthTwips = 6000, .heightTwips = 6200, .highestLocation = QStringLiteral("99999")},
                        parent),
      txtCCID1(new QLineEdit(this)),
      txtCCID2(new QLineEdit(QStringLiteral("ZZZZZZZZZZ"), this)),
      cmdFindCC{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtSubCCID1(new QLineEdit(QStringLiteral("0"), this)),
      txtSubCCID2(new QLineEdit(QStringLiteral("99999"), this)),
      cmdFindSubCC{widgets::lookupButton(this), widgets::lookupButton(this)},
      chkSum(new QCheckBox(QStringLiteral("Summary"), this))
{
    auto* layout = new QGridLayout(this);
    int row = addFieldRows(layout, 0, {{"From Date:", dtpFromDate}, {"To Date:", dtpToDate}});
    row = addItemRows(layout, row);
    layout->addWidget(new QLabel(QStringLiteral("Description:"), this), row, 0);
    layout->addWidget(txtDescp, row++, 1, 1, 2);
    row = addLocationRows(layout, row);
    row = addPairRows(layout, row, {"From Cost Center ID", "To Cost Center ID"}, {txtCCID1, txtCCID2}, cmdFindCC);
    row = addPairRows(layout, row, {"From Sub Cost Center ID:", "To Sub Cost Center ID:"},
                      {txtSubCCID1, txtSubCCID2}, cmdFindSubCC);
    layout->addWidget(chkSum, row++, 1);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
    // Connected after the boxes got their first texts, so the wide ranges stand until the first
    // box changes. The lower end has to be filled in first: typing 10 there makes the range 10 to
    // 10, and 20 in the second box then makes it 10 to 20. A later change of the first box
    // overwrites the 20.
    connect(txtCCID1, &QLineEdit::textChanged, txtCCID2, &QLineEdit::setText);
    connect(txtSubCCID1, &QLineEdit::textChanged, txtSubCCID2, &QLineEdit::setText);
    const std::array<QLineEdit*, 2> centres{txtCCID1, txtCCID2}, subCentres{txtSubCCID1, txtSubCCID2};
    for (int i = 0; i < 2; ++i) {
        // The box is captured by value, since the local arrays are gone by the time a button is
        // clicked.
        connect(cmdFindCC[i], &QPushButton::clicked, this,
                [this, box = centres[i]] { find(box, QStringLiteral("icccnt")); });
        connect(cmdFindSubCC[i], &QPushButton::clicked, this,
                [this, box = subCentres[i]] { find(box, QStringLiteral("icsubcc")); });
    }
}

common::ReportLaunch ConsumptionsDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = "Consumption.rpt";
    launch.reportTitle = "Consumptions";
    launch.parameters = ledgerParameters();
    // Added behind the ledger's own parameters. Cost-centre IDs go as text because they may hold
    // letters, while the sub cost centres go as whole numbers.
    launch.parameters.insert(launch.parameters.end(),
                             {{"FROMCCID", txtCCID1->text()},
                              {"TOCCID", txtCCID2->text()},
                              {"FROMSUBCCID", whole32(txtSubCCID1->text())},
                              {"TOSUBCCID", whole32(txtSubCCID2->text())},
                              {"SUMONLY", long32(chkSum->isChecked() ? 1 : 0)}});
    return launch;
}

}  // namespace inventory

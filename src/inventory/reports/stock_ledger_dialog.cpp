/*
 * Supplies the dates, description and box order of a stock ledger form, with room for a derived
 * dialog's own tick boxes. The constructor creates the common boxes but no layout, so a derived
 * constructor calls layOut once its tick boxes exist, as ItemLedgerDialog does. setUp fills the
 * period before the base's setup runs.
 */
#include "inventory/reports/stock_ledger_dialog.h"

#include "inventory/reports/stock_period.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

StockLedgerDialog::StockLedgerDialog(const Design& design, QWidget* parent)
    : StockReportDialog(design, parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtDescp(new QLineEdit(this))
{
    followLowerItem();
    followLowerLocation();
}

void StockLedgerDialog::layOut(std::initializer_list<QCheckBox*> options)
{
    // A widget holds one layout, so layOut is meant to be called once per dialog.
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("From Date:"), this), 0, 0);
    layout->addWidget(dtpFromDate, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Date:"), this), 1, 0);
    layout->addWidget(dtpToDate, 1, 1);
    int row = addLocationRows(layout, addItemRows(layout, 2));
    layout->addWidget(new QLabel(QStringLiteral("Description:"), this), row, 0);
    layout->addWidget(txtDescp, row++, 1, 1, 2);
    // The tick boxes follow the order of the list, one to a row, and the buttons take the row
    // after the last, even when the list is empty.
    for (QCheckBox* option : options)
        layout->addWidget(option, row++, 0, 1, 3);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
}

void StockLedgerDialog::setUp()
{
    setStockPeriod(openConnection(), dtpFromDate, dtpToDate);
    StockReportDialog::setUp();
}

}  // namespace inventory

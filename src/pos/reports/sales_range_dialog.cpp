/*
 * Adds dates, documents and items to the customer ranges of the base dialog and turns all of them
 * into named report values. The constructor makes the boxes and wires the item lookups. A derived
 * dialog calls setUpRanges for the defaults that need a connection, and rangeValues when it
 * prints.
 */
#include "pos/reports/sales_range_dialog.h"

#include "inventory/reports/stock_period.h"
#include "core/strict_whole_number.h"
#include "pos/reports/sales_lookups.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"

#include <QLineEdit>
#include <QPushButton>

namespace pos {

SalesRangeDialog::SalesRangeDialog(int widthTwips, int heightTwips, common::ReportLauncher::Wrapper wrapper,
                                   QWidget* parent)
    : CustomerRangeDialog(widthTwips, heightTwips, wrapper, parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtDocNo{rangeBox(QStringLiteral("0"), 0), rangeBox(QStringLiteral("999999"), 0)},
      txtItemID{widgets::CodeEdit::itemCode(this), widgets::CodeEdit::itemCode(this)},
      cmdFindItem{widgets::lookupButton(this), widgets::lookupButton(this)}
{
    // The dates come first in the focus order, before the ranges made above.
    setTabOrder(cmdPrint, dtpFromDate);
    // Tab links are built as a chain, so this call has to follow the one that places the first
    // date.
    setTabOrder(dtpFromDate, dtpToDate);
    for (int i = 0; i < 2; ++i) {
        connect(cmdFindItem[i], &QPushButton::clicked, this,
                [this, i] { findInto(txtItemID[i], itemLookup(txtItemID[i]->text())); });
    }
}

void SalesRangeDialog::setUpRanges()
{
    // Only the upper bounds are set here, and the lower boxes keep what they hold. "ZZZZ" sorts
    // after type codes such as "CASH" or "HIRE" when compared as text.
    txtTypeID[1]->setText(QStringLiteral("ZZZZ"));
    txtItemID[1]->setText(QStringLiteral("99-99-99-9999"));
    inventory::setStockPeriod(openConnection(), dtpFromDate, dtpToDate);
}

common::VReport::Entries SalesRangeDialog::rangeValues(const RangeNames& names, const QString& dateFormat) const
{
    const auto whole = [](const QLineEdit* box) { return core::strictWholeNumber(box->text()); };
    // Names are paired with values by position, so the caller lists from and to for date, type,
    // customer, document, location and item. Documents come before locations, and a swapped pair
    // would compile unnoticed.
    return {
        {names[0], dtpFromDate->date().toString(dateFormat)},
        {names[1], dtpToDate->date().toString(dateFormat)},
        {names[2], txtTypeID[0]->text()},
        {names[3], txtTypeID[1]->text()},
        {names[4], whole(txtSubAccID[0])},
        {names[5], whole(txtSubAccID[1])},
        {names[6], whole(txtDocNo[0])},
        {names[7], whole(txtDocNo[1])},
        {names[8], whole(txtLocID[0])},
        {names[9], whole(txtLocID[1])},
        {names[10], txtItemID[0]->text()},
        {names[11], txtItemID[1]->text()},
    };
}

}  // namespace pos

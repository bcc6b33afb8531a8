#include "pos/reports/sales_range_dialog.h"

#include "inventory/reports/stock_period.h"
#include "core/strict_whole_number.h"
#include "pos/reports/sales_lookups.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

namespace {

QLineEdit* rangeText(const QString& text, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

}  // namespace

SalesRangeDialog::SalesRangeDialog(int widthTwips, int heightTwips, common::ReportLauncher::Wrapper wrapper,
                                   QWidget* parent)
    : PosReportDialog(widthTwips, heightTwips, wrapper, parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtTypeID{rangeText({}, 4, this), rangeText({}, 4, this)},
      cmdTypeID{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtSubAccID{rangeText(QStringLiteral("0"), 0, this), rangeText(QStringLiteral("999999"), 0, this)},
      cmdFindSubAcc{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtLocID{rangeText(QStringLiteral("0"), 0, this), rangeText(QStringLiteral("99999"), 0, this)},
      cmdFindLoc{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtDocNo{rangeText(QStringLiteral("0"), 0, this), rangeText(QStringLiteral("999999"), 0, this)},
      txtItemID{widgets::CodeEdit::itemCode(this), widgets::CodeEdit::itemCode(this)},
      cmdFindItem{widgets::lookupButton(this), widgets::lookupButton(this)}
{
    for (int i = 0; i < 2; ++i) {
        connect(cmdTypeID[i], &QPushButton::clicked, this,
                [this, i] { findInto(txtTypeID[i], saleTypeLookup(txtTypeID[i]->text())); });
        connect(cmdFindSubAcc[i], &QPushButton::clicked, this, [this, i] {
            findInto(txtSubAccID[i],
                     saleCustomerLookup(txtTypeID[0]->text(), txtTypeID[1]->text(), txtSubAccID[i]->text()));
        });
        connect(cmdFindLoc[i], &QPushButton::clicked, this,
                [this, i] { findInto(txtLocID[i], saleLocationLookup(txtLocID[i]->text())); });
        connect(cmdFindItem[i], &QPushButton::clicked, this,
                [this, i] { findInto(txtItemID[i], itemLookup(txtItemID[i]->text())); });
    }
}

void SalesRangeDialog::setUpRanges()
{
    txtTypeID[1]->setText(QStringLiteral("ZZZZ"));
    txtItemID[1]->setText(QStringLiteral("99-99-99-9999"));
    inventory::setStockPeriod(openConnection(), dtpFromDate, dtpToDate);
}

void SalesRangeDialog::placeRow(QGridLayout* layout, int row, int column, const char* caption, QWidget* box,
                                QWidget* button)
{
    layout->addWidget(new QLabel(QString::fromUtf8(caption), this), row, column);
    layout->addWidget(box, row, column + 1);
    if (button)
        layout->addWidget(button, row, column + 2);
}

common::VReport::Entries SalesRangeDialog::rangeValues(const RangeNames& names, const QString& dateFormat) const
{
    const auto whole = [](const QLineEdit* box) { return core::strictWholeNumber(box->text()); };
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

/*
 * Builds three from/to pairs of boxes, each box with a lookup button, for customer reports that
 * share these ranges. The constructor creates and wires the widgets but puts them in no layout;
 * that is left to calls of placeRow.
 */
#include "pos/reports/customer_range_dialog.h"

#include "pos/reports/sales_lookups.h"
#include "widgets/lookup_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

CustomerRangeDialog::CustomerRangeDialog(int widthTwips, int heightTwips, common::ReportLauncher::Wrapper wrapper,
                                         QWidget* parent)
    : PosReportDialog(widthTwips, heightTwips, wrapper, parent),
      txtTypeID{rangeBox({}, 4), rangeBox({}, 4)},
      cmdTypeID{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtSubAccID{rangeBox(QStringLiteral("0"), 0), rangeBox(QStringLiteral("999999"), 0)},
      cmdFindSubAcc{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtLocID{rangeBox(QStringLiteral("0"), 0), rangeBox(QStringLiteral("99999"), 0)},
      cmdFindLoc{widgets::lookupButton(this), widgets::lookupButton(this)}
{
    // The index is captured by value, as the loop has ended by the time a button is clicked. Texts
    // are read at the click, so the customer lookup goes by the types entered then.
    for (int i = 0; i < 2; ++i) {
        connect(cmdTypeID[i], &QPushButton::clicked, this,
                [this, i] { findInto(txtTypeID[i], saleTypeLookup(txtTypeID[i]->text())); });
        connect(cmdFindSubAcc[i], &QPushButton::clicked, this, [this, i] {
            findInto(txtSubAccID[i],
                     saleCustomerLookup(txtTypeID[0]->text(), txtTypeID[1]->text(), txtSubAccID[i]->text()));
        });
        connect(cmdFindLoc[i], &QPushButton::clicked, this,
                [this, i] { findInto(txtLocID[i], saleLocationLookup(txtLocID[i]->text())); });
    }
}

// Runs while the members are still being initialised, so it may use the finished base class but
// not the members.
QLineEdit* CustomerRangeDialog::rangeBox(const QString& text, int maxLength)
{
    auto* box = new QLineEdit(text, this);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// Fills three neighbouring columns: from column 4 the caption is at 4, the box at 5 and the
// button, if there is one, at 6.
void CustomerRangeDialog::placeRow(QGridLayout* layout, int row, int column, const char* caption, QWidget* box,
                                   QWidget* button)
{
    layout->addWidget(new QLabel(QString::fromUtf8(caption), this), row, column);
    layout->addWidget(box, row, column + 1);
    if (button)
        layout->addWidget(button, row, column + 2);
}

}  // namespace pos

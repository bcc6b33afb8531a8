/*
 * Supplies the dates, lists and location range for receipt screens, and the helpers that turn them
 * into report values. A derived constructor places the widgets with placeRow(), and its setUp()
 * calls setUpDatesAndUsers() and fillModes(). The lists share one convention: index 0 stands for
 * everything, which fillList() sets up and bounds() relies on.
 */
#include "pos/reports/receipt_range_dialog.h"

#include "core/decimal.h"
#include "core/error.h"
#include "platform/db/query.h"
#include "pos/reports/sales_lookups.h"
#include "widgets/date_picker.h"
#include "widgets/line_edit_behaviour.h"
#include "widgets/lookup_button.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

namespace {

QLineEdit* locationBox(const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    widgets::selectAllOnFocus(box);
    return box;
}

}  // namespace

ReceiptRangeDialog::ReceiptRangeDialog(int widthTwips, int heightTwips, common::ReportLauncher::Wrapper wrapper,
                                       QWidget* parent)
    : PosReportDialog(widthTwips, heightTwips, wrapper, parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      cboUser(new QComboBox(this)),
      cboMOP(new QComboBox(this)),
      txtLocID1(locationBox(QStringLiteral("0"), this)),
      txtLocID2(locationBox(QStringLiteral("99999"), this)),
      cmdFindLoc{widgets::lookupButton(this), widgets::lookupButton(this)}
{
    // The lambda copies the pointer out of this local array; capturing the array by reference
    // would leave it dangling once the constructor returns. The box text is read at the click, not
    // here.
    const std::array<QLineEdit*, 2> boxes{txtLocID1, txtLocID2};
    for (int i = 0; i < 2; ++i)
        connect(cmdFindLoc[i], &QPushButton::clicked, this,
                [this, box = boxes[i]] { findInto(box, anyLocationLookup(box->text())); });
}

void ReceiptRangeDialog::setUpDatesAndUsers()
{
    dtpFromDate->setDate(QDate::currentDate());
    dtpToDate->setDate(QDate::currentDate());
    // Users come from receipts with Status 1, so someone without such a receipt is not offered.
    fillList(cboUser, QStringLiteral("All Users"),
             QStringLiteral("SELECT DISTINCT CmpUser FROM PSPYRECH WHERE Status = 1 AND CmpUser IS NOT NULL"
                            " ORDER BY CmpUser"));
}

void ReceiptRangeDialog::fillModes()
{
    fillList(cboMOP, QStringLiteral("All Payment Modes"),
             QStringLiteral("SELECT DISTINCT Descp FROM PSRECTYP WHERE Descp IS NOT NULL ORDER BY Descp"));
}

void ReceiptRangeDialog::fillList(QComboBox* list, const QString& first, const QString& sql)
{
    // Clearing first lets a list be filled again without doubled entries. The first entry goes in
    // before the connection is tried, so the list can be used without a database.
    list->clear();
    list->addItem(first);
    if (db::Connection* connection = openConnection()) {
        try {
            db::Query query(*connection, sql);
            query.exec();
            while (query.next())
                list->addItem(query.value(0).toString());
        } catch (const core::Error&) {
            // The list keeps its first entry alone.
        }
    }
    list->setCurrentIndex(0);
}

// An index of 0 or -1 gives the open range. With "ANNA" chosen the result is "ANNA" and "ANNA";
// with the first entry and highest "ZZZZ" it is empty text and "ZZZZ".
std::pair<QString, QString> ReceiptRangeDialog::bounds(const QComboBox* list, const QString& highest)
{
    if (list->currentIndex() > 0)
        return {list->currentText(), list->currentText()};
    return {QString(), highest};
}

QString ReceiptRangeDialog::fromDateText() const
{
    return dtpFromDate->date().toString(QStringLiteral("MM/dd/yyyy"));
}

QString ReceiptRangeDialog::toDateText() const
{
    return dtpToDate->date().toString(QStringLiteral("MM/dd/yyyy"));
}

// "12a" gives 12 and an empty box 0, so a location never stops a print that reads it this way. The
// value is handed over as a double.
QVariant ReceiptRangeDialog::lenientLocation(const QLineEdit* box)
{
    return core::Decimal::leading(box->text()).toPlainString().toDouble();
}

void ReceiptRangeDialog::placeRow(QGridLayout* layout, int row, const char* caption, QWidget* box, QWidget* button)
{
    layout->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
    layout->addWidget(box, row, 1);
    if (button)
        layout->addWidget(button, row, 2);
}

}  // namespace pos

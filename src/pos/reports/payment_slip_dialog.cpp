/*
 * Reprints the slip of one receipt, found by location and receipt number. setUp() lists the slip
 * files, and printLaunch() reads the two numbers, fetches the receipt's values from the database
 * and passes them as parameters to the chosen file. The position in the list links the two steps,
 * since the displayed text differs in case from the file name.
 */
#include "pos/reports/payment_slip_dialog.h"

#include "core/error.h"
#include "core/strict_whole_number.h"
#include "pos/receipts/payment_slip_values.h"
#include "widgets/control_registry.h"
#include "widgets/line_edit_behaviour.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSRPTS.CTLPYSLIP", PaymentSlipDialog);

namespace {

QLineEdit* slipNumberBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    widgets::selectAllOnFocus(box);
    return box;
}

// The list shows the names in capitals; the files are named so.
constexpr const char* kSlipFiles[] = {"PSPySlip.rpt", "PSPySlipN.rpt", "PSPySlipO.rpt"};

}  // namespace

PaymentSlipDialog::PaymentSlipDialog(QWidget* parent)
    : PosReportDialog(4215, 1920, common::ReportLauncher::Wrapper::Kept, parent),
      txtLocID(slipNumberBox(this)),
      txtRecID(slipNumberBox(this)),
      cboRpt(new QComboBox(this))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Loc ID:"), this), 0, 0);
    layout->addWidget(txtLocID, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Rec. No.:"), this), 1, 0);
    layout->addWidget(txtRecID, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Report:"), this), 2, 0);
    layout->addWidget(cboRpt, 2, 1);
    layout->addWidget(cmdPrint, 3, 1);
    layout->addWidget(cmdClose, 3, 2);
}

void PaymentSlipDialog::setUp()
{
    // Entries follow the order of kSlipFiles, which printLaunch() indexes with the list position.
    // Sorting or filtering the list would pick the wrong file.
    for (const char* file : kSlipFiles)
        cboRpt->addItem(QString::fromUtf8(file).toUpper());
    cboRpt->setCurrentIndex(0);
}

common::ReportLaunch PaymentSlipDialog::printLaunch() const
{
    // Both boxes start empty and are converted before the database is read, so a bad number ends
    // the print without a query.
    const std::int64_t locId = core::strictWholeNumber(txtLocID->text());
    const std::int64_t recId = core::strictWholeNumber(txtRecID->text());
    // A receipt that is not there prints its slip with totals 0 and no lines.
    const PaymentSlipValues values =
        readPaymentSlipValues(printConnection(), locId, recId).value_or(PaymentSlipValues{locId, recId});
    common::ReportLaunch launch;
    // A list without a selection reports -1; max() turns that into the first file instead of an
    // index before the array.
    launch.reportSource = QString::fromUtf8(kSlipFiles[std::max(0, cboRpt->currentIndex())]);
    launch.reportTitle = QStringLiteral("Payment Receipt Slip");
    launch.parameters = values.parameters();
    return launch;
}

}  // namespace pos

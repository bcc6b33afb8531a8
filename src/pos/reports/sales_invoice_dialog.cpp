/*
 * Asks for a range of locations and documents and an invoice format, and launches the matching
 * report file with the company's details. The constructor presets the widest ranges and links each
 * from-box to its to-box. setUp loads the company and fills the format list, on whose order
 * printLaunch relies to choose the file.
 */
#include "pos/reports/sales_invoice_dialog.h"

#include "core/error.h"
#include "core/strict_whole_number.h"
#include "pos/reports/sales_lookups.h"
#include "widgets/control_registry.h"
#include "widgets/line_edit_behaviour.h"
#include "widgets/lookup_button.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSRPTS.CTLPSSLINV", SalesInvoiceDialog);

namespace {

// Builds a box with a preset bound. Selecting everything on focus lets the first key typed replace
// that preset.
QLineEdit* rangeBox(const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setMaxLength(100);
    widgets::selectAllOnFocus(box);
    return box;
}

}  // namespace

SalesInvoiceDialog::SalesInvoiceDialog(QWidget* parent)
    : PosReportDialog(5190, 2625, common::ReportLauncher::Wrapper::Kept, parent),
      txtLocID{rangeBox(QStringLiteral("0"), this), rangeBox(QStringLiteral("99999"), this)},
      cmdFindLoc{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtDocNo{rangeBox(QStringLiteral("0"), this), rangeBox(QStringLiteral("999999"), this)},
      cboRpt(new QComboBox(this))
{
    auto* layout = new QGridLayout(this);
    const char* captions[] = {"From Loc ID:", "To Loc ID:", "From Doc No.:", "To Doc No.:"};
    // Row i of the grid takes a location bound and row 2 + i a document bound, with i = 0 for
    // "from" and 1 for "to". The click handler copies i, since the loop variable is gone by the
    // time it runs.
    for (int i = 0; i < 2; ++i) {
        layout->addWidget(new QLabel(captions[i], this), i, 0);
        layout->addWidget(txtLocID[i], i, 1);
        layout->addWidget(cmdFindLoc[i], i, 2);
        layout->addWidget(new QLabel(captions[2 + i], this), 2 + i, 0);
        layout->addWidget(txtDocNo[i], 2 + i, 1);
        connect(cmdFindLoc[i], &QPushButton::clicked, this,
                [this, i] { findInto(txtLocID[i], saleLocationLookup(txtLocID[i]->text())); });
    }
    layout->addWidget(new QLabel(QStringLiteral("Report Format:"), this), 4, 0);
    layout->addWidget(cboRpt, 4, 1);
    layout->addWidget(cmdPrint, 5, 1);
    layout->addWidget(cmdClose, 5, 2);
    // A single invoice needs the from-boxes only.
    connect(txtLocID[0], &QLineEdit::textChanged, txtLocID[1], &QLineEdit::setText);
    // The link runs one way and on changes only, so the preset 0 to 999999 stands until the
    // from-box is edited. Typing 125 there makes the range 125 to 125. A wider upper bound must be
    // typed afterwards, as the next edit of the from-box overwrites it.
    connect(txtDocNo[0], &QLineEdit::textChanged, txtDocNo[1], &QLineEdit::setText);
}

void SalesInvoiceDialog::setUp()
{
    company_.setConnection(openConnection());
    try {
        company_.storeOptions();
    } catch (const core::Error&) {
        // The invoices go without the company's address.
    }
    // addItems appends, so running setUp twice would double the list and push the index past the
    // three report files.
    cboRpt->addItems({QStringLiteral("Sale Tax Invoice"), QStringLiteral("Retail Bill"),
                      QStringLiteral("Other Sale Invoice")});
    cboRpt->setCurrentIndex(0);
}

common::ReportLaunch SalesInvoiceDialog::printLaunch() const
{
    static const char* const files[] = {"PSINV.rpt", "PSINV1.rpt", "PSINV2.rpt"};
    common::ReportLaunch launch;
    // An empty list has the index -1, which max turns into 0, so a launch asked for before setUp
    // uses PSINV.rpt.
    launch.reportSource = QString::fromUtf8(files[std::max(0, cboRpt->currentIndex())]);
    launch.reportTitle = QStringLiteral("Sales Tax Invoice");
    launch.parameters = {
        {"ADDRESS1", company_.address1()},
        {"ADDRESS2", company_.address2()},
        {"SREG", company_.salesTaxRegistrationNo()},
        {"FROMDOC", core::strictWholeNumber(txtDocNo[0]->text())},
        {"TODOC", core::strictWholeNumber(txtDocNo[1]->text())},
        {"FROMLOC", core::strictWholeNumber(txtLocID[0]->text())},
        {"TOLOC", core::strictWholeNumber(txtLocID[1]->text())},
    };
    return launch;
}

}  // namespace pos

#include "pos/reports/sale_register_dialog.h"

#include "common/company.h"
#include "common/inventory.h"
#include "core/error.h"
#include "core/strict_whole_number.h"
#include "pos/reports/sales_lookups.h"
#include "report/formula/formula_pieces.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"
#include "widgets/report_date.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSRPTS.CTLSALEREGISTER", SaleRegisterDialog);

namespace {

struct RegisterReport {
    const char* entry;
    const char* file;
    const char* title;
};

// The list entry of the detail differs from its report's title.
constexpr RegisterReport kRegisterReports[] = {
    {"Sales Register", "PSSale.rpt", "Sales Register"},
    {"Documents Wise Sales Detail", "PSSaleD.rpt", "Document Wise Sales Detail"},
    {"Installments Detail", "PSInstl.rpt", "Installments Detail"},
    {"Sales Return Register", "PSSale1.rpt", "Sales Return Register"},
};
constexpr int kInstalments = 2;

QVariant strictWhole(const QLineEdit* box)
{
    return QVariant(core::strictWholeNumber(box->text()));
}

QLineEdit* textBox(const QString& text, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

}  // namespace

SaleRegisterDialog::SaleRegisterDialog(QWidget* parent)
    : PosReportDialog(6900, 4410, common::ReportLauncher::Wrapper::NewEachPrint, parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtTypeID{textBox({}, 4, this), textBox({}, 4, this)},
      cmdTypeID{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtSubAccID{textBox(QStringLiteral("0"), 0, this), textBox(QStringLiteral("999999"), 0, this)},
      cmdFindSubAcc{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtLocID{textBox(QStringLiteral("0"), 0, this), textBox(QStringLiteral("99999"), 0, this)},
      cmdFindLoc{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtDocNo{textBox(QStringLiteral("0"), 0, this), textBox(QStringLiteral("999999"), 0, this)},
      txtItemID{widgets::CodeEdit::itemCode(this), widgets::CodeEdit::itemCode(this)},
      cmdFindItem{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtFromSTax(textBox(QStringLiteral("A"), 1, this)),
      txtToSTax(textBox(QStringLiteral("Z"), 1, this)),
      cboAddSTax(new QComboBox(this)),
      cboReport(new QComboBox(this))
{
    auto* layout = new QGridLayout(this);
    const auto left = [&](int row, const char* caption, QWidget* box, QWidget* button = nullptr) {
        layout->addWidget(new QLabel(caption, this), row, 0);
        layout->addWidget(box, row, 1);
        if (button)
            layout->addWidget(button, row, 2);
    };
    const auto right = [&](int row, const char* caption, QWidget* box, QWidget* button = nullptr) {
        layout->addWidget(new QLabel(caption, this), row, 3);
        layout->addWidget(box, row, 4);
        if (button)
            layout->addWidget(button, row, 5);
    };
    left(0, "From Date:", dtpFromDate);
    left(1, "To Date:", dtpToDate);
    left(2, "From Type ID:", txtTypeID[0], cmdTypeID[0]);
    left(3, "To Type ID:", txtTypeID[1], cmdTypeID[1]);
    right(0, "From Customer:", txtSubAccID[0], cmdFindSubAcc[0]);
    right(1, "To Customer:", txtSubAccID[1], cmdFindSubAcc[1]);
    left(4, "From Loc ID:", txtLocID[0], cmdFindLoc[0]);
    left(5, "To Loc ID:", txtLocID[1], cmdFindLoc[1]);
    right(2, "From Doc No.:", txtDocNo[0]);
    right(3, "To Doc No.:", txtDocNo[1]);
    left(6, "From Item ID:", txtItemID[0], cmdFindItem[0]);
    left(7, "To Item ID:", txtItemID[1], cmdFindItem[1]);
    left(8, "From Tax Class:", txtFromSTax);
    left(9, "To:", txtToSTax);
    right(4, "Additional S/Tax:", cboAddSTax);
    right(5, "Report:", cboReport);
    layout->addWidget(cmdPrint, 10, 3);
    layout->addWidget(cmdClose, 10, 4);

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

void SaleRegisterDialog::setUp()
{
    txtTypeID[1]->setText(QStringLiteral("ZZZZ"));
    txtItemID[1]->setText(QStringLiteral("99-99-99-9999"));
    for (const RegisterReport& report : kRegisterReports)
        cboReport->addItem(QString::fromUtf8(report.entry));
    cboReport->setCurrentIndex(0);
    cboAddSTax->addItems({QStringLiteral("Both"), QStringLiteral("Yes"), QStringLiteral("No")});
    cboAddSTax->setCurrentIndex(0);

    db::Connection* company = openConnection();
    common::Inventory inventory;
    inventory.setConnection(company);
    common::Company settings;
    settings.setConnection(company);
    // A setting that cannot be read leaves its date for the user to set.
    try {
        inventory.storeOptions();
    } catch (const core::Error&) {
    }
    try {
        settings.storeOptions();
        dtpFromDate->setDate(settings.fiscalStartDate());
    } catch (const core::Error&) {
    }
    const QDate today = inventory.currentDate();
    if (today.isValid())
        dtpToDate->setDate(today);
}

QString SaleRegisterDialog::conditions() const
{
    QString text = QStringLiteral(" and {ICITEMV.Stax} in ") + report::formulaText(txtFromSTax->text())
                   + QStringLiteral(" to ") + report::formulaText(txtToSTax->text());
    if (cboAddSTax->currentIndex() == 1)
        text += QStringLiteral(" and {PSSALEHV.AddTax}<>0 ");
    else if (cboAddSTax->currentIndex() == 2)
        text += QStringLiteral(" and {PSSALEHV.AddTax}=0 ");
    return text;
}

common::ReportLaunch SaleRegisterDialog::printLaunch() const
{
    const int entry = std::max(0, cboReport->currentIndex());
    const RegisterReport& report = kRegisterReports[entry];
    common::ReportLaunch launch;
    launch.reportSource = QString::fromUtf8(report.file);
    launch.reportTitle = QString::fromUtf8(report.title);
    launch.parameters = {
        {"FROMDATE", widgets::reportDate(dtpFromDate->date())},
        {"TODATE", widgets::reportDate(dtpToDate->date())},
        {"FROMTYPEID", txtTypeID[0]->text()},
        {"TOTYPEID", txtTypeID[1]->text()},
        {"FROMSUBACCID", strictWhole(txtSubAccID[0])},
        {"TOSUBACCID", strictWhole(txtSubAccID[1])},
        {"FROMDOC", strictWhole(txtDocNo[0])},
        {"TODOC", strictWhole(txtDocNo[1])},
        {"FROMLOC", strictWhole(txtLocID[0])},
        {"TOLOC", strictWhole(txtLocID[1])},
        {"FROMITEM", txtItemID[0]->text()},
        {"TOITEM", txtItemID[1]->text()},
    };
    if (entry != kInstalments) {
        launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
        launch.selectionFormula = conditions();
    }
    return launch;
}

}  // namespace pos

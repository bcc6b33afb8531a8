/*
 * Collects a book, year, month, configuration and document range and turns them into one launch of
 * "GLVCH.rpt". setUp fills the lists from the company database and goes on when a query fails, so
 * the dialog opens with whatever could be read. The chosen book drives the rest: bookChosen
 * decides whether a configuration can be entered, and both finders filter by bookId(). Print reads
 * the boxes at that moment through printLaunch, so the widgets are the only record of the choice.
 */
#include "gl/reports/voucher_printing_dialog.h"

#include "core/decimal.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "core/strict_whole_number.h"
#include "finder/lookup.h"
#include "gl/reports/voucher_print_lists.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLRPTS.ctlGLVch", VoucherPrintingDialog);

namespace {

const QString kJournalBook = QStringLiteral("JV");

// In calendar order, because month() is the list index plus 1: "03-March" at index 2 gives 3.
const char* const kMonths[] = {"01-January", "02-February", "03-March",     "04-April",
                               "05-May",     "06-June",     "07-July",      "08-August",
                               "09-September", "10-October", "11-November", "12-December"};

// A document or configuration box as the report takes it: the number its
// text begins with, 0 when none.
QVariant boxNumber(const QLineEdit* box)
{
    // The value goes out as a double, so "12a" is passed as 12.0.
    return core::Decimal::leading(box->text()).toPlainString().toDouble();
}

}  // namespace

VoucherPrintingDialog::VoucherPrintingDialog(QWidget* parent)
    : ReportDialog(5715, 3195, parent),
      cboBookID(new QComboBox(this)),
      cboYear(new QComboBox(this)),
      cboMonth(new QComboBox(this)),
      txtConfigID(new QLineEdit(this)),
      cmdFind(widgets::lookupButton(this)),
      txtDoc{new QLineEdit("1", this), new QLineEdit("999999", this)},
      cmdFindDoc{widgets::lookupButton(this), widgets::lookupButton(this)},
      cmdPrint(new QPushButton("&Print", this))
{
    auto* layout = new QGridLayout(this);
    const auto row = [&](int at, const char* caption, QWidget* field, QWidget* button = nullptr) {
        layout->addWidget(new QLabel(caption, this), at, 0);
        layout->addWidget(field, at, 1);
        if (button)
            layout->addWidget(button, at, 2);
    };
    row(0, "Book Name:", cboBookID);
    row(1, "Year:", cboYear);
    row(2, "Month:", cboMonth);
    row(3, "Config ID:", txtConfigID, cmdFind);
    row(4, "From Document:", txtDoc[0], cmdFindDoc[0]);
    row(5, "To Document:", txtDoc[1], cmdFindDoc[1]);
    layout->addWidget(cmdPrint, 6, 1);
    layout->addWidget(cmdClose, 6, 2);
    // activated fires for a choice by the user, not for setCurrentIndex, which is why setUp calls
    // bookChosen itself.
    connect(cboBookID, &QComboBox::activated, this, &VoucherPrintingDialog::bookChosen);
    connect(cmdFind, &QPushButton::clicked, this, &VoucherPrintingDialog::findConfiguration);
    for (int i = 0; i < 2; ++i)
        connect(cmdFindDoc[i], &QPushButton::clicked, this, [this, i] { findDocument(i); });
    connect(cmdPrint, &QPushButton::clicked, this, &VoucherPrintingDialog::print);
}

void VoucherPrintingDialog::setUp()
{
    cboBookID->addItem("General Ledger");
    // bookIds_ runs parallel to the list: entry n is the id of item n. General Ledger is added
    // here rather than read, and takes index 0 with "JV".
    bookIds_ << kJournalBook;
    db::Connection* company = openConnection();
    if (!company)
        return;
    try {
        // books() returns a finished list, so a failing query throws before the first item is
        // added and the two lists stay in step.
        for (const auto& [name, id] : voucher_print_lists::books(*company)) {
            cboBookID->addItem(name);
            bookIds_ << id;
        }
    } catch (const core::Error&) {
        // Only "General Ledger" is listed.
    }
    cboBookID->setCurrentIndex(0);
    bookChosen();
    try {
        cboYear->addItems(voucher_print_lists::voucherYears(*company));
        // The years ascend, so the last is the newest; an empty list gives -1, which selects
        // nothing.
        cboYear->setCurrentIndex(cboYear->count() - 1);
    } catch (const core::Error&) {
        // No year is listed; Print says so.
    }
    // The connection is set before the options are read; printLaunch later takes the company name
    // and signatures from company_.
    company_.setConnection(company);
    try {
        company_.storeOptions();
    } catch (const core::Error&) {
        // The report goes without the company's name and signatures.
    }
    for (const char* month : kMonths)
        cboMonth->addItem(month);
    cboMonth->setCurrentIndex(QDate::currentDate().month() - 1);
}

QString VoucherPrintingDialog::bookId() const
{
    // value() gives an empty string when no item is current (index -1) instead of failing.
    return bookIds_.value(cboBookID->currentIndex());
}

void VoucherPrintingDialog::bookChosen()
{
    if (!connection())
        return;
    try {
        // The query comes before the three changes, so a failure cannot leave them half made.
        const bool configured = voucher_print_lists::hasConfigurations(*connection(), bookId());
        // A book without configurations prints with CONFIGID 0, and the box is locked on it.
        if (!configured)
            txtConfigID->setText("0");
        txtConfigID->setEnabled(configured);
        cmdFind->setEnabled(configured);
    } catch (const core::Error&) {
        // The box stays as it was.
    }
}

void VoucherPrintingDialog::findConfiguration()
{
    finder::Lookup lookup;
    lookup.caption = "Configuration of Books";
    lookup.dataMember = "GLConfig";
    lookup.filter = "BookID = ?";
    lookup.filterValues = {bookId()};
    lookup.initKey = 2;
    lookup.initKeyValue = txtConfigID->text();
    lookup.returnField = 2;
    lookup.owner = window();
    finder::lookUpInto(txtConfigID, finder_, connection(), lookup);
    txtConfigID->setFocus();
}

// The book's vouchers of the chosen month and year, of every configuration.
void VoucherPrintingDialog::findDocument(int index)
{
    const int year = static_cast<int>(core::leadingNumber(cboYear->currentText()));
    // The range is half open: December 2023 gives DocDate >= 2023-12-01 and < 2024-01-01, so no
    // month length is needed and a time on the last day still counts.
    const QDate first(year, month(), 1);
    finder::Lookup lookup;
    lookup.caption = "Account Transactions";
    lookup.dataMember = "GLTRH";
    lookup.filter = "BookID = ? AND DocDate >= ? AND DocDate < ?";
    lookup.filterValues = {bookId(), first, first.addMonths(1)};
    lookup.initKey = 3;
    lookup.initKeyValue = txtDoc[index]->text();
    lookup.returnField = 3;
    lookup.owner = window();
    finder::lookUpInto(txtDoc[index], finder_, connection(), lookup, finder::FocusAfter::Stays);
}

common::ReportLaunch VoucherPrintingDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = "GLVCH.rpt";
    launch.reportTitle = cboBookID->currentText();
    // MONTH goes as a 16-bit integer, the configuration and document numbers as doubles.
    // strictWholeNumber throws when no year is listed, so no launch is built without one.
    launch.parameters = {
        {"BOOKID", bookId()},
        {"CONFIGID", boxNumber(txtConfigID)},
        {"FROMDOC", boxNumber(txtDoc[0])},
        {"TODOC", boxNumber(txtDoc[1])},
        {"CMP", company_.companyName()},
        {"MONTH", QVariant::fromValue(static_cast<std::int16_t>(month()))},
        {"YEARNO", QVariant::fromValue(core::strictWholeNumber(cboYear->currentText()))},
    };
    for (int sign = 1; sign <= 6; ++sign)
        launch.parameters.emplace_back(QStringLiteral("SIGN%1").arg(sign), company_.sign(sign));
    return launch;
}

void VoucherPrintingDialog::print()
{
    // printLaunch runs inside the lambda, so its error for a missing year is raised within
    // trapPrint and not before it.
    trapPrint([this] { launcher_.launch(printConnection(), printLaunch()); });
}

}  // namespace gl

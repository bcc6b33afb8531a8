/*
 * Builds the copy dialog and carries out its buttons. Each database action opens a connection of
 * its own from the company entry at the combo's index. Copy reads the source lines and writes them
 * straight to the destination, while Refresh keeps them in selection_ and shows them in the grid,
 * from where Save copies the kept list without reading again. A core::Error from these actions
 * ends in a message box and does not leave the slot.
 */
#include "tools/duplex/duplex_window.h"

#include "core/date_formats.h"
#include "core/error.h"
#include "database/gl_renum.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "tools/duplex/voucher_sheet.h"
#include "widgets/date_picker.h"

#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>

namespace duplex {

namespace {

QPushButton* copyWindowButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    return pushButton;
}

// A NULL column is shown as a blank cell.
QString cellText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

const QStringList gridColumns{QStringLiteral("DetID"),     QStringLiteral("BookID"),    QStringLiteral("ConfigID"),
                              QStringLiteral("DocNo"),     QStringLiteral("DocMonth"),  QStringLiteral("DocDate"),
                              QStringLiteral("AuditUser"), QStringLiteral("AuditTime"), QStringLiteral("Posted"),
                              QStringLiteral("AccountID"), QStringLiteral("SubAccID"),  QStringLiteral("Narration"),
                              QStringLiteral("Amount"),    QStringLiteral("ChequeNo"),  QStringLiteral("LocID")};

// The order must match gridColumns, because refresh places the cells by position under those
// headings; both have 15 entries.
QStringList gridRow(const VoucherLine& line)
{
    return {QString::number(line.detId), line.bookId, QString::number(line.configId), QString::number(line.docNo),
            QString::number(line.docMonth), core::displayDate(line.docDate), cellText(line.auditUser),
            core::displayMoment(line.auditTime.toDateTime()), QString::number(line.posted), line.accountId,
            QString::number(line.subAccId), cellText(line.narration), line.amount.toString(2),
            cellText(line.chequeNo), cellText(line.locId)};
}

// The procedure argument is the name the message is worded with, such as "cmdRef_Click", and not
// the name of the C++ method that failed.
void reportFailure(const core::Error& error, const char* procedure)
{
    platform::Prompts::message(core::errorMessage(error, QLatin1String(procedure), core::ObjectKind::Form,
                                                  QStringLiteral("frmCopy")),
                               QStringLiteral("Error"), platform::MessageIcon::Critical);
}

}  // namespace

// The parameter is moved into companies_ before the body runs, so the body has to read the member.
DuplexWindow::DuplexWindow(std::vector<CompanyEntry> companies, QWidget* parent)
    : QDialog(parent), companies_(std::move(companies))
{
    setObjectName(QStringLiteral("frmCopy"));
    setWindowTitle(QStringLiteral("Copy General Ledger data"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));

    auto* parameters = new QWidget(tabs_);
    cboSrc_ = new QComboBox(parameters);
    cboSrc_->setObjectName(QStringLiteral("cboSrc"));
    cboDes_ = new QComboBox(parameters);
    cboDes_->setObjectName(QStringLiteral("cboDes"));
    // Both combos are filled in the order of companies_, so a combo index is also an index into
    // that vector. Sorting a combo would make the slots connect to the wrong company.
    for (const CompanyEntry& company : companies_) {
        cboSrc_->addItem(company.description);
        cboDes_->addItem(company.description);
    }
    // QComboBox selects the first item by itself when it is filled. Setting -1 makes the user
    // choose, and the slots test for a negative index to see that nothing is chosen.
    cboSrc_->setCurrentIndex(-1);
    cboDes_->setCurrentIndex(-1);
    dtpFromDate_ = new widgets::DatePicker(QDate::currentDate(), parameters);
    dtpFromDate_->setObjectName(QStringLiteral("dtpFromDate"));
    dtpToDate_ = new widgets::DatePicker(QDate::currentDate(), parameters);
    dtpToDate_->setObjectName(QStringLiteral("dtpToDate"));
    // Each change of the start date moves the end date to the same day, so the start is entered
    // first: pick 1 March, then set the end to 31 March. Changing the start again resets the end.
    connect(dtpFromDate_, &QDateEdit::dateChanged, dtpToDate_, &QDateEdit::setDate);
    auto* refreshButton = copyWindowButton(parameters, "cmdRef", QStringLiteral("Refresh"));
    auto* exportButton = copyWindowButton(parameters, "cmdShow", QStringLiteral("Export"));
    auto* copyButton = copyWindowButton(parameters, "cmdImp", QStringLiteral("Co&py"));
    connect(refreshButton, &QPushButton::clicked, this, &DuplexWindow::refresh);
    connect(exportButton, &QPushButton::clicked, this, &DuplexWindow::exportLines);
    connect(copyButton, &QPushButton::clicked, this, &DuplexWindow::copyFromSource);
    auto* fields = new QFormLayout(parameters);
    fields->addRow(QStringLiteral("Source Company"), cboSrc_);
    fields->addRow(QStringLiteral("Destination Company"), cboDes_);
    fields->addRow(QStringLiteral("From Date:"), dtpFromDate_);
    fields->addRow(QStringLiteral("To Date:"), dtpToDate_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refreshButton);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(copyButton);
    fields->addRow(buttons);
    tabs_->addTab(parameters, QStringLiteral("Parameters"));

    tdbData_ = new QTableWidget(0, int(gridColumns.size()), tabs_);
    tdbData_->setObjectName(QStringLiteral("tdbData"));
    tdbData_->setHorizontalHeaderLabels(gridColumns);
    // The grid only displays. Save copies selection_, so a cell edited here would not change what
    // is written.
    tdbData_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabs_->addTab(tdbData_, QStringLiteral("Import data selection"));

    pBar_ = new QProgressBar(this);
    pBar_->setObjectName(QStringLiteral("pBar"));
    auto* renumberButton = copyWindowButton(this, "cmdRenum", QStringLiteral("Renumber All Vouchers"));
    cmdSave_ = copyWindowButton(this, "cmdSave", QStringLiteral("&Save"));
    auto* closeButton = copyWindowButton(this, "cmdClose", QStringLiteral("&Close"));
    // The dialog opens on the first tab and the signal is connected after the tabs were added, so
    // the button has to be hidden by hand once. From then on it shows only on tab 1, the grid.
    cmdSave_->setVisible(false);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) { cmdSave_->setVisible(tab == 1); });
    connect(renumberButton, &QPushButton::clicked, this, &DuplexWindow::renumber);
    connect(cmdSave_, &QPushButton::clicked, this, &DuplexWindow::saveSelection);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* panel = new QHBoxLayout;
    panel->addWidget(pBar_, 1);
    panel->addWidget(renumberButton);
    panel->addWidget(cmdSave_);
    panel->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(panel);
}

DuplexWindow::~DuplexWindow() = default;

// Shared by Copy and Save. Both combos need a choice, the two must differ (index 2 in both is
// refused), and the user must then answer Yes.
bool DuplexWindow::confirmCompanies()
{
    const int source = cboSrc_->currentIndex();
    const int destination = cboDes_->currentIndex();
    if (source < 0 || destination < 0 || source == destination) {
        platform::Prompts::message(QStringLiteral("Invalid company selection"), QStringLiteral("Copy"),
                                   platform::MessageIcon::Exclamation);
        return false;
    }
    const QString question = QStringLiteral("Are you sure you want to import data from \r\n\r\n") + cboSrc_->currentText()
                             + QStringLiteral("\r\n to \r\n") + cboDes_->currentText();
    return platform::Prompts::message(question, QStringLiteral("Copy"), platform::MessageIcon::Question,
                                      platform::MessageButtons::YesNo)
           == platform::MessageAnswer::Yes;
}

// Needs a chosen source, since -1 cast to size_t would index far past the vector; the callers test
// this first. The connection lives only for this call.
std::vector<VoucherLine> DuplexWindow::sourceLines()
{
    db::Connection source(companies_[std::size_t(cboSrc_->currentIndex())].connectionString);
    source.open();
    return readSourceLines(source, dtpFromDate_->date(), dtpToDate_->date());
}

// The common end of Copy and Save. The destination index must have passed confirmCompanies.
// Failures are reported here, so callers need no handler for the write.
void DuplexWindow::copy(const std::vector<VoucherLine>& lines)
{
    try {
        db::Connection destination(companies_[std::size_t(cboDes_->currentIndex())].connectionString);
        destination.open();
        pBar_->setValue(0);
        // Called once for each line: for 40 lines from (1, 40) to (40, 40). The maximum is set
        // first because QProgressBar ignores a value outside its range. A full bar means the lines
        // were handed over, as the commit comes later.
        copyVouchers(destination, lines, [this](int done, int count) {
            pBar_->setMaximum(count);
            pBar_->setValue(done);
        });
    } catch (const core::Error& error) {
        // This must equal the text copyVouchers throws for an empty list. Changing it in one place
        // only would turn the mild notice into a critical message.
        const bool nothing = error.description() == QStringLiteral("Nothing to Save.");
        if (nothing)
            pBar_->setValue(pBar_->maximum());
        platform::Prompts::message(error.description(), nothing ? QStringLiteral("Save") : QStringLiteral("SAVE"),
                                   nothing ? platform::MessageIcon::Exclamation : platform::MessageIcon::Critical);
    }
}

void DuplexWindow::copyFromSource()
{
    if (!confirmCompanies())
        return;
    // The source is read in full before copy opens the destination. This handler covers the
    // reading; copy handles its own errors, so one failure gives one message.
    try {
        copy(sourceLines());
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("SAVE"), platform::MessageIcon::Critical);
    }
}

void DuplexWindow::refresh()
{
    if (cboSrc_->currentIndex() < 0)
        return;
    // The assignment happens only after a complete read, so a failed Refresh keeps the earlier
    // list and the grid that shows it.
    try {
        selection_ = sourceLines();
    } catch (const core::Error& error) {
        reportFailure(error, "cmdRef_Click");
        return;
    }
    tdbData_->setRowCount(int(selection_->size()));
    for (int row = 0; row < int(selection_->size()); ++row) {
        const QStringList cells = gridRow((*selection_)[std::size_t(row)]);
        // The table owns its items and deletes the one that setItem replaces, so repeated
        // refreshes do not pile them up.
        for (int column = 0; column < cells.size(); ++column)
            tdbData_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Switching to the grid also brings up the Save button through currentChanged.
    tabs_->setCurrentIndex(1);
}

// Reads the source anew for the dates now on screen and leaves selection_ alone, so the sheet does
// not depend on an earlier Refresh.
void DuplexWindow::exportLines()
{
    if (cboSrc_->currentIndex() < 0)
        return;
    try {
        exportVoucherSheet(sourceLines());
    } catch (const core::Error& error) {
        reportFailure(error, "cmdShow_Click");
    }
}

// Works on the list of the last successful Refresh. An empty list still goes to copy, which tells
// the user that there is nothing to save.
void DuplexWindow::saveSelection()
{
    if (!confirmCompanies())
        return;
    // Before any Refresh there is no list, so nothing to copy.
    copy(selection_ ? *selection_ : std::vector<VoucherLine>{});
}

// Needs only the destination and the two dates; the source combo plays no part.
void DuplexWindow::renumber()
{
    try {
        // Thrown inside the try so that a missing choice is reported in the same way as a database
        // failure.
        if (cboDes_->currentIndex() < 0)
            throw core::Error(QStringLiteral("No destination company is chosen."));
        db::Connection destination(companies_[std::size_t(cboDes_->currentIndex())].connectionString);
        destination.open();
        database::sp_gl_renum(destination, dtpFromDate_->date(), dtpToDate_->date());
    } catch (const core::Error& error) {
        reportFailure(error, "cmdRenum_Click");
    }
}

}  // namespace duplex

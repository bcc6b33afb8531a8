/*
 * Shows the filter of a cost repair, hands it to a RepairRun and follows that run while the window
 * stays usable. process copies the fields into a CostRepairFilter, locks them and starts the run;
 * progress and end come back as signals that move the bar and unlock the fields. run_ is the one
 * sign of a run under way: it is set in process and cleared in runEnded. closeWhenEnded_ remembers
 * a close asked for meanwhile, and runEnded carries it out.
 */
#include "costing/repair/cost_repair_screen.h"

#include "common/company.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "costing/repair/repair_run.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace costing {

KESTRIX_REGISTER_CONTROL("QvUCOST.ctlUpdateCost", CostRepairScreen);

namespace {

const QString kTitle = QStringLiteral("Cost Repair...");

QLineEdit* codeBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(13);
    return box;
}

QCheckBox* kindBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    return box;
}

}  // namespace

CostRepairScreen::CostRepairScreen(QWidget* parent) : ModuleControl(parent)
{
    setDesignSize(6300, 4200);
    fraFilter = new QGroupBox(QStringLiteral("Cost Adjustment Repair Filter"), this);
    fraFilter->setObjectName(QStringLiteral("fraFilter"));
    dtpFromDate = new widgets::DatePicker(fraFilter);
    dtpFromDate->setObjectName(QStringLiteral("dtpFromDate"));
    dtpToDate = new widgets::DatePicker(fraFilter);
    dtpToDate->setObjectName(QStringLiteral("dtpToDate"));
    txtFromItemID = codeBox(fraFilter, "txtFromItemID");
    txtToItemID = codeBox(fraFilter, "txtToItemID");
    txtToItemID->setText(QStringLiteral("99-99-99-9999"));
    txtLocID = codeBox(fraFilter, "txtLocID");
    txtLocID->setAlignment(Qt::AlignRight);
    chkTr = kindBox(fraFilter, "chkTr", QStringLiteral("Transfer"));
    chkCns = kindBox(fraFilter, "chkCns", QStringLiteral("Consumptions"));
    // Qt reads a single & in a caption as the shortcut mark; doubled, it shows as one.
    chkSales = kindBox(fraFilter, "chkSales", QStringLiteral("Sales && Sales Returns"));
    chkPR = kindBox(fraFilter, "chkPR", QStringLiteral("Purchsae Returns"));
    chkAsmb = kindBox(fraFilter, "chkAsmb", QStringLiteral("Assemblies"));

    auto* filters = new QGridLayout(fraFilter);
    const auto field = [&](int row, int column, const QString& label, QWidget* widget) {
        filters->addWidget(new QLabel(label, fraFilter), row, column);
        filters->addWidget(widget, row, column + 1);
    };
    field(0, 0, QStringLiteral("From Date:"), dtpFromDate);
    field(0, 2, QStringLiteral("To Date:"), dtpToDate);
    field(1, 0, QStringLiteral("From Item ID:"), txtFromItemID);
    field(1, 2, QStringLiteral("To Item ID:"), txtToItemID);
    field(2, 0, QStringLiteral("Location ID:"), txtLocID);
    filters->addWidget(chkTr, 3, 0);
    filters->addWidget(chkCns, 3, 1);
    filters->addWidget(chkSales, 3, 2);
    filters->addWidget(chkPR, 4, 0);
    filters->addWidget(chkAsmb, 4, 1);

    lblStatus = new QLabel(QStringLiteral("Ready."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->hide();
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->hide();
    cmdProcess = new QPushButton(QStringLiteral("Process"), this);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdProcess);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraFilter);
    layout->addWidget(lblStatus);
    layout->addWidget(pbar);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(cmdProcess, &QPushButton::clicked, this, &CostRepairScreen::process);
    connect(cmdCancel, &QPushButton::clicked, this, &CostRepairScreen::closeOrStop);
}

// A run still alive is a child of the screen and goes with it; its destructor asks for a stop and
// waits for the worker thread.
CostRepairScreen::~CostRepairScreen() = default;

// Stays true until runEnded has been handled, which can be a little after the worker has finished.
bool CostRepairScreen::isRunning() const
{
    return run_ != nullptr;
}

// The fiscal year bounds the dates; a company that cannot be read leaves
// the fields as they are.
void CostRepairScreen::setUp()
{
    // The close event goes to the host window, so it is caught there; when the screen is its own
    // window no filter is set.
    if (window() != this)
        window()->installEventFilter(this);
    try {
        common::Company company;
        company.setConnection(connection());
        company.storeOptions();
        dtpFromDate->setDate(company.fiscalStartDate());
        dtpToDate->setDate(company.fiscalEndDate());
    } catch (const core::Error&) {
    }
    // Stands outside the try, so the upper code is reset whether or not the company could be read.
    txtToItemID->setText(QStringLiteral("99-99-99-9999"));
}

// Closing the host window while a run works waits for the run, as Close does.
bool CostRepairScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Close && isRunning()) {
        // Both steps are needed: a close event starts out accepted, so without ignore the window
        // would close even though the filter swallows the event.
        event->ignore();
        closeOrStop();
        return true;
    }
    return ModuleControl::eventFilter(watched, event);
}

void CostRepairScreen::process()
{
    if (isRunning() || !connection())
        return;
    CostRepairFilter filter;
    filter.fromDate = dtpFromDate->date();
    filter.toDate = dtpToDate->date();
    filter.fromItem = txtFromItemID->text();
    filter.toItem = txtToItemID->text();
    filter.locId = int(core::leadingNumber(txtLocID->text()));
    filter.transfers = chkTr->isChecked();
    filter.consumptions = chkCns->isChecked();
    filter.sales = chkSales->isChecked();
    filter.purchaseReturns = chkPR->isChecked();
    filter.assemblies = chkAsmb->isChecked();

    cmdProcess->setEnabled(false);
    fraFilter->setEnabled(false);
    // A range of 0 to 0 shows a busy bar until the first progress report brings the row total.
    pbar->setRange(0, 0);
    pbar->setValue(0);
    pbar->show();
    showStatus(QStringLiteral("Prepairing to repair the cost ..."));
    // The run gets the connection string, not the connection, because the repair opens its own on
    // the worker thread. Both signals are connected before start so that none is missed; they are
    // emitted on the worker thread and so reach the screen queued, on its own thread.
    run_ = new RepairRun(connection()->connectionString(), filter, this);
    connect(run_, &RepairRun::progressed, this, &CostRepairScreen::showProgress);
    connect(run_, &RepairRun::finished, this, &CostRepairScreen::runEnded);
    run_->start();
}

void CostRepairScreen::closeOrStop()
{
    if (!isRunning()) {
        closeHost();
        return;
    }
    // The screen closes later, from runEnded; asking again meanwhile changes nothing.
    closeWhenEnded_ = true;
    run_->requestStop();
    showStatus(QStringLiteral("Stopping after the current item ..."));
}

void CostRepairScreen::showProgress(int done, int total, const QString& itemId)
{
    // With no rows in the range the maximum stays 0 and the bar keeps its busy look until the end.
    pbar->setMaximum(total);
    pbar->setValue(done);
    // Reports still arriving after Close must not replace the stopping message.
    if (!closeWhenEnded_ && !itemId.isEmpty())
        showStatus(QString("Prepairing to repair for [%1] ...").arg(itemId));
}

void CostRepairScreen::runEnded(bool, const QString& error)
{
    run_->deleteLater();
    // Cleared before the message and closeHost: while run_ is set, eventFilter would hold the
    // close back and ask for another stop.
    run_ = nullptr;
    cmdProcess->setEnabled(true);
    fraFilter->setEnabled(true);
    // After a failure the status and the bar stay on show, so the item last reported can still be
    // read.
    if (!error.isEmpty()) {
        platform::Prompts::message(error, kTitle, platform::MessageIcon::Critical);
    } else {
        lblStatus->hide();
        pbar->hide();
    }
    if (closeWhenEnded_)
        closeHost();
}

void CostRepairScreen::showStatus(const QString& text)
{
    lblStatus->setText(text);
    lblStatus->adjustSize();
    lblStatus->show();
}

}  // namespace costing

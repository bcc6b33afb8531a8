/*
 * Turns the choices of the form into a selection formula for the transactions report, or into a
 * bare date range for the vouchers count. setUp() fills the lists, two of them from the company's
 * data through fill(), and printLaunch() later tests their positions and texts, so the entries and
 * those tests belong together. Both print buttons share one launcher and go through trapPrint();
 * only the launch they build differs.
 */
#include "gl/reports/daily_transactions_dialog.h"

#include "core/error.h"
#include "gl/reports/transaction_lists.h"
#include "report/formula/formula_pieces.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cstdint>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLRPTS.ctlTrans", DailyTransactionsDialog);

namespace {

// Serves both as a list entry and as the mark for no restriction: printLaunch() compares the
// chosen text with it and leaves the condition out when they are equal.
const QString kAll = QStringLiteral("ALL");

// The read is passed as a function so that it runs inside the try. Its result is complete before
// anything is added, so a failed read leaves no half-filled list.
void fill(QComboBox* list, const std::function<QStringList()>& read)
{
    list->addItem(kAll);
    try {
        list->addItems(read());
    } catch (const core::Error&) {
        // "ALL" alone.
    }
    list->setCurrentIndex(0);
}

}  // namespace

DailyTransactionsDialog::DailyTransactionsDialog(QWidget* parent)
    : ReportDialog(5700, 3495, parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      cboBookID(new QComboBox(this)),
      cboType(new QComboBox(this)),
      cboDispType(new QComboBox(this)),
      cboUser(new QComboBox(this)),
      chkSum(new QCheckBox("Hide Detail", this)),
      cmdVchCnt(new QPushButton("Vouchers Count", this)),
      cmdPrint(new QPushButton("&Print", this))
{
    auto* layout = new QGridLayout(this);
    const std::pair<const char*, QWidget*> rows[] = {{"From Date:", dtpFromDate}, {"To Date:", dtpToDate},
                                                     {"Voucher Type:", cboBookID}, {"Status:", cboType},
                                                     {"", cboDispType},           {"User:", cboUser}};
    int at = 0;
    for (const auto& [caption, field] : rows) {
        layout->addWidget(new QLabel(caption, this), at, 0);
        layout->addWidget(field, at++, 1, 1, 2);
    }
    layout->addWidget(chkSum, at++, 1);
    layout->addWidget(cmdVchCnt, at, 0);
    layout->addWidget(cmdPrint, at, 1);
    layout->addWidget(cmdClose, at, 2);
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        trapPrint([this] { launcher_.launch(printConnection(), printLaunch()); });
    });
    connect(cmdVchCnt, &QPushButton::clicked, this, [this] {
        trapPrint([this] { launcher_.launch(printConnection(), countLaunch()); });
    });
}

// Entries are appended and the lists are not cleared first, so a second run would show each of
// them twice.
void DailyTransactionsDialog::setUp()
{
    dtpFromDate->setDate(QDate::currentDate());
    dtpToDate->setDate(QDate::currentDate());
    db::Connection* company = connection();
    // Without a connection the reader gives an empty list, which leaves "ALL" alone, just as a
    // failed read does.
    fill(cboBookID, [company] { return company ? voucherBookIds(*company) : QStringList(); });
    // printLaunch() goes by position here: 0 adds no condition, 1 asks for posted and 2 for
    // unposted vouchers. An entry inserted in between would shift those meanings.
    cboType->addItems({kAll, "Only Posted", "Only UnPosted"});
    cboType->setCurrentIndex(0);
    cboDispType->addItems({"By Document Date", "By System Date"});
    cboDispType->setCurrentIndex(0);
    const QString user = auditUser().toUpper();
    // The user name was put in upper case, so "admin" matches too; for other names the count
    // button is hidden.
    cmdVchCnt->setVisible(user == "ORMEL" || user == "ADMIN" || user == "DASKOR");
    fill(cboUser, [company] { return company ? voucherUsers(*company) : QStringList(); });
}

common::ReportLaunch DailyTransactionsDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = "GLTRAN.rpt";
    launch.reportTitle = "Transactions";
    launch.parameters = {{"FROMDATE", dtpFromDate->date()},
                         {"TODATE", dtpToDate->date()},
                         {"SUMONLY", QVariant::fromValue<std::int32_t>(chkSum->isChecked() ? 1 : 0)},
                         {"DISPTYPE", QVariant::fromValue<std::int32_t>(cboDispType->currentIndex())}};
    // The date condition comes first and is always present, so the parts below can each begin with
    // " and ". By system date with "Only Posted" and "ALL" elsewhere, the result is
    // {GLTRV.SysDate} IN {?FROMDATE} TO {?TODATE} and {GLTRV.Posted}=True.
    QString formula = cboDispType->currentIndex() == 1 ? "{GLTRV.SysDate} IN {?FROMDATE} TO {?TODATE}"
                                                       : "{GLTRV.DocDate} IN {?FROMDATE} TO {?TODATE}";
    // The chosen text goes through formulaText() because a value joined as it stands would be read
    // as formula syntax.
    if (cboBookID->currentText() != kAll)
        formula += " and {GLTRV.BookID}=" + report::formulaText(cboBookID->currentText());
    if (cboType->currentIndex() == 1)
        formula += " and {GLTRV.Posted}=True";
    else if (cboType->currentIndex() == 2)
        formula += " and {GLTRV.Posted}=False";
    if (cboUser->currentText() != kAll)
        formula += " and {GLTRV.AuditUser}=" + report::formulaText(cboUser->currentText());
    launch.selection = common::ReportLaunch::Selection::Replace;
    launch.selectionFormula = formula;
    return launch;
}

// Only the two dates reach this report: the book, status, user and date kind chosen on the form
// have no effect on the count, and no selection formula is set.
common::ReportLaunch DailyTransactionsDialog::countLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = "glvchcnt.rpt";
    launch.reportTitle = "Vouchers Count";
    launch.parameters = {{"FROMDATE", dtpFromDate->date()}, {"TODATE", dtpToDate->date()}};
    return launch;
}

}  // namespace gl

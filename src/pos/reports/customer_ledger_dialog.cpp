/*
 * Collects the criteria of four customer reports and turns them into a ReportLaunch for the
 * launcher. Leaving the type box runs checkType, which stores the type's control accounts and hire
 * flag in checked_. findCustomer and detailLaunch work from that stored result, not from the type
 * box, so a type has to be checked before either has an account to use; the other launches read
 * the boxes directly. A launch is built at print time, for the choice in cboRpt through
 * printLaunch or for a fixed report through the invokable print methods.
 */
#include "pos/reports/customer_ledger_dialog.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "core/strict_whole_number.h"
#include "database/collection_customer.h"
#include "platform/prompts/prompts.h"
#include "report/formula/formula_pieces.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/line_edit_behaviour.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSRPTS.CTLCUSTLEDG", CustomerLedgerDialog);

namespace {

const QString kDiscountsTitle = QStringLiteral("Customer Discounts");

// asOfDate() parses this text for the balances report, so both must keep the same pattern; 5 March
// 2024 becomes "03/05/2024".
QString ledgerDateText(const widgets::DatePicker* picker)
{
    return picker->date().toString(QStringLiteral("MM/dd/yyyy"));
}

// Throws core::Error on text that is no whole number, which stops the print before a report is
// launched.
std::int32_t strictBox(const QLineEdit* box)
{
    return core::strictWholeNumber(box->text());
}

// Takes the number the text starts with, so "12abc" gives 12.0 rather than an error. The plain
// string carries the decimal over to double.
QVariant lenientBox(const QLineEdit* box)
{
    return core::Decimal::leading(box->text()).toPlainString().toDouble();
}

QLineEdit* display(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLineEdit* entryBox(QWidget* parent, int maxLength = 0, bool right = false)
{
    auto* box = new QLineEdit(parent);
    if (maxLength)
        box->setMaxLength(maxLength);
    if (right)
        box->setAlignment(Qt::AlignRight);
    widgets::selectAllOnFocus(box);
    return box;
}

QPushButton* lookupButton(QWidget* parent)
{
    return new QPushButton(QStringLiteral("..."), parent);
}

}  // namespace

// The widgets take the dialog as their parent and are freed with it. Members are built in the
// order the class declares them, and Qt's default tab order follows creation, so moving a
// declaration moves its tab stop.
CustomerLedgerDialog::CustomerLedgerDialog(QWidget* parent)
    : PosReportDialog(6960, 4935, common::ReportLauncher::Wrapper::Kept, parent),
      cboRpt(new QComboBox(this)),
      lblFromdate(new QLabel(QStringLiteral("From Date:"), this)),
      dtpFromDate(new widgets::DatePicker(this)),
      lblToDate(new QLabel(QStringLiteral("To Date:"), this)),
      dtpToDate(new widgets::DatePicker(this)),
      lblFromLoc(new QLabel(QStringLiteral("Location ID:"), this)),
      txtCustLocID(entryBox(this)),
      txtCustLocName(display(this)),
      lblToLoc(new QLabel(QStringLiteral("To Location ID:"), this)),
      txtLocIDTo(entryBox(this)),
      txtToCustName(display(this)),
      cmdCustLocID{lookupButton(this), lookupButton(this)},
      lblFromTr(new QLabel(QStringLiteral("Transaction ID:"), this)),
      txtTypeID(entryBox(this)),
      txtTypeDes(display(this)),
      cmdFindType(lookupButton(this)),
      lblToTran(new QLabel(QStringLiteral("To Transaction ID:"), this)),
      txtTypeID2(entryBox(this)),
      Command1(lookupButton(this)),
      txtSubAccID1(entryBox(this, 0, true)),
      txtSubAccID2(entryBox(this, 6, true)),
      cmdFindDoc{lookupButton(this), lookupButton(this)},
      txtCustName(entryBox(this, 50))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Report"), this), 0, 0);
    layout->addWidget(cboRpt, 0, 1, 1, 3);
    layout->addWidget(lblFromdate, 1, 0);
    layout->addWidget(dtpFromDate, 1, 1);
    layout->addWidget(lblToDate, 2, 0);
    layout->addWidget(dtpToDate, 2, 1);
    layout->addWidget(lblFromLoc, 3, 0);
    layout->addWidget(txtCustLocID, 3, 1);
    layout->addWidget(cmdCustLocID[0], 3, 2);
    layout->addWidget(txtCustLocName, 3, 3);
    layout->addWidget(lblToLoc, 4, 0);
    layout->addWidget(txtLocIDTo, 4, 1);
    layout->addWidget(cmdCustLocID[1], 4, 2);
    layout->addWidget(txtToCustName, 4, 3);
    layout->addWidget(lblFromTr, 5, 0);
    layout->addWidget(txtTypeID, 5, 1);
    layout->addWidget(cmdFindType, 5, 2);
    layout->addWidget(txtTypeDes, 5, 3);
    layout->addWidget(lblToTran, 6, 0);
    layout->addWidget(txtTypeID2, 6, 1);
    layout->addWidget(Command1, 6, 2);
    layout->addWidget(new QLabel(QStringLiteral("From Customer:"), this), 7, 0);
    layout->addWidget(txtSubAccID1, 7, 1);
    layout->addWidget(cmdFindDoc[0], 7, 2);
    layout->addWidget(new QLabel(QStringLiteral("To Customer:"), this), 8, 0);
    layout->addWidget(txtSubAccID2, 8, 1);
    layout->addWidget(cmdFindDoc[1], 8, 2);
    layout->addWidget(new QLabel(QStringLiteral("Customer Name"), this), 9, 0);
    layout->addWidget(txtCustName, 9, 1, 1, 3);
    layout->addWidget(cmdPrint, 10, 2);
    layout->addWidget(cmdClose, 10, 3);

    // This signal comes from the user's choice alone, so setUp has to call showReportChoice
    // itself.
    connect(cboRpt, &QComboBox::activated, this, [this] { showReportChoice(); });
    for (int element = 0; element < 2; ++element)
        connect(cmdCustLocID[element], &QPushButton::clicked, this, [this, element] { findLocation(element); });
    connect(cmdFindType, &QPushButton::clicked, this, [this] { findType(txtTypeID); });
    connect(Command1, &QPushButton::clicked, this, [this] { findType(txtTypeID2); });
    connect(cmdFindDoc[0], &QPushButton::clicked, this, [this] { findCustomer(txtSubAccID1); });
    connect(cmdFindDoc[1], &QPushButton::clicked, this, [this] { findCustomer(txtSubAccID2); });
    // True lets the focus go. checkType answers with a failure text, hence the negation below.
    validator_.validateOnLeave(txtCustLocID, [this] { return locationLeft(); });
    validator_.validateOnLeave(txtTypeID, [this] { return !checkType(true); });
    // Lets the dialog be closed while the location or type box holds a value that fails its check.
    widgets::FieldValidator::setCausesValidation(cmdClose, false);
}

void CustomerLedgerDialog::setUp()
{
    cboRpt->addItems({QStringLiteral("Customer Ledger Detail"), QStringLiteral("Customer Ledger Summary"),
                      QStringLiteral("Adjusted Discounts"), QStringLiteral("Customer to Customer Transfers")});
    cboRpt->setCurrentIndex(0);
    showReportChoice();
    dtpFromDate->setDate(QDate::currentDate());
    dtpToDate->setDate(QDate::currentDate());
    txtSubAccID1->setText(QStringLiteral("1"));
    txtSubAccID2->setText(QStringLiteral("999999"));
}

void CustomerLedgerDialog::showReportChoice()
{
    // The entries from index 2 on, discounts and transfers, take a from and a to value; for the
    // first two the range widgets are hidden but keep their contents.
    const bool ranges = cboRpt->currentIndex() >= 2;
    lblFromdate->setText(ranges ? QStringLiteral("From Date:") : QStringLiteral("As of Date:"));
    lblFromLoc->setText(ranges ? QStringLiteral("From Location:") : QStringLiteral("Location:"));
    lblFromTr->setText(ranges ? QStringLiteral("From Trans. ID:") : QStringLiteral("Transaction ID:"));
    for (QWidget* element : std::initializer_list<QWidget*>{lblToDate, dtpToDate, lblToLoc, cmdCustLocID[1],
                                                            txtToCustName, lblToTran, Command1})
        element->setVisible(ranges);
}

// Holds the focus only when the read succeeds and finds no such location; a zero, a missing
// connection or a failed read lets the user go on. The name is cleared when the location is not
// found.
bool CustomerLedgerDialog::locationLeft()
{
    const std::int64_t location = core::leadingNumber(txtCustLocID->text());
    db::Connection* connection = openConnection();
    if (location == 0 || !connection)
        return true;
    try {
        const std::optional<QString> name = locationName(*connection, location);
        txtCustLocName->setText(name.value_or(QString()));
        return name.has_value();
    } catch (const core::Error&) {
        return true;
    }
}

// Looks up the type, then its collection row at the location, and keeps that row in checked_,
// which is mutable so that this can be const. An empty box passes when it is being left and fails
// when called from code. A missing connection or a failed read counts as passed and leaves
// checked_ as it was. An unknown type returns its text and leaves checked_ alone too.
std::optional<QString> CustomerLedgerDialog::checkType(bool onLeaving) const
{
    const QString notFound = QStringLiteral("Type not found.");
    if (txtTypeID->text().isEmpty())
        return onLeaving ? std::nullopt : std::optional<QString>(notFound);
    // Upper case goes back into the box first, so both lookups and later prints use the same
    // spelling.
    txtTypeID->setText(txtTypeID->text().toUpper());
    db::Connection* connection = openConnection();
    if (!connection)
        return std::nullopt;
    try {
        const std::optional<QString> description = transactionTypeDescription(*connection, txtTypeID->text());
        if (!description) {
            txtTypeDes->setText(notFound);
            return notFound;
        }
        txtTypeDes->setText(*description);
        const std::int64_t location = core::leadingNumber(txtCustLocID->text());
        if (const std::optional<CheckedType> found = collectionAccounts(*connection, location, txtTypeID->text())) {
            checked_ = *found;
            return std::nullopt;
        }
        // No collection row: no accounts, the hire flag of the last check.
        checked_.accountId.clear();
        checked_.accountIdR.clear();
        const QString message = database::notCollectedMessage(location);
        if (onLeaving)
            platform::Prompts::message(message, window()->windowTitle(), platform::MessageIcon::Exclamation);
        return message;
    } catch (const core::Error&) {
        return std::nullopt;
    }
}

void CustomerLedgerDialog::findLocation(int element)
{
    QLineEdit* box = element == 0 ? txtCustLocID : txtLocIDTo;
    findInto(box, {QStringLiteral("Locations"), QStringLiteral("ICLOC"), {}, {}, 0, txtCustLocID->text(), 0});
}

void CustomerLedgerDialog::findType(QLineEdit* box)
{
    findInto(box, {QStringLiteral("Transaction Types"), QStringLiteral("PSCOLL"), QStringLiteral("LocID = ?"),
                   {static_cast<long long>(core::leadingNumber(txtCustLocID->text()))}, 1, txtTypeID->text(), 1});
}

// Picks a customer in one of two ways. A plain type lists the sub-accounts of its control account
// and fills just the given box. A hire type lists PSCUSV rows, which carry their own location and
// type, so those boxes are overwritten too.
void CustomerLedgerDialog::findCustomer(QLineEdit* box)
{
    if (checked_.accountId.isEmpty())
        return;
    if (!checked_.hireSale) {
        findInto(box, {QStringLiteral("Customers"), QStringLiteral("GLAMFSL"), QStringLiteral("AccountID = ?"),
                       {checked_.accountId}, 1, box->text(), 1});
        return;
    }
    db::Connection* connection = openConnection();
    if (!connection)
        return;
    // The finder may run its own event loop, during which the dialog can be closed and deleted;
    // the guarded pointer then turns null and no member is touched.
    const QPointer<QLineEdit> open(box);
    const QStringList row = finder::lookUpRow(
        lookupFinder(), *connection,
        {QStringLiteral("Customers"), QStringLiteral("PSCUSV"), {}, {}, 2, box->text(), 2, window()}, {0, 1, 2});
    if (!open || row.size() < 3 || row[2].isEmpty())
        return;
    box->setText(row[2]);
    txtTypeID->setText(row[1]);
    txtCustLocID->setText(row[0]);
    // Comes last because it reads the type and location just written; setText does not count as
    // leaving a box, so the check has to be called here.
    checkType(false);
}

common::ReportLaunch CustomerLedgerDialog::detailLaunch() const
{
    QString nameCondition;
    // The text is matched anywhere in the name: "Store" becomes *Store*. The condition starts with
    // " and " because it is appended to the report file's own selection; an empty box adds
    // nothing.
    if (!txtCustName->text().isEmpty())
        nameCondition = QStringLiteral(" and {GLTRV.SubAccName} like ") + report::formulaText(u'*' + txtCustName->text() + u'*')
                        + u' ';
    // The accounts of the last check, empty before one has passed.
    const CheckedType& accounts = checked_;
    common::ReportLaunch launch;
    // The blank account mask decides between the two report files; with one account the range runs
    // from that account to itself.
    launch.reportSource = accounts.hasSecondAccount() ? QStringLiteral("GLSLedg2.rpt") : QStringLiteral("GLSLedg.rpt");
    launch.reportTitle = QStringLiteral("Customer Ledger");
    launch.parameters = {{"FROMDATE", ledgerDateText(dtpFromDate)},
                         {"TODATE", ledgerDateText(dtpToDate)},
                         {"FROMACCID", accounts.accountId},
                         {"TOACCID", accounts.hasSecondAccount() ? accounts.accountIdR : accounts.accountId},
                         {"FROMSUBACCID", lenientBox(txtSubAccID1)},
                         {"TOSUBACCID", lenientBox(txtSubAccID2)}};
    launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
    launch.selectionFormula = nameCondition;
    return launch;
}

common::ReportLaunch CustomerLedgerDialog::summaryLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = QStringLiteral("PSCUSBAL.rpt");
    launch.reportTitle = QStringLiteral("Customer Balances");
    // Five values, the number customerBalanceRows insists on. The day comes from dtpFromDate,
    // which is labelled "As of Date:" for this report.
    launch.parameters = {{"@AsOfDate", ledgerDateText(dtpFromDate)},
                         {"@LocID", strictBox(txtCustLocID)},
                         {"@TypeID", txtTypeID->text()},
                         {"@FromCustID", strictBox(txtSubAccID1)},
                         {"@ToCustID", strictBox(txtSubAccID2)}};
    // The kept wrapper would keep a ledger's formula: the file's own goes back.
    launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
    return launch;
}

// Serves both the discounts and the transfers, which differ in the report file. All four numbers
// must convert, so the To Location box needs a whole number as well.
common::ReportLaunch CustomerLedgerDialog::adjustmentsLaunch(const QString& reportFile) const
{
    common::ReportLaunch launch;
    launch.reportSource = reportFile;
    launch.reportTitle = kDiscountsTitle;
    launch.parameters = {{"FROMDATE", ledgerDateText(dtpFromDate)}, {"TODATE", ledgerDateText(dtpToDate)},
                         {"FROMLOCID", strictBox(txtCustLocID)},   {"TOLOCID", strictBox(txtLocIDTo)},
                         {"FROMTYPEID", txtTypeID->text()},       {"TOTYPEID", txtTypeID2->text()},
                         {"FROMCUS", strictBox(txtSubAccID1)},     {"TOCUS", strictBox(txtSubAccID2)}};
    launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
    return launch;
}

common::ReportLaunch CustomerLedgerDialog::printLaunch() const
{
    // The cases follow the order of the items added in setUp; the default takes index 0 and also
    // -1, when nothing is chosen.
    switch (cboRpt->currentIndex()) {
    case 1:
        return summaryLaunch();
    case 2:
        return adjustmentsLaunch(QStringLiteral("PSCUSDISC.rpt"));
    case 3:
        return adjustmentsLaunch(QStringLiteral("PSCUSTRF.rpt"));
    default:
        return detailLaunch();
    }
}

// Takes a function instead of a finished launch so that a box failing to convert throws inside
// trapPrint. C++ leaves open whether printConnection() or launch() runs first, so neither may rely
// on the other.
void CustomerLedgerDialog::print(const std::function<common::ReportLaunch()>& launch)
{
    trapPrint([&] { launcher().launch(printConnection(), launch()); });
}

// Prints the ledger whatever cboRpt shows, as the three below do for their reports.
void CustomerLedgerDialog::PrintDetail()
{
    print([this] { return detailLaunch(); });
}

void CustomerLedgerDialog::PrintSummary()
{
    print([this] { return summaryLaunch(); });
}

void CustomerLedgerDialog::PrintDisc()
{
    print([this] { return adjustmentsLaunch(QStringLiteral("PSCUSDISC.rpt")); });
}

void CustomerLedgerDialog::PrintTransfer()
{
    print([this] { return adjustmentsLaunch(QStringLiteral("PSCUSTRF.rpt")); });
}

}  // namespace pos

/*
 * Lets the user choose an order report with its date, location and document ranges, and turns the
 * choices into a launch for the ReportWindow base. The list box is filled from orderReports() in
 * order, so its current index serves directly as the index into that array, both for the document
 * lookup and for printing. The constructor makes and lays out the fields before setUp() fills the
 * list and the starting date. Errors from setting up and from printing are shown through one
 * shared message helper.
 */
#include "shell/forms/orders/orders_status_window.h"

#include "addon/keyboard_addon.h"
#include "common/company.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/forms/orders/order_reports.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace shell::forms {

namespace {

// The callers pass the name of the failing step as a literal, and the form name is the same for
// both.
void showHandlerError(const core::Error& error, const char* procedure)
{
    platform::Prompts::message(
        core::errorMessage(error, QLatin1String(procedure), core::ObjectKind::Form, QStringLiteral("frmOrders")),
        QStringLiteral("Error"), platform::MessageIcon::Critical);
}

}  // namespace

// The ranges start wide: locations 1 to 99999, documents 1 to 99999999, up to today. FromDate gets
// its starting value later, in setUp(). Each widget has this window as its parent, which deletes
// it.
OrdersStatusWindow::OrdersStatusWindow(CompanySession& session, QWidget* parent)
    : ReportWindow(session, "frmOrders", QStringLiteral("Orders Status"), QStringLiteral("&Print"), parent),
      cboStatus(new QComboBox(this)),
      FromDate(new widgets::DatePicker(this)),
      ToDate(new widgets::DatePicker(QDate::currentDate(), this)),
      FromLoc(new QLineEdit(QStringLiteral("1"), this)),
      ToLoc(new QLineEdit(QStringLiteral("99999"), this))
{
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    FromDate->setObjectName(QStringLiteral("FromDate"));
    ToDate->setObjectName(QStringLiteral("ToDate"));
    FromLoc->setObjectName(QStringLiteral("FromLoc"));
    ToLoc->setObjectName(QStringLiteral("ToLoc"));
    // Index 0 is the From end and index 1 the To end, here and in the button and document arrays,
    // so one loop can wire both ends.
    const std::array<QLineEdit*, 2> locations{FromLoc, ToLoc};
    const QString documents[] = {QStringLiteral("1"), QStringLiteral("99999999")};
    for (int i = 0; i < 2; ++i) {
        cmdFindLoc[i] = widgets::lookupButton(this);
        cmdFindLoc[i]->setObjectName(QStringLiteral("cmdFindLoc%1").arg(i));
        // The box pointer is copied into the lambda because the locations array is gone once the
        // constructor returns.
        connect(cmdFindLoc[i], &QPushButton::clicked, this,
                [this, box = locations[i]] { findLocation(box); });
        txtDocNo[i] = new QLineEdit(documents[i], this);
        txtDocNo[i]->setObjectName(QStringLiteral("txtDocNo%1").arg(i));
        cmdFindDoc[i] = widgets::lookupButton(this);
        cmdFindDoc[i]->setObjectName(QStringLiteral("cmdFindDoc%1").arg(i));
        connect(cmdFindDoc[i], &QPushButton::clicked, this, [this, i] { findDocument(i); });
    }
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Status For:"), cboStatus);
    fields->addRow(QStringLiteral("From Date:"), FromDate);
    fields->addRow(QStringLiteral("To Date:"), ToDate);
    fields->addRow(QStringLiteral("From Loc ID:"), withLookup(FromLoc, cmdFindLoc[0]));
    fields->addRow(QStringLiteral("To Loc ID:"), withLookup(ToLoc, cmdFindLoc[1]));
    fields->addRow(QStringLiteral("From Doc ID:"), withLookup(txtDocNo[0], cmdFindDoc[0]));
    fields->addRow(QStringLiteral("To Doc ID:"), withLookup(txtDocNo[1], cmdFindDoc[1]));
    layOut(fields);
    setUp();
}

// Needs cboStatus and FromDate to exist already, so the constructor calls it last.
void OrdersStatusWindow::setUp()
{
    // Entries must go in unsorted and without extras: findDocument() and printLaunch() read
    // orderReports() at the list's current index.
    for (const OrderReport& report : orderReports())
        cboStatus->addItem(report.entry);
    cboStatus->setCurrentIndex(0);
    // An error here is shown but does not stop the window from opening. FromDate then keeps the
    // date it was made with, and the keyboard add-on is still attached below.
    try {
        common::Company company;
        company.setConnection(&session().openedConnection());
        company.storeOptions();
        FromDate->setDate(company.fiscalStartDate());
    } catch (const core::Error& error) {
        showHandlerError(error, "Form_Load");
    }
    addon::KeyboardAddon::attachedTo(*this);
}

void OrdersStatusWindow::findLocation(QLineEdit* box)
{
    finder::Finder finder;
    finder::Lookup lookup;
    lookup.caption = QStringLiteral("Locations");
    lookup.dataMember = QStringLiteral("ICLoc");
    lookup.owner = this;
    finder::lookUpInto(box, finder, session().connection(), lookup, finder::FocusAfter::Stays);
}

// Looks up a document for the From box (element 0) or the To box (element 1). The table listed
// follows the report chosen, so the three sales entries share one table and the purchase entry has
// its own. An entry must be selected, since the index is used unchecked; setUp() selects the
// first.
void OrdersStatusWindow::findDocument(int element)
{
    const OrderReport& report = orderReports()[static_cast<std::size_t>(cboStatus->currentIndex())];
    finder::Finder finder;
    finder::Lookup lookup;
    lookup.caption = report.documents;
    lookup.dataMember = report.documentTable;
    lookup.filter = QStringLiteral("LocID = ?");
    // Both ends of the document range are listed for the From location; ToLoc plays no part in
    // this filter.
    lookup.filterValues = {static_cast<long long>(core::leadingNumber(FromLoc->text()))};
    // Fields count from 0, so this is the second column, where these tables hold the document
    // number.
    lookup.returnField = 1;
    lookup.owner = this;
    // Leaving here keeps the To document as it was when the lookup gives back false.
    if (!finder::lookUpInto(txtDocNo[element], finder, session().connection(), lookup, finder::FocusAfter::Stays))
        return;
    // A from document picked alone selects that one document.
    if (element == 0)
        txtDocNo[1]->setText(txtDocNo[0]->text());
}

common::ReportLaunch OrdersStatusWindow::printLaunch() const
{
    // The four range ends are text in the boxes and go to the report as doubles, whereas the two
    // dates are passed as dates.
    const auto number = [](const QLineEdit* box) { return static_cast<double>(core::leadingNumber(box->text())); };
    common::ReportLaunch launch;
    launch.reportSource = orderReports()[static_cast<std::size_t>(cboStatus->currentIndex())].file;
    launch.parameters = {{QStringLiteral("FromDate"), FromDate->date()}, {QStringLiteral("ToDate"), ToDate->date()},
                         {QStringLiteral("FromLoc"), number(FromLoc)},   {QStringLiteral("ToLoc"), number(ToLoc)},
                         {QStringLiteral("FromDoc"), number(txtDocNo[0])}, {QStringLiteral("ToDoc"), number(txtDocNo[1])}};
    return launch;
}

void OrdersStatusWindow::showPrintFailure(const core::Error& error) const
{
    showHandlerError(error, "cmdPrint_Click");
}

}  // namespace shell::forms

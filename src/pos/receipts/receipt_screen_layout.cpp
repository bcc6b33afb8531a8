/*
 * Creates the receipt screen's widgets and arranges them: location, receipt and customer at the
 * top, four tabs in the middle, the record buttons at the bottom. buildForm stores each widget
 * that other methods need in a public pointer of the class. Those pointers are null until it has
 * run, so nothing may read or fill a box earlier. It sets up only appearance and starting state;
 * signals and document values are not touched here.
 */
#include "pos/receipts/receipt_screen.h"

#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/form_builder.h"
#include "widgets/record_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace pos {

// The receipt's fields, captions as designed; what is named is found by the host.
void ReceiptScreen::buildForm()
{
    // A box with its lookup button, kept in the screen's members; their place in the form.
    const auto lookup = [](const widgets::LookupBox& made, QLineEdit*& box, QPushButton*& button) {
        // The pointers are taken by reference, so the call fills the screen's members while its
        // result, the place, goes into a form row.
        box = made.box;
        button = made.button;
        return made.place;
    };
    widgets::FormBuilder form(this);
    QWidget* location = lookup(form.lookupBox("txtLocID", "cmdFindLoc"), txtLocID, cmdFindLoc);
    txtLocName = form.lockedBox("txtLocName");
    QWidget* receipt = lookup(form.lookupBox("txtRecID", "cmdFindRec"), txtRecID, cmdFindRec);
    cmdNewDoc = form.button("cmdNewDoc", "New");
    dtpDocDate = new widgets::DatePicker(QDate::currentDate(), this);
    dtpDocDate->setObjectName("dtpDocDate");
    QWidget* sale = lookup(form.lookupBox("txtDocNo", "cmdFindDoc"), txtDocNo, cmdFindDoc);
    // The sale's number starts out locked, and its lookup button is hidden as well as disabled.
    txtDocNo->setEnabled(false);
    cmdFindDoc->setEnabled(false);
    cmdFindDoc->hide();
    form.row({{"Location ID:", location}, {{}, txtLocName, 2}});
    form.row({{"Receipt ID:", receipt}, {{}, cmdNewDoc}, {"Receipt Date:", dtpDocDate}});
    form.row({{"POS Doc. No.:", sale}});

    auto* customer = new QGroupBox("Customer :", this);
    widgets::FormBuilder customerForm(customer);
    QWidget* customerLocation = lookup(customerForm.lookupBox("txtCustLocID", "cmdCustLocID"), txtCustLocID, cmdCustLocID);
    txtCustLocName = customerForm.lockedBox("txtCustLocName");
    QWidget* type = lookup(customerForm.lookupBox("txtTypeID", "cmdFindType"), txtTypeID, cmdFindType);
    txtTypeDes = customerForm.lockedBox("txtTypeDes");
    QWidget* customerId = lookup(customerForm.lookupBox("txtCustID", "cmdFindCust"), txtCustID, cmdFindCust);
    txtCustName = customerForm.lockedBox("txtCustName");
    customerForm.row({{"Location ID:", customerLocation}, {{}, txtCustLocName}});
    customerForm.row({{"Transaction ID:", type}, {{}, txtTypeDes}});
    customerForm.row({{"Customer ID:", customerId}, {{}, txtCustName}});
    form.wide(customer);

    txtToBeRec = form.amountBox("txtToBeRec");
    txtRec = form.amountBox("txtRec");
    chkPDC = new QCheckBox("Post Dated Cheque", this);
    chkPDC->setObjectName("chkPDC");
    form.row({{"To Be Received:", txtToBeRec}, {"Total Received Amount:", txtRec}});
    form.row({{{}, chkPDC}});

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    // Tabs appear in the order they are added: payment lines at index 0, due amounts at 1,
    // instalments at 2, status at 3. Moving a call changes these indexes.
    const auto gridTab = [this](const char* name, const QString& caption) {
        auto* grid = new widgets::DataGrid(SSTab1);
        grid->setObjectName(name);
        SSTab1->addTab(grid, caption);
        return grid;
    };
    grdPaym = gridTab("grdPaym", "&Payment Detail");

    auto* due = new QWidget(SSTab1);
    // The ledger box has a builder and layout of its own, but is a child of the due page and
    // shares the row of the due amount.
    auto* ledger = new QGroupBox("Ledger Balance:", due);
    widgets::FormBuilder ledgerForm(ledger);
    txtLedPr = ledgerForm.amountBox("txtLedPr");
    ledgerForm.row({{"Principal Amount:", txtLedPr}});
    txtLedRt = ledgerForm.amountBox("txtLedRt");
    ledgerForm.row({{"Rent Amount:", txtLedRt}});
    txtLedBal = ledgerForm.amountBox("txtLedBal");
    ledgerForm.row({{"Total Amount:", txtLedBal}});
    widgets::FormBuilder dueForm(due);
    txtDueAmt = dueForm.amountBox("txtDueAmt");
    txtSurchAmt = dueForm.amountEntry("txtSurchAmt");
    txtServiceChrgs = dueForm.amountEntry("txtServiceChrgs");
    txtDisc = dueForm.amountEntry("txtDisc");
    txtMinAmt = dueForm.amountBox("txtMinAmt");
    txtMaxAmt = dueForm.amountBox("txtMaxAmt");
    dueForm.row({{"Due Amount:", txtDueAmt}, {{}, ledger}});
    dueForm.row({{"Surcharge Amount:", txtSurchAmt}});
    dueForm.row({{"Services Charges:", txtServiceChrgs}});
    dueForm.row({{"Discount:", txtDisc}});
    dueForm.row({{"Minimum Amount to be Received:", txtMinAmt}});
    dueForm.row({{"Maximum Amount can be Received:", txtMaxAmt}});
    // The deferral's captions are shown and hidden with it.
    txtDeffAmt = dueForm.amountEntry("txtDeffAmt");
    dtpDeffDate = new widgets::DatePicker(kNoDeferredDate, due);
    dtpDeffDate->setObjectName("dtpDeffDate");
    // Qt shows the special text only while the value equals the minimum. The minimum therefore has
    // to be kNoDeferredDate itself; with an earlier one, 1 January 1900 would appear as a real
    // day.
    dtpDeffDate->setMinimumDate(kNoDeferredDate);
    // A single space, because Qt takes an empty special text as none set and would show the date.
    dtpDeffDate->setSpecialValueText(" ");
    // These labels are made by hand rather than by a form row, so that their pointers are kept for
    // switching them along with their fields.
    lblDeffAmt = widgets::fieldLabel(due, "Deffered Amount:", txtDeffAmt);
    lblDeffAmt->setObjectName("lblDeffAmt");
    lblDeffDate = widgets::fieldLabel(due, "Deffered Up To:", dtpDeffDate);
    lblDeffDate->setObjectName("lblDeffDate");
    QGridLayout* dueGrid = dueForm.layout();
    // Read after the last dueForm row, so the deferral lands below the others; amount and date
    // share this row in columns 0 to 3.
    const int deferral = dueGrid->rowCount();
    dueGrid->addWidget(lblDeffAmt, deferral, 0);
    dueGrid->addWidget(txtDeffAmt, deferral, 1);
    dueGrid->addWidget(lblDeffDate, deferral, 2);
    dueGrid->addWidget(dtpDeffDate, deferral, 3);
    SSTab1->addTab(due, "&Due Amount Breakup");

    grdInst = gridTab("grdInst", "&Installments Detail");

    auto* status = new QWidget(SSTab1);
    cboStatus = new QComboBox(status);
    cboStatus->setObjectName("cboStatus");
    // The order matters: index 0 and 1 match the Status values 0 (open) and 1 (completed) that
    // ReceiptStore writes.
    cboStatus->addItems({"Open", "Completed"});
    // Filling an empty combo box selects its first item; -1 leaves the status unchosen instead of
    // showing Open.
    cboStatus->setCurrentIndex(-1);
    widgets::FormBuilder statusForm(status);
    txtCashR = statusForm.amountBox("txtCashR");
    statusForm.row({{"Receivable:", txtCashR}});
    txtCashRcvd = statusForm.amountEntry("txtCashRcvd");
    statusForm.row({{"Received:", txtCashRcvd}});
    txtBalance = statusForm.amountBox("txtBalance");
    statusForm.row({{"Balance:", txtBalance}});
    txtComNo = statusForm.lockedBox("txtComNo");
    statusForm.row({{"Permanent Receipt No.:", txtComNo}});
    statusForm.row({{"Receipt Status:", cboStatus}});
    SSTab1->addTab(status, "Status");
    form.wide(SSTab1);

    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdSave->setObjectName("cmdSave");
    // The first ampersand makes S the shortcut key; the doubled one shows as a plain "&".
    cmdSave->setText("&Save && Print");
    cmdDelete = buttons.remove;
    cmdDelete->setObjectName("cmdDelete");
    cmdClose = buttons.close;
    cmdClose->setObjectName("cmdClose");
    form.row({{{}, cmdSave}, {{}, cmdDelete}, {{}, cmdClose}});
}

}  // namespace pos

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
    widgets::FormBuilder form(this);
    const widgets::LookupBox location = form.lookupBox("txtLocID", "cmdFindLoc");
    txtLocID = location.box;
    cmdFindLoc = location.button;
    txtLocName = form.lockedBox("txtLocName");
    const widgets::LookupBox receipt = form.lookupBox("txtRecID", "cmdFindRec");
    txtRecID = receipt.box;
    cmdFindRec = receipt.button;
    cmdNewDoc = form.button("cmdNewDoc", "New");
    dtpDocDate = new widgets::DatePicker(QDate::currentDate(), this);
    dtpDocDate->setObjectName("dtpDocDate");
    const widgets::LookupBox sale = form.lookupBox("txtDocNo", "cmdFindDoc");
    txtDocNo = sale.box;
    txtDocNo->setEnabled(false);
    cmdFindDoc = sale.button;
    cmdFindDoc->setEnabled(false);
    cmdFindDoc->hide();
    form.row({{"Location ID:", location.place}, {{}, txtLocName, 2}});
    form.row({{"Receipt ID:", receipt.place}, {{}, cmdNewDoc}, {"Receipt Date:", dtpDocDate}});
    form.row({{"POS Doc. No.:", sale.place}});

    auto* customer = new QGroupBox("Customer :", this);
    widgets::FormBuilder customerForm(customer);
    const widgets::LookupBox customerLocation = customerForm.lookupBox("txtCustLocID", "cmdCustLocID");
    txtCustLocID = customerLocation.box;
    cmdCustLocID = customerLocation.button;
    txtCustLocName = customerForm.lockedBox("txtCustLocName");
    const widgets::LookupBox type = customerForm.lookupBox("txtTypeID", "cmdFindType");
    txtTypeID = type.box;
    cmdFindType = type.button;
    txtTypeDes = customerForm.lockedBox("txtTypeDes");
    const widgets::LookupBox customerId = customerForm.lookupBox("txtCustID", "cmdFindCust");
    txtCustID = customerId.box;
    cmdFindCust = customerId.button;
    txtCustName = customerForm.lockedBox("txtCustName");
    customerForm.row({{"Location ID:", customerLocation.place}, {{}, txtCustLocName}});
    customerForm.row({{"Transaction ID:", type.place}, {{}, txtTypeDes}});
    customerForm.row({{"Customer ID:", customerId.place}, {{}, txtCustName}});
    form.wide(customer);

    txtToBeRec = form.amountBox("txtToBeRec");
    txtRec = form.amountBox("txtRec");
    chkPDC = new QCheckBox("Post Dated Cheque", this);
    chkPDC->setObjectName("chkPDC");
    form.row({{"To Be Received:", txtToBeRec}, {"Total Received Amount:", txtRec}});
    form.row({{{}, chkPDC}});

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    grdPaym = new widgets::DataGrid(SSTab1);
    grdPaym->setObjectName("grdPaym");
    SSTab1->addTab(grdPaym, "&Payment Detail");

    auto* due = new QWidget(SSTab1);
    widgets::FormBuilder dueForm(due);
    txtDueAmt = dueForm.amountBox("txtDueAmt");
    txtSurchAmt = dueForm.amountEntry("txtSurchAmt");
    txtServiceChrgs = dueForm.amountEntry("txtServiceChrgs");
    txtDisc = dueForm.amountEntry("txtDisc");
    txtMinAmt = dueForm.amountBox("txtMinAmt");
    txtMaxAmt = dueForm.amountBox("txtMaxAmt");
    auto* ledger = new QGroupBox("Ledger Balance:", due);
    widgets::FormBuilder ledgerForm(ledger);
    txtLedPr = ledgerForm.amountBox("txtLedPr");
    txtLedRt = ledgerForm.amountBox("txtLedRt");
    txtLedBal = ledgerForm.amountBox("txtLedBal");
    ledgerForm.row({{"Principal Amount:", txtLedPr}});
    ledgerForm.row({{"Rent Amount:", txtLedRt}});
    ledgerForm.row({{"Total Amount:", txtLedBal}});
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
    dtpDeffDate->setMinimumDate(kNoDeferredDate);
    dtpDeffDate->setSpecialValueText(" ");
    lblDeffAmt = widgets::fieldLabel(due, "Deffered Amount:", txtDeffAmt);
    lblDeffAmt->setObjectName("lblDeffAmt");
    lblDeffDate = widgets::fieldLabel(due, "Deffered Up To:", dtpDeffDate);
    lblDeffDate->setObjectName("lblDeffDate");
    QGridLayout* dueGrid = dueForm.layout();
    const int deferral = dueGrid->rowCount();
    dueGrid->addWidget(lblDeffAmt, deferral, 0);
    dueGrid->addWidget(txtDeffAmt, deferral, 1);
    dueGrid->addWidget(lblDeffDate, deferral, 2);
    dueGrid->addWidget(dtpDeffDate, deferral, 3);
    SSTab1->addTab(due, "&Due Amount Breakup");

    grdInst = new widgets::DataGrid(SSTab1);
    grdInst->setObjectName("grdInst");
    SSTab1->addTab(grdInst, "&Installments Detail");

    auto* status = new QWidget(SSTab1);
    widgets::FormBuilder statusForm(status);
    txtCashR = statusForm.amountBox("txtCashR");
    txtCashRcvd = statusForm.amountEntry("txtCashRcvd");
    txtBalance = statusForm.amountBox("txtBalance");
    txtComNo = statusForm.lockedBox("txtComNo");
    cboStatus = new QComboBox(status);
    cboStatus->setObjectName("cboStatus");
    cboStatus->addItems({"Open", "Completed"});
    cboStatus->setCurrentIndex(-1);
    statusForm.row({{"Receivable:", txtCashR}});
    statusForm.row({{"Received:", txtCashRcvd}});
    statusForm.row({{"Balance:", txtBalance}});
    statusForm.row({{"Permanent Receipt No.:", txtComNo}});
    statusForm.row({{"Receipt Status:", cboStatus}});
    SSTab1->addTab(status, "Status");
    form.wide(SSTab1);

    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdSave->setObjectName("cmdSave");
    cmdSave->setText("&Save && Print");
    cmdDelete = buttons.remove;
    cmdDelete->setObjectName("cmdDelete");
    cmdClose = buttons.close;
    cmdClose->setObjectName("cmdClose");
    form.row({{{}, cmdSave}, {{}, cmdDelete}, {{}, cmdClose}});
}

}  // namespace pos

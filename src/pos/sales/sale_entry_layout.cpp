// The sale screen's widgets and where they stand.
#include "pos/sales/sale_entry_screen.h"

#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/form_builder.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pos {

using widgets::FormBuilder;
using widgets::named;

// The screen must already have a layout, because the header is appended to it. The widgets are
// made first and then placed in rows: Qt's default tab order follows the order of creation, so
// moving a line in the first half can change how the keyboard steps through the header.
void SaleEntryScreen::buildHeader()
{
    auto* header = new QWidget(this);
    layout()->addWidget(header);
    FormBuilder form(header);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    // lookupBox() sets both members and returns the widget that holds them, and that widget is
    // what goes into a row.
    QWidget* location = form.lookupBox(txtLocID, cmdFindLoc, "txtLocID", "cmdFindLoc");
    txtLocName = form.lockedBox("txtLocName");
    QWidget* number = form.lookupBox(txtDocNo, cmdFindDoc, "txtDocNo", "cmdFindDoc");
    // New shares the lookup button's place.
    cmdNewDoc = named(new QPushButton("New", number), "cmdNewDoc");
    // The button goes into the layout of the number box's holder, so it moves with the box and
    // takes no cell of its own.
    number->layout()->addWidget(cmdNewDoc);
    QWidget* type = form.lookupBox(txtTypeID, cmdTrFind, "txtTypeID", "cmdTrFind", 4);
    txtTypeDes = form.lockedBox("txtTypeDes");
    QWidget* customer = form.lookupBox(txtCustID, cmdFindCust, "txtCustID", "cmdFindCust");
    cmdNew = form.button("cmdNew", "New");
    txtCustName = form.lockedBox("txtCustName");
    txtSRegNo = form.lockedBox("txtSRegNo");
    // A registration number's width; the customer's name takes the rest, a whole name at least.
    txtSRegNo->setFixedWidth(widgets::DesignUnits(txtSRegNo).across(1800));
    txtCustName->setMinimumWidth(widgets::DesignUnits(txtCustName).across(2700));
    txtOrdNo = form.box("txtOrdNo");
    cmdRef = form.button("cmdRef", "...");
    cmdFindPo = named(widgets::lookupButton(header), "cmdFindPo");
    QWidget* priceList = form.lookupBox(txtPriceList, cmdFindPL, "txtPriceList", "cmdFindPL");
    txtPriceListName = form.lockedBox("txtPriceListName");
    dtpDocDate = named(new widgets::DatePicker(QDate::currentDate(), header), "dtpDocDate");
    txtOGP = form.box("txtOGP");
    txtNarration = form.box("txtNarration");

    // together() puts several widgets into one field, so a code, its lookup button and its name
    // share one label.
    form.row({{"Location ID:", form.together({location, txtLocName})},
              {"From Sales Order No.:", form.together({txtOrdNo, cmdRef, cmdFindPo})}});
    form.row({{"Document No.:", number}, {"Price List:", form.together({priceList, txtPriceListName})}});
    form.row({{"Transaction ID:", form.together({type, txtTypeDes})}, {"Documnt Date:", dtpDocDate}});
    form.row({{"Customer ID:", form.together({customer, cmdNew, txtCustName, txtSRegNo})},
              {"OGP Number:", txtOGP}});
    form.row({{"Narration:", txtNarration, 3}});
}

// The tab widget has to exist before the page builders run, since each makes its page as a child
// of it. A page's index is its place among these calls, from 0 for the details to 3 for the
// totals, and Qt opens the first one added.
void SaleEntryScreen::buildTabs()
{
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    layout()->addWidget(SSTab1);
    grdDetail = named(new widgets::DataGrid(SSTab1), "grdDetail");
    SSTab1->addTab(grdDetail, "Sales De&tail");
    SSTab1->addTab(buildInstallmentTab(), "&Installment Breakups");
    SSTab1->addTab(buildInvoiceTab(), "Invoice");
    SSTab1->addTab(buildTotalsTab(), "Totals");
}

// Makes the page but does not add it; buildTabs() does that with the widget returned. The type
// list is left empty here, so its entries must be filled in before a type can be picked.
QWidget* SaleEntryScreen::buildInstallmentTab()
{
    auto* tab = new QWidget(SSTab1);
    FormBuilder form(tab);
    cboInsType = named(new QComboBox(tab), "cboInsType");
    txtInsNos = form.box("txtInsNos");
    txtNearRound = form.box("txtNearRound");
    // Both boxes read as a number from the start instead of as an empty text.
    txtInsNos->setText("0");
    txtNearRound->setText("0");
    cmdCreate = form.button("cmdCreate", "Create Installments");
    grdInst = named(new widgets::DataGrid(tab), "grdInst");
    // Half a year's schedule in view, not the room the fields leave.
    grdInst->setMinimumRows(6);
    txtPrAmt = form.amountBox("txtPrAmt");
    txtAdvance = form.box("txtAdvance");
    txtTAmt = form.amountBox("txtTAmt");
    txtHireCharges = form.box("txtHireCharges");
    txtNet = form.amountBox("txtNet");
    txtSerCharges = form.box("txtSerCharges");
    form.row({{"Installment Type:", cboInsType}, {"Present Value:", txtPrAmt}});
    form.row({{"No. of Installments:", txtInsNos}, {"Down Payment:", txtAdvance}});
    form.row({{"Round nearest to Rs.:", txtNearRound}, {"Principal Amount:", txtTAmt}});
    form.row({{{}, cmdCreate}, {"Hire Charges:", txtHireCharges}});
    form.wide(grdInst);
    form.row({{"Service Charges:", txtSerCharges}, {"Net Receivable:", txtNet}});
    return tab;
}

// The two payment checks are not tied to each other here, so as built both can be ticked at once.
QWidget* SaleEntryScreen::buildInvoiceTab()
{
    auto* tab = new QWidget(SSTab1);
    FormBuilder form(tab);
    txtInvNo = form.box("txtInvNo");
    InvDate = named(new widgets::DatePicker(QDate::currentDate(), tab), "InvDate");
    txtNarr1 = form.box("txtNarr1");
    chkPaid = form.check("chkPaid", "Paid");
    chkPartialPaid = form.check("chkPartialPaid", "Partial Paid");
    form.row({{"Invoice Number:", txtInvNo}});
    form.row({{"Invoice Date:", InvDate}});
    form.row({{"Opt. Narr:", txtNarr1}});
    form.row({{{}, chkPaid}});
    form.row({{{}, chkPartialPaid}});
    return tab;
}

// Two group boxes stand side by side, each with a form of its own, so that the rows of one do not
// set the column widths of the other.
QWidget* SaleEntryScreen::buildTotalsTab()
{
    auto* tab = new QWidget(SSTab1);
    auto* row = new QHBoxLayout(tab);
    auto* totals = named(new QGroupBox("Totals", tab), "frmTotals");
    FormBuilder totalsForm(totals);
    txtTotalDisc = totalsForm.amountBox("txtTotalDisc");
    txtTotPromoAmt = totalsForm.amountBox("txtTotPromoAmt");
    txtFED = totalsForm.amountBox("txtFED");
    txtTotalCommission = totalsForm.amountBox("txtTotalCommission");
    chkDisc = totalsForm.check("chkDisc", "Calculate Discount");
    chkFED = totalsForm.check("chkFED", "Calculate FED");
    totalsForm.row({{"Total Discount:", txtTotalDisc}});
    totalsForm.row({{"Total Promo. Amount:", txtTotPromoAmt}});
    totalsForm.row({{"FED:", txtFED}});
    totalsForm.row({{"Net Commission:", txtTotalCommission}});
    totalsForm.row({{{}, chkDisc}});
    totalsForm.row({{{}, chkFED}});

    auto* commission = named(new QGroupBox("Commission", tab), "frmCommission");
    FormBuilder commissionForm(commission);
    txtCommDistrb = commissionForm.amountBox("txtCommDistrb");
    txtCommMarkt = commissionForm.amountBox("txtCommMarkt");
    txtCommTrade = commissionForm.amountBox("txtCommTrade");
    txtCommSpecial = commissionForm.box("txtCommSpecial");
    txtCommBonus = commissionForm.box("txtCommBonus");
    // No caption: each check stands beside its amount box in a row that already has a label.
    chkDistrb = commissionForm.check("chkDistrb");
    chkMarkt = commissionForm.check("chkMarkt");
    chkTrade = commissionForm.check("chkTrade");
    Command1 = commissionForm.button("Command1", "Refresh Commissions");
    commissionForm.row({{"Distributer", commissionForm.together({txtCommDistrb, chkDistrb})}});
    commissionForm.row({{"Market", commissionForm.together({txtCommMarkt, chkMarkt})}});
    commissionForm.row({{"Trade", commissionForm.together({txtCommTrade, chkTrade})}});
    commissionForm.row({{"Special", txtCommSpecial}});
    commissionForm.row({{"Bonus", txtCommBonus}});
    commissionForm.row({{{}, Command1}});
    row->addWidget(totals);
    row->addWidget(commission);
    return tab;
}

// Appends the last strip and then the button row to the screen's layout, so it has to run after
// the header and the tabs are added if it is to stand below them.
void SaleEntryScreen::buildFooter()
{
    auto* footer = new QWidget(this);
    layout()->addWidget(footer);
    FormBuilder form(footer);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    picSR = named(new QWidget(footer), "picSR");
    // Label, box and lookup button live in one widget, so the sale-return number is shown or
    // hidden with a single call.
    FormBuilder returnForm(picSR);
    returnForm.layout()->setContentsMargins(0, 0, 0, 0);
    returnForm.row({{"Return of Sale Document No.:",
                     returnForm.lookupBox(txtSRDocNo, cmdSRDoc, "txtSRDocNo", "cmdSRDoc")}});
    // Qt keeps an explicitly hidden child hidden when its parent is shown, so this one needs its
    // own show() before a return's number can be typed.
    picSR->hide();
    chkInclTax = form.check("chkInclTax", "Calculate Sales Tax");
    chkWHTax = form.check("chkWHTax", "Calc WH Tax");
    txtTotalQty = form.amountBox("txtTotalQty");
    txtInclTax = form.amountBox("txtInclTax");
    txtTotalAmt = form.amountBox("txtTotalAmt");
    txtBillAmt = form.amountBox("txtBillAmt");
    form.row({{{}, picSR}, {"Total Qty.:", txtTotalQty}, {"Total Amount:", txtTotalAmt}});
    form.row({{{}, form.together({chkInclTax, chkWHTax})}, {"Sales Tax:", txtInclTax}, {"Bill Amount:", txtBillAmt}});

    cmdPrintGLVoucher = form.button("cmdPrintGLVoucher", "Print Voucher");
    // Hidden and disabled are separate states, so both must be lifted before the button can be
    // used.
    cmdPrintGLVoucher->hide();
    cmdPrintGLVoucher->setEnabled(false);
    const widgets::RecordButtons record = widgets::recordButtons(this);
    cmdSave = named(record.save, "cmdSave");
    // Enabled at design; each reset of the screen sets it for its mode.
    cmdSave->setEnabled(true);
    cmdDelete = named(record.remove, "cmdDelete");
    cmdClose = named(record.close, "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // All four buttons must have been made by now; their order in this list is their order from
    // left to right.
    for (QPushButton* button : {cmdPrintGLVoucher, cmdSave, cmdDelete, cmdClose})
        buttons->addWidget(button);
    // QLayout has no addLayout(), hence the cast. It is unchecked, so the screen's layout has to
    // be a QVBoxLayout; addLayout() also takes ownership of the row, which was made without a
    // parent.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

}  // namespace pos

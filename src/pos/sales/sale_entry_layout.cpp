// The sale screen's widgets and where they stand.
#include "pos/sales/sale_entry_screen.h"

#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pos {

namespace {

// The small buttons beside a box ("...", "New").
constexpr int kSaleButtonTwips = 600;

template <class W>
W* saleNamed(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* saleBox(QWidget* parent, const char* name, bool shownOnly = false)
{
    auto* box = saleNamed(new QLineEdit(parent), name);
    box->setReadOnly(shownOnly);
    return box;
}

QPushButton* saleButton(QWidget* parent, const char* name, const QString& caption)
{
    return saleNamed(new QPushButton(caption, parent), name);
}

QPushButton* saleFinderButton(QWidget* parent, const char* name)
{
    return saleNamed(widgets::lookupButton(parent), name);
}

QCheckBox* saleCheck(QWidget* parent, const char* name, const QString& caption = {})
{
    return saleNamed(new QCheckBox(caption, parent), name);
}

// Boxes and buttons side by side in one cell of a layout.
QWidget* saleRow(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Buttons keep their size; the names beside a code take the room.
    for (QWidget* widget : widgets) {
        widget->setParent(row);
        auto* box = qobject_cast<QLineEdit*>(widget);
        if (!box)
            widget->setMaximumWidth(widgets::twipsToPixels(kSaleButtonTwips));
        layout->addWidget(widget, box && box->isReadOnly() ? 3 : 1);
    }
    return row;
}

void saleField(QGridLayout* layout, int row, int col, const QString& label, QWidget* field, int span = 1)
{
    layout->addWidget(new QLabel(label, layout->parentWidget()), row, col);
    layout->addWidget(field, row, col + 1, 1, span);
}

}  // namespace

void SaleEntryScreen::buildHeader()
{
    auto* header = new QGridLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(header);
    txtLocID = saleBox(this, "txtLocID");
    cmdFindLoc = saleFinderButton(this, "cmdFindLoc");
    txtLocName = saleBox(this, "txtLocName", true);
    txtDocNo = saleBox(this, "txtDocNo");
    cmdFindDoc = saleFinderButton(this, "cmdFindDoc");
    cmdNewDoc = saleButton(this, "cmdNewDoc", "New");
    txtTypeID = saleBox(this, "txtTypeID");
    txtTypeID->setMaxLength(4);
    cmdTrFind = saleFinderButton(this, "cmdTrFind");
    txtTypeDes = saleBox(this, "txtTypeDes", true);
    txtCustID = saleBox(this, "txtCustID");
    cmdFindCust = saleFinderButton(this, "cmdFindCust");
    cmdNew = saleButton(this, "cmdNew", "New");
    txtCustName = saleBox(this, "txtCustName", true);
    txtSRegNo = saleBox(this, "txtSRegNo", true);
    txtOrdNo = saleBox(this, "txtOrdNo");
    cmdRef = saleButton(this, "cmdRef", "...");
    cmdFindPo = saleFinderButton(this, "cmdFindPo");
    txtPriceList = saleBox(this, "txtPriceList");
    cmdFindPL = saleFinderButton(this, "cmdFindPL");
    txtPriceListName = saleBox(this, "txtPriceListName", true);
    dtpDocDate = saleNamed(new widgets::DatePicker(QDate::currentDate(), this), "dtpDocDate");
    txtOGP = saleBox(this, "txtOGP");
    txtNarration = saleBox(this, "txtNarration");

    saleField(header, 0, 0, "Location ID:", saleRow(this, {txtLocID, cmdFindLoc, txtLocName}));
    saleField(header, 1, 0, "Document No.:", saleRow(this, {txtDocNo, cmdFindDoc, cmdNewDoc}));
    saleField(header, 2, 0, "Transaction ID:", saleRow(this, {txtTypeID, cmdTrFind, txtTypeDes}));
    saleField(header, 3, 0, "Customer ID:", saleRow(this, {txtCustID, cmdFindCust, cmdNew, txtCustName, txtSRegNo}));
    saleField(header, 0, 2, "From Sales Order No.:", saleRow(this, {txtOrdNo, cmdRef, cmdFindPo}));
    saleField(header, 1, 2, "Price List:", saleRow(this, {txtPriceList, cmdFindPL, txtPriceListName}));
    saleField(header, 2, 2, "Documnt Date:", dtpDocDate);
    saleField(header, 3, 2, "OGP Number:", txtOGP);
    saleField(header, 4, 0, "Narration:", txtNarration, 3);
}

void SaleEntryScreen::buildTabs()
{
    SSTab1 = saleNamed(new QTabWidget(this), "SSTab1");
    layout()->addWidget(SSTab1);
    grdDetail = saleNamed(new widgets::DataGrid(SSTab1), "grdDetail");
    SSTab1->addTab(grdDetail, "Sales De&tail");
    SSTab1->addTab(buildInstallmentTab(), "&Installment Breakups");
    SSTab1->addTab(buildInvoiceTab(), "Invoice");
    SSTab1->addTab(buildTotalsTab(), "Totals");
}

QWidget* SaleEntryScreen::buildInstallmentTab()
{
    auto* tab = new QWidget(SSTab1);
    auto* grid = new QGridLayout(tab);
    cboInsType = saleNamed(new QComboBox(tab), "cboInsType");
    txtInsNos = saleBox(tab, "txtInsNos");
    txtNearRound = saleBox(tab, "txtNearRound");
    txtInsNos->setText("0");
    txtNearRound->setText("0");
    cmdCreate = saleButton(tab, "cmdCreate", "Create Installments");
    grdInst = saleNamed(new widgets::DataGrid(tab), "grdInst");
    txtPrAmt = saleBox(tab, "txtPrAmt", true);
    txtAdvance = saleBox(tab, "txtAdvance");
    txtTAmt = saleBox(tab, "txtTAmt", true);
    txtHireCharges = saleBox(tab, "txtHireCharges");
    txtNet = saleBox(tab, "txtNet", true);
    txtSerCharges = saleBox(tab, "txtSerCharges");
    saleField(grid, 0, 0, "Installment Type:", cboInsType);
    saleField(grid, 1, 0, "No. of Installments:", txtInsNos);
    saleField(grid, 2, 0, "Round nearest to Rs.:", txtNearRound);
    grid->addWidget(cmdCreate, 3, 1);
    grid->addWidget(grdInst, 4, 0, 1, 4);
    saleField(grid, 0, 2, "Present Value:", txtPrAmt);
    saleField(grid, 1, 2, "Down Payment:", txtAdvance);
    saleField(grid, 2, 2, "Principal Amount:", txtTAmt);
    saleField(grid, 3, 2, "Hire Charges:", txtHireCharges);
    saleField(grid, 5, 2, "Net Receivable:", txtNet);
    saleField(grid, 5, 0, "Service Charges:", txtSerCharges);
    return tab;
}

QWidget* SaleEntryScreen::buildInvoiceTab()
{
    auto* tab = new QWidget(SSTab1);
    auto* grid = new QGridLayout(tab);
    txtInvNo = saleBox(tab, "txtInvNo");
    InvDate = saleNamed(new widgets::DatePicker(QDate::currentDate(), tab), "InvDate");
    txtNarr1 = saleBox(tab, "txtNarr1");
    chkPaid = saleCheck(tab, "chkPaid", "Paid");
    chkPartialPaid = saleCheck(tab, "chkPartialPaid", "Partial Paid");
    saleField(grid, 0, 0, "Invoice Number:", txtInvNo);
    saleField(grid, 1, 0, "Invoice Date:", InvDate);
    saleField(grid, 2, 0, "Opt. Narr:", txtNarr1);
    grid->addWidget(chkPaid, 3, 1);
    grid->addWidget(chkPartialPaid, 4, 1);
    return tab;
}

QWidget* SaleEntryScreen::buildTotalsTab()
{
    auto* tab = new QWidget(SSTab1);
    auto* row = new QHBoxLayout(tab);
    auto* totals = saleNamed(new QGroupBox("Totals", tab), "frmTotals");
    auto* totalsGrid = new QGridLayout(totals);
    txtTotalDisc = saleBox(totals, "txtTotalDisc", true);
    txtTotPromoAmt = saleBox(totals, "txtTotPromoAmt", true);
    txtFED = saleBox(totals, "txtFED", true);
    txtTotalCommission = saleBox(totals, "txtTotalCommission", true);
    chkDisc = saleCheck(totals, "chkDisc", "Calculate Discount");
    chkFED = saleCheck(totals, "chkFED", "Calculate FED");
    saleField(totalsGrid, 0, 0, "Total Discount:", txtTotalDisc);
    saleField(totalsGrid, 1, 0, "Total Promo. Amount:", txtTotPromoAmt);
    saleField(totalsGrid, 2, 0, "FED:", txtFED);
    saleField(totalsGrid, 3, 0, "Net Commission:", txtTotalCommission);
    totalsGrid->addWidget(chkDisc, 4, 1);
    totalsGrid->addWidget(chkFED, 5, 1);

    auto* commission = saleNamed(new QGroupBox("Commission", tab), "frmCommission");
    auto* commissionGrid = new QGridLayout(commission);
    txtCommDistrb = saleBox(commission, "txtCommDistrb", true);
    txtCommMarkt = saleBox(commission, "txtCommMarkt", true);
    txtCommTrade = saleBox(commission, "txtCommTrade", true);
    txtCommSpecial = saleBox(commission, "txtCommSpecial");
    txtCommBonus = saleBox(commission, "txtCommBonus");
    chkDistrb = saleCheck(commission, "chkDistrb");
    chkMarkt = saleCheck(commission, "chkMarkt");
    chkTrade = saleCheck(commission, "chkTrade");
    Command1 = saleButton(commission, "Command1", "Refresh Commissions");
    saleField(commissionGrid, 0, 0, "Distributer", txtCommDistrb);
    commissionGrid->addWidget(chkDistrb, 0, 2);
    saleField(commissionGrid, 1, 0, "Market", txtCommMarkt);
    commissionGrid->addWidget(chkMarkt, 1, 2);
    saleField(commissionGrid, 2, 0, "Trade", txtCommTrade);
    commissionGrid->addWidget(chkTrade, 2, 2);
    saleField(commissionGrid, 3, 0, "Special", txtCommSpecial);
    saleField(commissionGrid, 4, 0, "Bonus", txtCommBonus);
    commissionGrid->addWidget(Command1, 5, 1);
    row->addWidget(totals);
    row->addWidget(commission);
    return tab;
}

void SaleEntryScreen::buildFooter()
{
    auto* footer = new QGridLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(footer);
    picSR = saleNamed(new QWidget(this), "picSR");
    auto* returnRow = new QHBoxLayout(picSR);
    returnRow->setContentsMargins(0, 0, 0, 0);
    txtSRDocNo = saleBox(picSR, "txtSRDocNo");
    cmdSRDoc = saleFinderButton(picSR, "cmdSRDoc");
    returnRow->addWidget(new QLabel("Return of Sale Document No.:", picSR));
    returnRow->addWidget(txtSRDocNo);
    returnRow->addWidget(cmdSRDoc);
    picSR->hide();
    chkInclTax = saleCheck(this, "chkInclTax", "Calculate Sales Tax");
    chkWHTax = saleCheck(this, "chkWHTax", "Calc WH Tax");
    txtTotalQty = saleBox(this, "txtTotalQty", true);
    txtInclTax = saleBox(this, "txtInclTax", true);
    txtTotalAmt = saleBox(this, "txtTotalAmt", true);
    txtBillAmt = saleBox(this, "txtBillAmt", true);
    footer->addWidget(picSR, 0, 0, 1, 2);
    footer->addWidget(chkInclTax, 1, 0);
    footer->addWidget(chkWHTax, 1, 1);
    saleField(footer, 0, 2, "Total Qty.:", txtTotalQty);
    saleField(footer, 1, 2, "Sales Tax:", txtInclTax);
    saleField(footer, 0, 4, "Total Amount:", txtTotalAmt);
    saleField(footer, 1, 4, "Bill Amount:", txtBillAmt);

    cmdPrintGLVoucher = saleButton(this, "cmdPrintGLVoucher", "Print Voucher");
    cmdPrintGLVoucher->hide();
    cmdPrintGLVoucher->setEnabled(false);
    cmdSave = saleButton(this, "cmdSave", "&Save");
    cmdDelete = saleButton(this, "cmdDelete", "&Delete");
    cmdDelete->setEnabled(false);
    cmdClose = saleButton(this, "cmdClose", "&Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdPrintGLVoucher, cmdSave, cmdDelete, cmdClose})
        buttons->addWidget(button);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

}  // namespace pos

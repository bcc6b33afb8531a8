// The order screen's widgets and where they stand.
#include "pos/orders/order_screen.h"

#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/form_builder.h"
#include "widgets/record_buttons.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pos {

using widgets::FormBuilder;
using widgets::GridColumn;

// Both columns are locked and produce their text from the payment. The date follows the default
// QLocale's short format, so its look changes with the regional settings, while the amount has two
// decimals.
QList<widgets::LineColumn<CustomerPayment>> paymentColumns()
{
    return {widgets::shownColumn<CustomerPayment>(
                GridColumn::text("Date", 1200).lock(),
                [](const CustomerPayment& payment) { return QLocale().toString(payment.date, QLocale::ShortFormat); }),
            widgets::shownColumn<CustomerPayment>(GridColumn::numeric("Amount", 1200).lock(),
                                                  [](const CustomerPayment& payment) { return payment.amount.format(2); })};
}

using widgets::named;

// Creates the boxes first and arranges them into rows at the end, because each row takes pointers
// that must already be set. The screen must have its layout before this runs, since the header
// panel is added to it.
void OrderScreen::buildHeader()
{
    auto* header = new QWidget(this);
    layout()->addWidget(header);
    FormBuilder form(header);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    QWidget* location = form.lookupBox(txtLocID, cmdFindLoc, "txtLocID", "cmdFindLoc");
    txtLocName = form.lockedBox("txtLocName");
    QWidget* number = form.lookupBox(txtDocNo, cmdFindDoc, "txtDocNo", "cmdFindDoc");
    // The button is a child of the panel that lookupBox returned and joins that panel's own
    // layout, so number box, find button and New travel together as one cell of the row.
    cmdNewDoc = named(new QPushButton("New", number), "cmdNewDoc");
    number->layout()->addWidget(cmdNewDoc);
    dtpDocDate = named(new widgets::DatePicker(QDate::currentDate(), header), "dtpDocDate");
    QWidget* type = form.lookupBox(txtTypeID, cmdTrFind, "txtTypeID", "cmdTrFind", 4);
    txtTypeDes = form.lockedBox("txtTypeDes");
    QWidget* customer = form.lookupBox(txtCustID, cmdFindCust, "txtCustID", "cmdFindCust");
    cmdNew = form.button("cmdNew", "New");
    txtCustName = form.lockedBox("txtCustName");
    txtSRegNo = form.lockedBox("txtSRegNo");
    // A registration number's width; the customer's name takes the rest, a whole name at least.
    txtSRegNo->setFixedWidth(widgets::DesignUnits(txtSRegNo).across(1800));
    // setMinimumWidth counts in pixels, so the design width of 2700 is converted for this box
    // first. It is a minimum and not a fixed width, which lets the name grow with the window.
    txtCustName->setMinimumWidth(widgets::DesignUnits(txtCustName).across(2700));
    QWidget* priceList = form.lookupBox(txtPriceList, cmdFindPL, "txtPriceList", "cmdFindPL", 10);
    txtOGP = form.box("txtOGP");
    txtNarration = form.box("txtNarration", 100);
    chkNoQty = form.check("chkNoQty", "Zero Qty.");
    chkWHTax = form.check("chkWHTax", "Calc WH Tax");
    chkInclTax = form.check("chkInclTax", "Calculate Sales Tax");
    txtTempDocNo = form.box("txtTempDocNo");
    cmdTemp = form.button("cmdTemp", "Fill Detail From Order");

    // Each pair is a label and its widget, and together() packs several widgets into one cell. An
    // empty label is used where the widgets carry their own text, as the three switches do.
    form.row({{"Location ID:", form.together({location, txtLocName})}, {"Price List:", priceList}});
    form.row({{"Document No.:", number}, {"Documnt Date:", dtpDocDate}});
    form.row({{"Transaction ID:", form.together({type, txtTypeDes})}, {"OGP Number:", txtOGP}});
    form.row({{"Customer ID:", form.together({customer, cmdNew, txtCustName, txtSRegNo})},
              {{}, form.together({chkNoQty, chkWHTax, chkInclTax})}});
    form.row({{"Narration:", txtNarration}, {{}, form.together({txtTempDocNo, cmdTemp})}});
}

// The tab widget has to exist before buildOptionsTab is called, because the options page takes
// SSTab1 as its parent.
void OrderScreen::buildTabs()
{
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    layout()->addWidget(SSTab1);
    // The grid is only created here. Its columns and its reactions to typing come from setUpGrid,
    // which needs this pointer to be set.
    grdDetail = named(new widgets::DataGrid(SSTab1), "grdDetail");
    SSTab1->addTab(grdDetail, "Order Detail");
    SSTab1->addTab(buildOptionsTab(), "Other Options");
}

// Fills the page as three columns side by side: Others, Discount and FED stacked on the left, then
// the customer's account, then the commission. The page belongs to SSTab1 through its parent, and
// the caller gives it its tab title.
QWidget* OrderScreen::buildOptionsTab()
{
    auto* tab = new QWidget(SSTab1);
    auto* columns = new QHBoxLayout(tab);
    // Made without a parent, since addLayout hands it over to the row of columns. The group boxes
    // added to it later stand from top to bottom in the order they are added.
    auto* left = new QVBoxLayout;
    columns->addLayout(left);

    auto* others = named(new QGroupBox("Others", tab), "fraOthers");
    FormBuilder othersForm(others);
    chkShowTaxCols = othersForm.check("chkShowTaxCols", "Show Tax Columns");
    txtTotPromo = othersForm.amountBox("txtTotPromo");
    othersForm.row({{{}, chkShowTaxCols}});
    othersForm.row({{"Total Promo. Amount:", txtTotPromo}});
    left->addWidget(others);

    auto* discount = named(new QGroupBox("Discount", tab), "fraDiscount");
    FormBuilder discountForm(discount);
    chkDisc = discountForm.check("chkDisc", "Calculate Discount");
    txtTotalDisc = discountForm.amountBox("txtTotalDisc");
    discountForm.row({{{}, discountForm.together({chkDisc, txtTotalDisc})}});
    left->addWidget(discount);

    auto* fed = named(new QGroupBox("FED", tab), "fraFED");
    FormBuilder fedForm(fed);
    chkFED = fedForm.check("chkFED", "Calculate FED");
    txtFED = fedForm.box("txtFED");
    fedForm.row({{{}, fedForm.together({chkFED, txtFED})}});
    left->addWidget(fed);

    auto* account = named(new QGroupBox("Customer", tab), "fraCustomer");
    FormBuilder accountForm(account);
    txtCustBal = accountForm.amountBox("txtCustBal");
    txtLPay = accountForm.amountBox("txtLPay");
    txtPDate = accountForm.lockedBox("txtPDate");
    // Shows the customer's payments through paymentColumns, once setUpGrid has bound it to
    // payments_. It goes in with wide() and so has no label beside it.
    grdPay = named(new widgets::DataGrid(account), "grdPay");
    accountForm.row({{"Current Balance:", txtCustBal}});
    accountForm.row({{"Last Payment:", txtLPay}});
    accountForm.row({{"Payment Date:", txtPDate}});
    accountForm.wide(grdPay);
    columns->addWidget(account);

    auto* commission = named(new QGroupBox("Commission", tab), "fraCommission");
    FormBuilder commissionForm(commission);
    // The three commission switches have no text of their own, so the row labels name them. A
    // switch decides whether its box counts on saving: headerFields stores zero for an unticked
    // one. Special and Bonus have no switch, and their boxes are read on each save.
    chkDistrb = commissionForm.check("chkDistrb");
    txtCommDistrb = commissionForm.box("txtCommDistrb");
    chkMarkt = commissionForm.check("chkMarkt");
    txtCommMarkt = commissionForm.box("txtCommMarkt");
    chkTrade = commissionForm.check("chkTrade");
    txtCommTrade = commissionForm.box("txtCommTrade");
    txtCommSpecial = commissionForm.box("txtCommSpecial");
    txtCommBonus = commissionForm.box("txtCommBonus");
    // The net commission is not among the fields that headerFields writes. loadOrder works it out
    // again as the sum of the five stored commissions.
    txtTotalCommission = commissionForm.box("txtTotalCommission");
    Command1 = commissionForm.button("Command1", "Refresh Comm");
    commissionForm.row({{"Distributer", commissionForm.together({chkDistrb, txtCommDistrb})}});
    commissionForm.row({{"Market", commissionForm.together({chkMarkt, txtCommMarkt})}});
    commissionForm.row({{"Trade", commissionForm.together({chkTrade, txtCommTrade})}});
    commissionForm.row({{"Special", txtCommSpecial}});
    commissionForm.row({{"Bonus", txtCommBonus}});
    commissionForm.row({{"Net Commission", txtTotalCommission}});
    commissionForm.row({{{}, Command1}});
    columns->addWidget(commission);
    return tab;
}

// Puts the totals under the tabs and the record buttons under the totals. It relies on running
// after buildHeader and buildTabs for that place, because each part is appended to the end of the
// screen's layout.
void OrderScreen::buildFooter()
{
    auto* footer = new QWidget(this);
    layout()->addWidget(footer);
    FormBuilder form(footer);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    txtTotalQty = form.amountBox("txtTotalQty");
    txtTotalAmt = form.amountBox("txtTotalAmt");
    txtInclTax = form.amountBox("txtInclTax");
    txtBillAmt = form.amountBox("txtBillAmt");
    form.row({{"Total Qty.:", txtTotalQty}, {"Total Amount:", txtTotalAmt}});
    form.row({{"Sales Tax:", txtInclTax}, {"Bill Amount:", txtBillAmt}});

    const widgets::RecordButtons record = widgets::recordButtons(this);
    cmdSave = named(record.save, "cmdSave");
    cmdDelete = named(record.remove, "cmdDelete");
    // A freshly built screen holds no stored order, so there is nothing yet for Delete to remove.
    cmdDelete->setEnabled(false);
    cmdClose = named(record.close, "cmdClose");
    auto* buttons = new QHBoxLayout;
    // The stretch comes before the buttons and takes up the spare width, which pushes them to the
    // far end of the row.
    buttons->addStretch();
    for (QPushButton* button : {cmdSave, cmdDelete, cmdClose})
        buttons->addWidget(button);
    // QLayout has no addLayout, hence the cast. It is not checked at run time, so the screen's
    // layout must stay a QVBoxLayout; changing its kind means changing this line too.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

}  // namespace pos

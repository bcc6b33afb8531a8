/*
 * Builds the boxes and buttons the stock report dialogs share, places them in a grid and prints
 * through one launcher. The constructor makes the widgets and their signals but no layout; a
 * derived constructor creates the grid and passes it to the row helpers, which hand back the next
 * free row. Print calls the derived printLaunch() at the click, so it reads the boxes as they then
 * stand. The lookups share one finder and open on the text of their box.
 */
#include "inventory/reports/stock_report_dialog.h"

#include "core/code_mask.h"
#include "inventory/reports/item_range_upper_bound.h"
#include "inventory/reports/print_values.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

StockReportDialog::StockReportDialog(const Design& design, QWidget* parent)
    : ReportDialog(design.widthTwips, design.heightTwips, parent),
      cmdPrint(new QPushButton(QStringLiteral("&Print"), this)),
      launcher_(design.wrapper)
{
    // Even boxes are lower ends and odd ones upper ends: with four boxes, 0 and 2 start at "0", 1
    // and 3 at highestLocation. The click handler captures i by value because the loop is over by
    // then.
    for (int i = 0; i < design.locationBoxes; ++i) {
        txtLocID.push_back(new QLineEdit(i % 2 ? design.highestLocation : QStringLiteral("0"), this));
        cmdFindLoc.push_back(widgets::lookupButton(this));
        connect(cmdFindLoc[i], &QPushButton::clicked, this,
                [this, i] { findLocation(i); });
    }
    // Without an item pair the arrays stay null, so addItemRows(), followLowerItem() and
    // rangeParameters() are for dialogs with one.
    for (int i = 0; i < 2; ++i) {
        if (design.itemPair) {
            txtItemID[i] = widgets::CodeEdit::itemCode(this);
            cmdFindItem[i] = widgets::lookupButton(this);
            connect(cmdFindItem[i], &QPushButton::clicked, this, [this, i] { find(txtItemID[i], itemTable()); });
        }
    }
    // printLaunch() runs inside trapPrint(), so a box that does not convert raises its error there
    // and launch() is not reached.
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { trapPrint([this] { launcher_.launch(printConnection(), printLaunch()); }); });
}

void StockReportDialog::setUp()
{
    if (txtItemID[1])
        txtItemID[1]->setText(QStringLiteral("99-99-99-9999"));
}

void StockReportDialog::followLowerItem()
{
    // serialMode() is asked at every change, so a switch of mode shows at the next edit of the
    // lower box.
    connect(txtItemID[0], &QLineEdit::textChanged, this, [this] {
        const QString lower = txtItemID[0]->text();
        const QString upper = serialMode() ? lower : itemRangeUpperBound(lower);
        // A masked box takes only a text of its mask's shape.
        if (!txtItemID[1]->inputMask().isEmpty() && upper.size() != core::itemCodeMask().pattern().size())
            return;
        txtItemID[1]->setText(upper);
    });
}

void StockReportDialog::followLowerLocation()
{
    // The link is one way: the upper box can be edited alone, until the next change of the lower
    // one overwrites it.
    connect(txtLocID[0], &QLineEdit::textChanged, txtLocID[1], &QLineEdit::setText);
}

int StockReportDialog::addItemRows(QGridLayout* layout, int row)
{
    return addPairRows(layout, row, {"From Item ID:", "To Item ID:"}, {txtItemID[0], txtItemID[1]}, cmdFindItem);
}

int StockReportDialog::addLocationRows(QGridLayout* layout, int row)
{
    // Boxes 0 and 1 must exist, so locationBoxes has to be at least 2 here.
    return addPairRows(layout, row, {"From Loc ID:", "To Loc ID:"}, {txtLocID[0], txtLocID[1]},
                       {cmdFindLoc[0], cmdFindLoc[1]});
}

int StockReportDialog::addFieldRows(QGridLayout* layout, int row,
                                    std::initializer_list<std::pair<const char*, QWidget*>> fields)
{
    for (const auto& [caption, field] : fields) {
        layout->addWidget(new QLabel(caption, this), row, 0);
        layout->addWidget(field, row++, 1);
    }
    return row;
}

int StockReportDialog::addPairRows(QGridLayout* layout, int row, const std::array<const char*, 2>& captions,
                                   const std::array<QLineEdit*, 2>& boxes, const std::array<QPushButton*, 2>& buttons)
{
    for (int i = 0; i < 2; ++i, ++row) {
        layout->addWidget(new QLabel(captions[i], this), row, 0);
        layout->addWidget(boxes[i], row, 1);
        layout->addWidget(buttons[i], row, 2);
    }
    return row;
}

common::VReport::Entries StockReportDialog::rangeParameters(const widgets::DatePicker* from,
                                                            const widgets::DatePicker* to,
                                                            const QLineEdit* description) const
{
    // Items go as text but locations as numbers, so whole32() has to accept both location boxes
    // before a launch can be built.
    return {
        {"FROMDATE", from->date()},
        {"TODATE", to->date()},
        {"FROMITEM", txtItemID[0]->text()},
        {"TOITEM", txtItemID[1]->text()},
        {"FROMLOC", whole32(txtLocID[0]->text())},
        {"TOLOC", whole32(txtLocID[1]->text())},
        {"DESCP", description->text()},
    };
}

void StockReportDialog::findLocation(int index)
{
    find(txtLocID[index], QStringLiteral("ICLOC"));
}

void StockReportDialog::find(QLineEdit* box, const QString& table)
{
    finder::Lookup lookup;
    lookup.caption = table;
    lookup.dataMember = table;
    find(box, std::move(lookup));
}

void StockReportDialog::find(QLineEdit* box, finder::Lookup lookup)
{
    // The lookup is this method's own copy, so the box's text and the owner window are set without
    // touching the caller's.
    lookup.initKeyValue = box->text();
    lookup.owner = window();
    if (!finder::lookUpInto(box, finder_, connection(), lookup))
        box->setFocus();
}

}  // namespace inventory

/*
 * Shows and edits the figures of one price list in a grid. A code that names a list, typed or
 * looked up, makes loadPrices() read the rows and showRows() put them into cells_; shownRows()
 * reads the same cells back for the history update and for saving. The member loaded_ names the
 * list the rows came from, and save() hands it over beside the code in the box, so that rows of
 * one list are not written under another. Pending grid edits are committed before the cells are
 * read.
 */
#include "shell/forms/pricing/item_pricing_window.h"

#include "core/error.h"
#include "finder/lookup.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/forms/pricing/price_list_rows.h"
#include "shell/transfer/window_parts.h"
#include "widgets/cell_value.h"
#include "widgets/data_grid.h"
#include "widgets/grid_column.h"
#include "widgets/grid_layout_store.h"
#include "widgets/lookup_button.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::forms {

namespace {

// Shared by the constructor, which restores the column widths, and closeEvent(), which stores
// them; both must use the same key.
const QString kPricingGridKey = QStringLiteral("ICPricingCols");

}  // namespace

ItemPricingWindow::ItemPricingWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("frmPricing"));
    setWindowTitle(QStringLiteral("Items Pricing"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtPriceList_ = new QLineEdit(this);
    txtPriceList_->setObjectName(QStringLiteral("txtPriceList"));
    txtPriceList_->setMaxLength(10);
    QPushButton* cmdFindPL = widgets::lookupButton(this);
    cmdFindPL->setObjectName(QStringLiteral("cmdFindPL"));
    txtPriceListName_ = new QLineEdit(this);
    txtPriceListName_->setObjectName(QStringLiteral("txtPriceListName"));
    txtPriceListName_->setReadOnly(true);
    txtPriceListName_->setFocusPolicy(Qt::NoFocus);
    QPushButton* cmdUpdate = transfer::namedButton("cmdUpdate", QStringLiteral("Update History"));
    cmdSave_ = transfer::namedButton("cmdSave", QStringLiteral("Save"));
    QPushButton* cmdClose = transfer::namedButton("cmdClose", QStringLiteral("Close"));

    grdDetail_ = new widgets::DataGrid(this);
    grdDetail_->setObjectName(QStringLiteral("grdDetail"));
    using widgets::GridColumn;
    // The column order is a contract with showRows() and shownRows(), which address cells by
    // number, 0 for the item code up to 5 for the discount. The first three columns are locked and
    // skipped by the focus, which leaves the three figures to edit.
    grdDetail_->setColumns({GridColumn::text(QStringLiteral("Item Code"), 1289).lock().skipFocus(),
                            GridColumn::text(QStringLiteral("Description"), 1470).lock().skipFocus(),
                            GridColumn::text(QStringLiteral("Unit"), 1379).lock().skipFocus(),
                            GridColumn::numeric(QStringLiteral("Price"), 900),
                            GridColumn::numeric(QStringLiteral("Promo Rate"), 900),
                            GridColumn::numeric(QStringLiteral("Discount"), 900)});
    grdDetail_->setAllowAddNew(false);
    grdDetail_->setAllowDelete(false);
    grdDetail_->setWrapCellPointer(true);
    grdDetail_->loadColumnWidths(widgets::GridLayoutStore::kestrixKey(kPricingGridKey));
    cells_.setDims(0, 6);
    cells_.attach(grdDetail_);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Price List:"), this));
    top->addWidget(txtPriceList_);
    top->addWidget(cmdFindPL);
    top->addWidget(txtPriceListName_, 1);
    top->addWidget(cmdUpdate);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdSave_);
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdDetail_, 1);
    layout->addLayout(bottom);

    // This fires on every change of the text, so a list loads as soon as the code typed so far
    // names one, without a key to confirm it.
    connect(txtPriceList_, &QLineEdit::textChanged, this, &ItemPricingWindow::priceListChanged);
    connect(cmdFindPL, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtPriceList_, finder_, &session_.openedConnection(),
                           {QStringLiteral("Price List"), QStringLiteral("ICPRC"), {}, {}, 0, txtPriceList_->text(), 0, this});
        // QLineEdit sends textChanged just when the text differs, so choosing the code already in
        // the box would not reload the grid without this call.
        loadPrices();
    });
    connect(cmdUpdate, &QPushButton::clicked, this, &ItemPricingWindow::updateHistory);
    connect(cmdSave_, &QPushButton::clicked, this, &ItemPricingWindow::save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void ItemPricingWindow::closeEvent(QCloseEvent* event)
{
    // The window is deleted on close, so the widths are stored while the grid still exists.
    grdDetail_->saveColumnWidths(widgets::GridLayoutStore::kestrixKey(kPricingGridKey));
    event->accept();
}

void ItemPricingWindow::priceListChanged()
{
    // Clearing the box leaves the name and the grid showing the last list.
    if (txtPriceList_->text().isEmpty())
        return;
    // An unknown code and a failed read both leave this without a value. Either way the name box
    // is cleared and the grid keeps its rows, as happens in passing while a longer code is being
    // typed.
    std::optional<QString> name;
    try {
        name = PriceListRows::priceListName(session_.openedConnection(), txtPriceList_->text());
    } catch (const core::Error&) {
    }
    txtPriceListName_->setText(name.value_or(QString()));
    if (name)
        loadPrices();
}

void ItemPricingWindow::loadPrices()
{
    try {
        // The rows come from the item master, so an empty result means there are no items, not
        // that the list is unknown. An unknown code reaching this point lists every item without
        // prices; save() checks for the list itself.
        const auto rows = PriceListRows::load(session_.openedConnection(), txtPriceList_->text());
        if (rows.empty())
            return;
        // Set only once the read has succeeded, so after a failure it still names the list whose
        // rows are in the grid.
        loaded_ = txtPriceList_->text();
        showRows(rows);
    } catch (const core::Error&) {
        // A list that cannot be read leaves the grid as it was.
    }
}

void ItemPricingWindow::showRows(const std::vector<PriceListRow>& rows)
{
    cells_.setDims(static_cast<qint32>(rows.size()), 6);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto row = static_cast<qint32>(index);
        const PriceListRow& item = rows[index];
        cells_.setValue(row, 0, item.itemId);
        cells_.setValue(row, 1, item.description);
        cells_.setValue(row, 2, item.unit);
        cells_.setValue(row, 3, item.price);
        cells_.setValue(row, 4, item.promo);
        cells_.setValue(row, 5, item.discount);
    }
    cells_.attach(grdDetail_);
}

// The reverse of showRows(): the same six columns in the same order, read as text in grid order.
// Figures are not checked here; PriceListRows::save() does that.
std::vector<PriceListRow> ItemPricingWindow::shownRows() const
{
    std::vector<PriceListRow> rows;
    rows.reserve(static_cast<std::size_t>(cells_.rowCount()));
    for (qint32 row = 0; row < cells_.rowCount(); ++row) {
        rows.push_back({widgets::cellText(cells_.value(row, 0)), widgets::cellText(cells_.value(row, 1)),
                        widgets::cellText(cells_.value(row, 2)), widgets::cellText(cells_.value(row, 3)),
                        widgets::cellText(cells_.value(row, 4)), widgets::cellText(cells_.value(row, 5))});
    }
    return rows;
}

void ItemPricingWindow::updateHistory()
{
    grdDetail_->commitRow();
    // The rows are a copy, filled in place one after another, so an error part way keeps those
    // already filled. The new figures reach the database when the user saves, and loaded_ stays
    // the same because the list has not changed.
    std::vector<PriceListRow> rows = shownRows();
    try {
        PriceListRows::fillFromSales(session_.openedConnection(), rows);
    } catch (const core::Error&) {
        // What could be read is shown; nothing is written.
    }
    showRows(rows);
}

void ItemPricingWindow::save()
{
    grdDetail_->commitRow();
    // The button stays off while the rows are written and comes back on after the catch, whether
    // the save worked or was refused.
    cmdSave_->setEnabled(false);
    try {
        // A refusal arrives as an error with its reason as the description. The grid is not
        // reloaded, so the entries are still there to correct and save again.
        PriceListRows::save(session_.openedConnection(), txtPriceList_->text(), loaded_, shownRows());
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Save Error"), platform::MessageIcon::Critical);
    }
    cmdSave_->setEnabled(true);
    txtPriceList_->setFocus();
}

}  // namespace shell::forms

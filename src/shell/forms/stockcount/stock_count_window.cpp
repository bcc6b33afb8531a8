/*
 * Lets the user compare a counted sheet with the book stock and save the differences. Process runs
 * StockCount::variances on the panel's sheet and keeps both the lines and the scope they were
 * computed for; the grid is filled from those lines. Save works on the kept lines rather than on
 * the sheet, and goes ahead only while the fields still give the same scope. Errors of type
 * core::Error are shown as messages, and the window stays open.
 */
#include "shell/forms/stockcount/stock_count_window.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/program_title.h"
#include "widgets/cell_value.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_column.h"
#include "widgets/grid_source.h"
#include "widgets/import_window_parts.h"
#include "widgets/sheet_source_panel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace shell::forms {

namespace {

// The variance list as grdAdj shows it.
class VarianceSource : public widgets::GridSource {
public:
    // Holds its own list, so the grid's values do not depend on the window's vector. The column
    // numbers in value must follow the order of the headings set in showVariances.
    explicit VarianceSource(std::vector<VarianceLine> lines) : lines_(std::move(lines)) {}

    int rowCount() const override { return static_cast<int>(lines_.size()); }
    int columnCount() const override { return 8; }
    QVariant value(int row, int col) const override
    {
        const VarianceLine& line = lines_[static_cast<std::size_t>(row)];
        switch (col) {
        case 0:
            return line.itemId;
        case 1:
            return line.unit;
        case 2:
            // The "Conv." column is fixed at 1, as in the saved document, because the quantities
            // are in the stock unit.
            return widgets::decimalCell(core::Decimal(1));
        case 3:
            return widgets::decimalCell(line.stock);
        case 4:
            return widgets::decimalCell(line.counted);
        case 5:
            return widgets::decimalCell(line.qty);
        case 6:
            return widgets::decimalCell(line.rate);
        // Column 7, the last of the eight.
        default:
            return widgets::decimalCell(line.amount);
        }
    }

private:
    std::vector<VarianceLine> lines_;
};

void stockMessage(const QString& text, platform::MessageIcon icon)
{
    platform::Prompts::message(text, QStringLiteral("Save"), icon);
}

}  // namespace

StockCountWindow::StockCountWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("frmStockAdj"));
    setWindowTitle(QStringLiteral("Stock Taking Adjustment"));
    // The window deletes itself on close, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    // With gridInPanel off, the panel's grid is placed by this window: it becomes the first tab
    // below.
    source_ = new widgets::SheetSourcePanel(
        {.windowName = QStringLiteral("frmStockAdj"), .gridName = QStringLiteral("grdExcel"), .gridInPanel = false}, this);
    source_->setRequiredColumns([] {
        return std::vector<widgets::RequiredColumn>{{QStringLiteral("itemid"), QStringLiteral("ITEMID")},
                                                    {QStringLiteral("qty"), QStringLiteral("QTY")}};
    });
    const widgets::LocationAndDate location = widgets::locationAndDate(this);
    txtLocID_ = location.txtLocID;
    dtpDocDate_ = location.dtpDocDate;
    txtItem1_ = new QLineEdit(this);
    txtItem1_->setObjectName(QStringLiteral("txtItem1"));
    // The same upper end that StockCountScope starts with. It is a text limit, so an item code
    // sorting after it is outside the range until the user changes the field.
    txtItem2_ = new QLineEdit(QStringLiteral("ZZ-ZZ-ZZ-ZZZZ"), this);
    txtItem2_->setObjectName(QStringLiteral("txtItem2"));
    grdAdj_ = new widgets::DataGrid(this);
    grdAdj_->setObjectName(QStringLiteral("grdAdj"));
    // The row styler in showVariances asks for these two styles by name, so the names must stay
    // the same in both places.
    grdAdj_->addRowStyle(QStringLiteral("Normal"), {});
    grdAdj_->addRowStyle(QStringLiteral("Error"), {QColor(255, 220, 220), QColor(Qt::darkRed)});
    cmdProcess_ = widgets::importButton("cmdProcess", QStringLiteral("Process"));
    cmdSave_ = widgets::importButton("cmdSave", QStringLiteral("Save"));
    // There is nothing to save before the first Process, which enables the button when its lines
    // are savable.
    cmdSave_->setEnabled(false);
    const widgets::ImportFoot foot = widgets::importFoot({cmdProcess_, cmdSave_});
    pBar_ = foot.pBar;
    source_->setActionButton(cmdProcess_);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->addTab(source_->grid(), QStringLiteral("Physicaly Counted"));
    SSTab1_->addTab(grdAdj_, QStringLiteral("Variances"));
    auto* parameters = new QWidget(this);
    auto* range = new QFormLayout(parameters);
    range->addRow(QStringLiteral("From Item:"), txtItem1_);
    range->addRow(QStringLiteral("To Item:"), txtItem2_);
    SSTab1_->addTab(parameters, QStringLiteral("Parameters"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source_);
    layout->addLayout(location.layout);
    layout->addWidget(SSTab1_, 1);
    layout->addLayout(foot.layout);

    // The connection is asked for at the click, not when the window is built. The lookup is given
    // the current text of the location field and writes into that same field.
    connect(location.cmdFindLoc, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtLocID_, finder_, &session_.openedConnection(),
                           {QStringLiteral("Locations"), QStringLiteral("ICLoc"), {}, {}, 0, txtLocID_->text(), 0, this});
    });
    connect(cmdProcess_, &QPushButton::clicked, this, &StockCountWindow::process);
    connect(cmdSave_, &QPushButton::clicked, this, &StockCountWindow::save);
    connect(foot.cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// Read afresh from the fields at each call. That is how save notices an edit made after Process:
// it compares a new scope with the kept one.
StockCountScope StockCountWindow::scope() const
{
    return {static_cast<std::int32_t>(core::leadingNumber(txtLocID_->text())), dtpDocDate_->date(), txtItem1_->text(),
            txtItem2_->text()};
}

void StockCountWindow::process()
{
    // Null when no sheet is available, which variances accepts: each item with stock then shows as
    // uncounted. A sheet that was read but has no rows is a different case, handled after the try.
    const auto sheet = source_->sheet();
    std::vector<VarianceLine> lines;
    try {
        // Caught before the text is turned into a number, with the same message variances gives
        // for an unknown location.
        if (txtLocID_->text().trimmed().isEmpty())
            throw core::Error(QStringLiteral("Location does not exist."));
        // The maximum is at least 1, because a QProgressBar with the range 0 to 0 shows a busy
        // indicator. A sheet of 250 rows gives 0 to 250, an empty one 0 to 1.
        pBar_->setRange(0, sheet ? std::max(static_cast<int>(sheet->rows.size()), 1) : 1);
        pBar_->setValue(0);
        // The result goes into a local list, so a failure leaves the shown lines and their scope
        // untouched.
        lines = StockCount::variances(session_.openedConnection(), scope(), sheet.get());
        pBar_->setValue(pBar_->maximum());
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), programTitle());
        return;
    }
    // A sheet read without rows leaves the variances shown as they were.
    if (sheet && sheet->rows.empty()) {
        stockMessage(QStringLiteral("Nothing to Save."), platform::MessageIcon::Exclamation);
        return;
    }
    lines_ = std::move(lines);
    // Must be set together with lines_: save relies on this scope being the one the lines were
    // computed for.
    processed_ = scope();
    showVariances();
    if (StockCount::savable(lines_))
        cmdSave_->setEnabled(true);
}

void StockCountWindow::showVariances()
{
    using widgets::GridColumn;
    grdAdj_->setColumns({GridColumn::text(QStringLiteral("Item ID"), 1400).lock(),
                         GridColumn::text(QStringLiteral("Unit"), 800).lock(),
                         GridColumn::numeric(QStringLiteral("Conv."), 700).lock(),
                         GridColumn::numeric(QStringLiteral("Stock Qty."), 1100).lock(),
                         GridColumn::numeric(QStringLiteral("Qty. Counted"), 1100).lock(),
                         GridColumn::numeric(QStringLiteral("Qty. Variance"), 1100).lock(),
                         GridColumn::numeric(QStringLiteral("Rate"), 1000).lock(),
                         GridColumn::numeric(QStringLiteral("Variance Amount"), 1300).lock()});
    // The source gets a copy of the lines, while the styler below reads lines_ itself by row
    // number. The two must have the same rows, so any change to lines_ has to be followed by this
    // method.
    grdAdj_->setSource(std::make_unique<VarianceSource>(lines_));
    grdAdj_->setRowStyler([this](int row) {
        // An empty unit marks an item the master lacks, the same test by which StockCount::savable
        // refuses the whole list.
        return grdAdj_->rowStyle(lines_[static_cast<std::size_t>(row)].unit.isEmpty() ? QStringLiteral("Error")
                                                                                       : QStringLiteral("Normal"));
    });
    SSTab1_->setCurrentWidget(grdAdj_);
}

void StockCountWindow::save()
{
    try {
        // Items are looked up again because the master may have changed since Process. This runs
        // before the other checks, so a missing item is reported first.
        StockCount::refuseUnknownItems(session_.openedConnection(), lines_);
    } catch (const core::Error& error) {
        // The label is the panel's own, found by object name. Renaming it there would make
        // findChild return null here.
        source_->findChild<QLabel*>(QStringLiteral("lblStatus"))->setText(QStringLiteral("Error: \n") + error.description());
        stockMessage(QStringLiteral("Error Found while checking items."), platform::MessageIcon::Critical);
        return;
    }
    if (txtLocID_->text().trimmed().isEmpty()) {
        stockMessage(QStringLiteral("Location code can not be blank."), platform::MessageIcon::Critical);
        return;
    }
    if (lines_.empty()) {
        stockMessage(QStringLiteral("Nothing to Save."), platform::MessageIcon::Exclamation);
        return;
    }
    // The variances hold for the location, day and items they were counted
    // against; booked elsewhere they would put another stock wrong.
    if (scope() != processed_) {
        stockMessage(QStringLiteral("The location, date or item range has changed since Process: process the count again."),
                     platform::MessageIcon::Exclamation);
        return;
    }
    // Switched off before writing, so a second click cannot book the same variances twice. It
    // stays off after a failed write too; a new Process with savable lines enables it again.
    cmdSave_->setEnabled(false);
    try {
        const auto number = database::writeOpeningDocument(session_.openedConnection(),
                                                           StockCount::document(scope(), session_.user(), lines_));
        pBar_->setValue(pBar_->maximum());
        stockMessage(QStringLiteral("Successfully saved opening/adjustment document number %1").arg(number),
                     platform::MessageIcon::Information);
    } catch (const core::Error& error) {
        stockMessage(error.description(), platform::MessageIcon::Critical);
    }
}

}  // namespace shell::forms

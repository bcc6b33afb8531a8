/*
 * Passes cell edits, lookup choices and row events between the grid and the line model. An
 * accepted cell sends the whole current row through the model's column rule, and the resulting
 * line is written back to the grid. Storing the row is a separate step, guarded by the row checks.
 * Stored rows live in array_, which lines() reads, while currentLine() reads the cells on screen.
 * setUp has to run first, since it defines the columns and connects the events.
 */
#include "gl/vouchers/voucher_grid.h"

#include "core/code_mask.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "platform/prompts/prompts.h"
#include "widgets/cell_value.h"
#include "widgets/column_widths.h"
#include "widgets/code_edit.h"
#include "widgets/data_grid.h"

#include <QKeyEvent>

namespace gl {

namespace {

bool takesNumbersOnly(int col)
{
    return col == kSubId || col == kDebit || col == kCredit;
}

// Judges characters, not the form of the number; making a number of the cell is left to the model.
bool isNumberKey(const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit() && c != u'-' && c != u'.' && c != u'\b')
            return false;
    return true;
}

}  // namespace

VoucherGrid::VoucherGrid(widgets::DataGrid* grid, VoucherLineModel& model, QWidget* screen)
    : QObject(screen), grid_(grid), model_(model), screen_(screen)
{
}

QString VoucherGrid::title() const
{
    return screen_->window()->windowTitle();
}

void VoucherGrid::setUp(const QString& widthsKey)
{
    using widgets::GridColumn;
    const QColor tip = screen_->palette().toolTipBase().color();
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The order must match VoucherColumn, because handlers compare the grid's column numbers with
    // kAccountId to kBalance. The locked columns are filled from the model's lookups.
    grid_->setColumns({
        GridColumn::text("Account ID", 1289).mask(widgets::CodeEdit::inputMaskFor(core::accountCodeMask())).withButton(),
        GridColumn::text("Sub ID", 720).align(right).withButton(),
        GridColumn::text("Account Title", 1470).lock().skipFocus().shade(tip),
        GridColumn::text("Sub Title", 1379).lock().skipFocus().shade(tip),
        GridColumn::text("Narration", 1860),
        GridColumn::text("Cheque No.", 1860),
        GridColumn::text("Debit", 870).align(right),
        GridColumn::text("Credit", 870).align(right),
        GridColumn::text("Balance", 870).align(right).lock().skipFocus().hide(),
    });
    grid_->setAllowAddNew(true);
    grid_->setAllowUpdate(true);
    grid_->setAllowDelete(true);
    grid_->setWrapCellPointer(true);
    // Checks the row as the grid shows it, since array_ does not yet hold what was typed.
    // Returning false refuses the row.
    grid_->setBeforeUpdate([this] {
        const QString refusal = VoucherLineModel::refusal(currentLine());
        if (refusal.isEmpty())
            return true;
        platform::Prompts::message(refusal, title(), platform::MessageIcon::Critical);
        return false;
    });
    // Returning true marks a key as dealt with: F5 after its lookup, or an unwanted character in a
    // number column.
    grid_->addKeyFilter([this](QKeyEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
            lookUp(grid_->currentColumn());
            return true;
        }
        // Tab and Enter carry no printable text, so they pass even in number columns, while a
        // letter typed in Debit is held back.
        return takesNumbersOnly(grid_->currentColumn()) && !event->text().isEmpty() && event->text()[0].isPrint() &&
               !isNumberKey(event->text());
    });
    connect(grid_, &widgets::DataGrid::afterColUpdate, this, &VoucherGrid::onCellAccepted);
    connect(grid_, &widgets::DataGrid::afterUpdate, this, &VoucherGrid::linesChanged);
    connect(grid_, &widgets::DataGrid::afterDelete, this, &VoucherGrid::linesChanged);
    connect(grid_, &widgets::DataGrid::buttonClicked, this, &VoucherGrid::lookUp);
    connect(grid_, &widgets::DataGrid::rowColChanged, this, &VoucherGrid::currentLineChanged);
    grid_->loadColumnWidths(widthsKey);
    widgets::saveWidthsWhenFocusLeaves(screen_, grid_, widthsKey);
    // Comes last, once the columns exist. Its linesChanged lets listeners connected before setUp
    // start from empty totals.
    clear();
}

void VoucherGrid::clear()
{
    array_.setDims(0, kVoucherColumns);
    array_.attach(grid_);
    emit linesChanged();
}

void VoucherGrid::setLines(const std::vector<VoucherLine>& lines)
{
    array_.setDims(static_cast<qint32>(lines.size()), kVoucherColumns);
    for (qint32 row = 0; row < array_.rowCount(); ++row) {
        for (qint16 col = 0; col < kVoucherColumns; ++col)
            array_.setValue(row, col, lines[row].cell(col));
        // Replaces the text the loop has just put in the balance column with a cell made from the
        // decimal itself.
        array_.setValue(row, kBalance, widgets::decimalCell(lines[row].balance));
    }
    array_.attach(grid_);
    emit linesChanged();
}

// Edits in a row that is not stored yet are missing here; call storeEditedRow first when they must
// count.
std::vector<VoucherLine> VoucherGrid::lines() const
{
    std::vector<VoucherLine> lines(array_.rowCount());
    for (qint32 row = 0; row < array_.rowCount(); ++row)
        for (qint16 col = 0; col < kVoucherColumns; ++col)
            lines[row].setCell(col, widgets::cellText(array_.value(row, col)));
    return lines;
}

VoucherLine VoucherGrid::currentLine() const
{
    VoucherLine line;
    for (int col = 0; col < kVoucherColumns; ++col)
        line.setCell(col, grid_->text(col));
    return line;
}

// A row without edits counts as stored, so false can only come from a failed commit.
bool VoucherGrid::storeEditedRow()
{
    return !grid_->isRowDirty() || grid_->commitRow();
}

// The balance stays out of the comparing loop and is written each time as a decimal cell, not as
// text.
void VoucherGrid::writeCurrent(const VoucherLine& line)
{
    for (int col = 0; col < kBalance; ++col)
        if (grid_->text(col) != line.cell(col))
            grid_->setValue(col, line.cell(col));
    grid_->setValue(kBalance, widgets::decimalCell(line.balance));
}

void VoucherGrid::onCellAccepted(int col)
{
    // Turns away a nested call, should writing the row back report another accepted column.
    if (accepting_)
        return;
    accepting_ = true;
    VoucherLine line = currentLine();
    const QString message = model_.acceptCell(line, col);
    writeCurrent(line);
    // Released before the message and the signals, so the guard covers only the model call and the
    // write back.
    accepting_ = false;
    if (!message.isEmpty())
        platform::Prompts::message(message, "Find Account", platform::MessageIcon::Information);
    emit currentLineChanged();
    if (col == kNarration)
        emit narrationAccepted(line.narration);
    // Done last so that the row checks see the completed line, for example with the credit already
    // set to 0 beside a typed debit.
    if (model_.store() == LineStore::AfterEveryCell)
        storeEditedRow();
}

void VoucherGrid::lookUp(int col)
{
    if (col != kAccountId && col != kSubId) {
        grid_->setFocus();
        return;
    }
    const db::Connection* connection = model_.connection();
    const VoucherLine line = currentLine();
    // Sub-ledger entries are limited to the line's own account, so the account cell has to be
    // filled before this lookup can offer its entries.
    const finder::Lookup lookup =
        col == kAccountId
            ? finder::Lookup{"Chart of Account", "GLAMF", {}, {}, 0, line.accountId, 0, screen_->window()}
            : finder::Lookup{"Sub Ledgers", "GLAMFSL", "AccountID = ?", {line.accountId}, 1,
                             QString::number(core::leadingNumber(line.subId)), 1, screen_->window()};
    const QString chosen = finder::lookUp(finder_, *connection, lookup);
    grid_->setFocus();
    // Returns to the column that was looked up before the choice is written, because setValue
    // names a column but no row.
    grid_->setCurrentCell(grid_->currentRow(), col);
    if (chosen.isEmpty())
        return;
    grid_->setValue(col, chosen);
    // A chosen code obeys the same column rule as a typed one: picking an account, for instance,
    // also resets the sub ID to 0.
    onCellAccepted(col);
}

}  // namespace gl

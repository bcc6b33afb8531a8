/*
 * Lets the user narrow the unposted vouchers by date, book and user, tick rows in a grid, and post
 * or print them. A date change rebuilds the two lists, a selection in both enables Refresh, and
 * Refresh fills rows_, the array behind the grid from which post reads the ticks. A completed post
 * rebuilds the lists, which also empties the grid. Printing ignores the ticks and takes printed_,
 * which follows the current row.
 */
#include "gl/posting/posting_screen.h"

#include "common/company.h"
#include "common/report_wrapper/vreport_preview.h"
#include "core/date_formats.h"
#include "gl/posting/voucher_print.h"
#include "widgets/cell_value.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/screen_messages.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLPOST.ctlGLPOST", PostingScreen);

namespace {

QListWidget* choiceList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // In this mode a click toggles one item and leaves the others alone, so several can be picked
    // without a modifier key.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    return list;
}

}  // namespace

PostingScreen::PostingScreen(QWidget* parent) : ModuleControl(parent)
{
    lstBooks = choiceList(this, "lstBooks");
    lstUsers = choiceList(this, "lstUsers");
    dtpFromDate = new widgets::DatePicker(QDate::currentDate(), this);
    dtpToDate = new widgets::DatePicker(QDate::currentDate(), this);
    grdPost = new widgets::DataGrid(this);
    grdPost->setObjectName("grdPost");
    using widgets::GridColumn;
    // The columns must stand in the order of the Column enum, which indexes the grid and rows_
    // alike. Post is the one column neither locked nor hidden; the two hidden ones carry the ids
    // that rowVoucher reads back.
    grdPost->setColumns({GridColumn::text("Book Name", 4895).lock(), GridColumn::text("Cnf. ID", 1217).lock(),
                         GridColumn::text("Doc No.", 1667).lock(), GridColumn::text("Date", 2381).lock(),
                         GridColumn::text("User", 2566).lock(), GridColumn::checkBox("Post", 767),
                         GridColumn::text("DetID").hide(), GridColumn::text("BookID").hide()});
    grdPost->setAllowAddNew(false);
    grdPost->setAllowDelete(false);
    grdPost->verticalHeader()->hide();
    rows_.setDims(0, ColumnCount);
    rows_.attach(grdPost);
    cmdRefresh = new QPushButton("Refresh", this);
    cmdRefresh->setEnabled(false);
    cmdSelect = new QPushButton("Select All", this);
    cmdPost = new QPushButton("&Post", this);
    cmdPrint = new QPushButton("Print Selected Voucher", this);
    cmdClose = new QPushButton("&Close", this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Transaction Types:", this), 0, 0);
    layout->addWidget(new QLabel("For User(s):", this), 0, 1);
    layout->addWidget(new QLabel("From Date:", this), 0, 2);
    layout->addWidget(lstBooks, 1, 0, 3, 1);
    layout->addWidget(lstUsers, 1, 1, 3, 1);
    layout->addWidget(dtpFromDate, 1, 2);
    layout->addWidget(new QLabel("To Date:", this), 2, 2);
    layout->addWidget(dtpToDate, 3, 2);
    layout->addWidget(grdPost, 4, 0, 1, 5);
    layout->addWidget(cmdRefresh, 5, 0);
    layout->addWidget(cmdSelect, 5, 1);
    layout->addWidget(cmdPost, 5, 2);
    layout->addWidget(cmdPrint, 5, 3);
    layout->addWidget(cmdClose, 5, 4);
    setDesignSize(14500, 7500);

    connect(dtpFromDate, &QDateEdit::dateChanged, this, &PostingScreen::rebuildLists);
    connect(dtpToDate, &QDateEdit::dateChanged, this, &PostingScreen::rebuildLists);
    connect(lstBooks, &QListWidget::itemSelectionChanged, this, &PostingScreen::updateRefresh);
    connect(lstUsers, &QListWidget::itemSelectionChanged, this, &PostingScreen::updateRefresh);
    connect(grdPost, &QAbstractItemView::doubleClicked, this, &PostingScreen::toggleTick);
    connect(grdPost, &widgets::DataGrid::rowColChanged, this, &PostingScreen::recordCurrentVoucher);
    connect(cmdRefresh, &QPushButton::clicked, this, &PostingScreen::refresh);
    connect(cmdSelect, &QPushButton::clicked, this, &PostingScreen::selectAll);
    connect(cmdPost, &QPushButton::clicked, this, &PostingScreen::post);
    connect(cmdPrint, &QPushButton::clicked, this, &PostingScreen::print);
    connect(cmdClose, &QPushButton::clicked, this, &PostingScreen::closeHost);
}

// rows_ is a member and is destroyed before the base class deletes the child widgets, the grid
// among them. Cutting the link here, while both exist, keeps the grid from being tied to an array
// that is gone.
PostingScreen::~PostingScreen()
{
    rows_.attach(nullptr);
}

void PostingScreen::setUp()
{
    if (!connection())
        return;
    std::optional<std::pair<QDate, QDate>> dates;
    widgets::guarded(this, [&] { dates = VoucherPostingStore(*connection()).unpostedDates(); });
    // Setting a picker emits dateChanged, which would rebuild the lists up to twice, the first
    // time with only one of the new dates. The flag holds those calls back, and a single rebuild
    // follows once both dates are in place.
    rebuilding_ = true;
    if (dates) {
        dtpFromDate->setDate(dates->first);
        dtpToDate->setDate(dates->second);
    }
    rebuilding_ = false;
    rebuildLists();
    // Kept for print, which takes the company name and signatures from it. The connection is
    // handed over before storeOptions is called.
    company_ = std::make_unique<common::Company>();
    company_->setConnection(connection());
    widgets::guarded(this, [&] { company_->storeOptions(); });
}

// Reads the books and users of the date range again and drops the listed vouchers, which belonged
// to the earlier choice. The user has to select and press Refresh anew.
void PostingScreen::rebuildLists()
{
    if (rebuilding_ || !connection())
        return;
    // Keeps a date change that arrives in the middle of this work from starting a nested rebuild
    // over the same lists.
    rebuilding_ = true;
    cmdRefresh->setEnabled(false);
    showVouchers({});
    lstBooks->clear();
    lstUsers->clear();
    books_.clear();
    QStringList users;
    const bool read = widgets::guarded(this, [&] {
        VoucherPostingStore store(*connection());
        books_ = store.books(dtpFromDate->date(), dtpToDate->date());
        users = store.users(dtpFromDate->date(), dtpToDate->date());
    });
    // The message appears only after a read that worked; a failed read also leaves books_ empty
    // but says nothing about the vouchers.
    if (read && books_.empty())
        widgets::warn(this, "There is no voucher to post.");
    // Items are added in the order of books_, one for each entry, and refresh relies on that to
    // use a list row as an index.
    for (const PostingBook& book : books_)
        lstBooks->addItem(book.text);
    lstUsers->addItems(users);
    rebuilding_ = false;
}

// One book and one user are the least that can give a result, since the store returns no vouchers
// when either list is empty.
void PostingScreen::updateRefresh()
{
    cmdRefresh->setEnabled(!lstBooks->selectedItems().isEmpty() && !lstUsers->selectedItems().isEmpty());
}

void PostingScreen::refresh()
{
    if (!connection())
        return;
    QStringList bookIds;
    // The shown text cannot serve as the key: JV appears as "Journal Vouchers", and several books
    // may read "Unknown Book ID". The id is therefore taken from books_ by row.
    for (int row = 0; row < lstBooks->count(); ++row)
        if (lstBooks->item(row)->isSelected())
            bookIds << books_.at(row).id;
    QStringList users;
    for (const QListWidgetItem* item : lstUsers->selectedItems())
        users << item->text();
    // Remains empty if the read fails, so the grid is cleared and does not go on showing rows of
    // an earlier choice.
    std::vector<UnpostedVoucher> vouchers;
    widgets::guarded(this, [&] {
        vouchers = VoucherPostingStore(*connection()).vouchers(dtpFromDate->date(), dtpToDate->date(), bookIds, users);
    });
    showVouchers(vouchers);
}

void PostingScreen::showVouchers(const std::vector<UnpostedVoucher>& vouchers)
{
    // Detached while the array is resized and filled, so the grid is not tied to half-written
    // rows; attaching it again at the end shows the finished list.
    rows_.attach(nullptr);
    rows_.setDims(qint32(vouchers.size()), ColumnCount);
    for (qint32 row = 0; row < qint32(vouchers.size()); ++row) {
        const UnpostedVoucher& voucher = vouchers[row];
        // The position in this array is the column number, so the order has to match the Column
        // enum. Each row starts unticked.
        const QVariant cells[] = {voucher.bookName, qlonglong(voucher.configId), qlonglong(voucher.docNo),
                                  core::displayDate(voucher.docDate), voucher.user, false,
                                  qlonglong(voucher.detId), voucher.bookId};
        for (qint16 column = 0; column < ColumnCount; ++column)
            rows_.setValue(row, column, cells[column]);
    }
    rows_.attach(grdPost);
}

// Rebuilds a voucher from the cells of one row. The date is held there only as display text, so
// parseDisplayDate must be able to read what displayDate wrote in showVouchers.
UnpostedVoucher PostingScreen::rowVoucher(qint32 row) const
{
    UnpostedVoucher voucher;
    voucher.bookName = rows_.value(row, BookName).toString();
    voucher.configId = rows_.value(row, ConfigId).toLongLong();
    voucher.docNo = rows_.value(row, DocNo).toLongLong();
    voucher.docDate = core::parseDisplayDate(rows_.value(row, Date).toString());
    voucher.user = rows_.value(row, User).toString();
    voucher.detId = rows_.value(row, DetId).toLongLong();
    voucher.bookId = rows_.value(row, BookId).toString();
    return voucher;
}

void PostingScreen::recordCurrentVoucher()
{
    const int row = grdPost->currentRow();
    // Row changes that come while the list is empty or no row is current are passed over, so
    // printed_ keeps the last real voucher even after the grid is cleared.
    if (rows_.rowCount() > 0 && row >= 0 && row < rows_.rowCount())
        printed_ = rowVoucher(row);
}

void PostingScreen::toggleTick()
{
    if (grdPost->currentRow() < 0)
        return;
    grdPost->setValue(Post, !widgets::cellFlag(grdPost->value(Post)));
    // Brings the new tick into rows_ at once, where post looks for it.
    grdPost->commitRow();
}

void PostingScreen::selectAll()
{
    // The caption itself is the state: "Select All" ticks all rows and becomes "De-Select All",
    // and the next click clears them and turns it back.
    const bool select = cmdSelect->text() == "Select All";
    cmdSelect->setText(select ? "De-Select All" : "Select All");
    // Drops an edit still pending in the grid, which could otherwise overwrite the value its row
    // gets below.
    grdPost->cancelRowEdits();
    for (qint32 row = 0; row < rows_.rowCount(); ++row)
        rows_.setValue(row, Post, select);
    rows_.attach(grdPost);
}

void PostingScreen::post()
{
    if (!connection())
        return;
    // A tick in the row still being edited is not in rows_ until it is committed, and the loop
    // below would miss it.
    grdPost->commitRow();
    std::vector<UnpostedVoucher> ticked;
    for (qint32 row = 0; row < rows_.rowCount(); ++row)
        if (widgets::cellFlag(rows_.value(row, Post)))
            ticked.push_back(rowVoucher(row));
    PostingResult result;
    // A failed post returns with the rows and ticks still on the screen, before the rebuild would
    // clear them.
    if (!widgets::guarded(this, [&] { result = VoucherPostingStore(*connection()).post(ticked); }))
        return;
    // Vouchers out of balance do not undo the rest: the balanced ones are already committed when
    // this warning appears. With book JV and number 12, a line starts "JV 12 of" and ends with the
    // date.
    if (!result.outOfBalance.empty()) {
        QStringList left;
        for (const UnpostedVoucher& voucher : result.outOfBalance)
            left << QString("%1 %2 of %3").arg(voucher.bookId).arg(voucher.docNo).arg(core::displayDate(voucher.docDate));
        widgets::warn(this, "These vouchers are out of balance and were not posted:\n" + left.join("\n"));
    }
    rebuildLists();
}

void PostingScreen::print()
{
    if (!connection())
        return;
    std::array<QString, 6> signs;
    // company_ is null until setUp has run with a connection, and the texts are empty then. sign
    // counts from 1 and the array from 0, so signs[0] takes sign(1).
    for (int i = 0; i < 6; ++i)
        signs[i] = company_ ? company_->sign(i + 1) : QString();
    // If no row was ever current, printed_ is still a default voucher with an invalid date, which
    // voucherPrintRequest replaces.
    const common::ReportRequest request =
        voucherPrintRequest(printed_, company_ ? company_->companyName() : QString(), signs);
    widgets::guarded(this, [&] { common::VReportPreview().preview(*connection(), request); });
}

}  // namespace gl

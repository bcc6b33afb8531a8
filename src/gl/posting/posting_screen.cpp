#include "gl/posting/posting_screen.h"

#include "common/company.h"
#include "common/report_wrapper/vreport.h"
#include "core/date_formats.h"
#include "gl/posting/voucher_print.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/screen_messages.h"
#include "widgets/twips.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLPOST.ctlGLPOST", PostingScreen);

namespace {

QListWidget* choiceList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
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
    grdPost = new QTableWidget(0, ColumnCount, this);
    grdPost->setObjectName("grdPost");
    grdPost->setHorizontalHeaderLabels({"Book Name", "Cnf. ID", "Doc No.", "Date", "User", "Post"});
    const int widths[] = {4895, 1217, 1667, 2381, 2566, 767};
    for (int column = 0; column < ColumnCount; ++column)
        grdPost->setColumnWidth(column, widgets::twipsToPixels(widths[column]));
    grdPost->verticalHeader()->hide();
    grdPost->setSelectionBehavior(QAbstractItemView::SelectRows);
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
    resize(widgets::twipsToPixels(14500), widgets::twipsToPixels(7500));

    connect(dtpFromDate, &QDateEdit::dateChanged, this, &PostingScreen::rebuildLists);
    connect(dtpToDate, &QDateEdit::dateChanged, this, &PostingScreen::rebuildLists);
    connect(lstBooks, &QListWidget::itemSelectionChanged, this, &PostingScreen::updateRefresh);
    connect(lstUsers, &QListWidget::itemSelectionChanged, this, &PostingScreen::updateRefresh);
    connect(grdPost, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        QTableWidgetItem* tick = grdPost->item(row, Post);
        tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(cmdRefresh, &QPushButton::clicked, this, &PostingScreen::refresh);
    connect(cmdSelect, &QPushButton::clicked, this, &PostingScreen::selectAll);
    connect(cmdPost, &QPushButton::clicked, this, &PostingScreen::post);
    connect(cmdPrint, &QPushButton::clicked, this, &PostingScreen::print);
    connect(cmdClose, &QPushButton::clicked, this, &PostingScreen::closeHost);
}

PostingScreen::~PostingScreen() = default;

void PostingScreen::setUp()
{
    if (!connection())
        return;
    std::optional<std::pair<QDate, QDate>> dates;
    widgets::guarded(this, [&] { dates = VoucherPostingStore(*connection()).unpostedDates(); });
    rebuilding_ = true;
    if (dates) {
        dtpFromDate->setDate(dates->first);
        dtpToDate->setDate(dates->second);
    }
    rebuilding_ = false;
    rebuildLists();
    company_ = std::make_unique<common::Company>();
    company_->setConnection(connection());
    widgets::guarded(this, [&] { company_->storeOptions(); });
}

void PostingScreen::rebuildLists()
{
    if (rebuilding_ || !connection())
        return;
    rebuilding_ = true;
    cmdRefresh->setEnabled(false);
    vouchers_.clear();
    showVouchers();
    lstBooks->clear();
    lstUsers->clear();
    books_.clear();
    QStringList users;
    widgets::guarded(this, [&] {
        VoucherPostingStore store(*connection());
        books_ = store.books(dtpFromDate->date(), dtpToDate->date());
        users = store.users(dtpFromDate->date(), dtpToDate->date());
    });
    if (books_.empty())
        widgets::warn(this, "There is no voucher to post.");
    for (const PostingBook& book : books_)
        lstBooks->addItem(book.text);
    lstUsers->addItems(users);
    rebuilding_ = false;
}

void PostingScreen::updateRefresh()
{
    cmdRefresh->setEnabled(!lstBooks->selectedItems().isEmpty() && !lstUsers->selectedItems().isEmpty());
}

void PostingScreen::refresh()
{
    if (!connection())
        return;
    QStringList bookIds;
    for (int row = 0; row < lstBooks->count(); ++row)
        if (lstBooks->item(row)->isSelected())
            bookIds << books_.at(row).id;
    QStringList users;
    for (const QListWidgetItem* item : lstUsers->selectedItems())
        users << item->text();
    widgets::guarded(this, [&] {
        vouchers_ = VoucherPostingStore(*connection()).vouchers(dtpFromDate->date(), dtpToDate->date(), bookIds, users);
    });
    showVouchers();
}

void PostingScreen::showVouchers()
{
    grdPost->setRowCount(int(vouchers_.size()));
    for (int row = 0; row < int(vouchers_.size()); ++row) {
        const UnpostedVoucher& voucher = vouchers_[row];
        const QString cells[] = {voucher.bookName, QString::number(voucher.configId), QString::number(voucher.docNo),
                                 core::displayDate(voucher.docDate), voucher.user};
        for (int column = 0; column < Post; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grdPost->setItem(row, column, item);
        }
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(Qt::Unchecked);
        grdPost->setItem(row, Post, tick);
    }
}

void PostingScreen::selectAll()
{
    const bool select = cmdSelect->text() == "Select All";
    cmdSelect->setText(select ? "De-Select All" : "Select All");
    for (int row = 0; row < grdPost->rowCount(); ++row)
        grdPost->item(row, Post)->setCheckState(select ? Qt::Checked : Qt::Unchecked);
}

void PostingScreen::post()
{
    if (!connection())
        return;
    std::vector<UnpostedVoucher> ticked;
    for (int row = 0; row < grdPost->rowCount(); ++row)
        if (grdPost->item(row, Post)->checkState() == Qt::Checked)
            ticked.push_back(vouchers_[row]);
    PostingResult result;
    if (!widgets::guarded(this, [&] { result = VoucherPostingStore(*connection()).post(ticked); }))
        return;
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
    const int row = grdPost->currentRow();
    const UnpostedVoucher voucher = row >= 0 && row < int(vouchers_.size()) ? vouchers_[row] : UnpostedVoucher{};
    std::array<QString, 6> signs;
    for (int i = 0; i < 6; ++i)
        signs[i] = company_ ? company_->sign(i + 1) : QString();
    const common::ReportRequest request =
        voucherPrintRequest(voucher, company_ ? company_->companyName() : QString(), signs);
    widgets::guarded(this, [&] {
        common::VReport report;
        report.setConnection(*connection());
        report.setReportSource(request.source);
        report.setReportTitle(request.title);
        for (const auto& [name, value] : request.parameters)
            report.setParam(name, value);
        report.preview();
    });
}

}  // namespace gl

#include "tools/remitta/remitta_window.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"

#include <QDateEdit>
#include <QEvent>
#include <QTabWidget>
#include <QTableWidget>

namespace remitta {

namespace {

const QString registerCaption = QStringLiteral("Cheques Managment");

QLineEdit* lineBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* registerButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    return pushButton;
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    return picker;
}

QTableWidget* listGrid(QWidget* parent, const char* name)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

void showListing(QTableWidget* grid, const ChequeListing& listing)
{
    grid->clear();
    grid->setColumnCount(int(listing.columns.size()));
    grid->setHorizontalHeaderLabels(listing.columns);
    grid->setRowCount(int(listing.rows.size()));
    for (int row = 0; row < int(listing.rows.size()); ++row)
        for (int column = 0; column < int(listing.columns.size()); ++column)
            grid->setItem(row, column, new QTableWidgetItem(listing.rows[std::size_t(row)][std::size_t(column)].toString()));
}

void tell(const QString& text, const QString& title, platform::MessageIcon icon)
{
    platform::Prompts::message(text, title, icon);
}

}  // namespace

RemittaWindow::RemittaWindow(db::Connection& company, QString userId, RegisterRights rights, QWidget* parent)
    : QDialog(parent), company_(company), store_(company), userId_(std::move(userId))
{
    setObjectName(QStringLiteral("frmChq"));
    setWindowTitle(registerCaption);
    tabChq_ = new QTabWidget(this);
    tabChq_->setObjectName(QStringLiteral("tabChq"));
    tabChq_->addTab(additionTab(), QStringLiteral("Cheques Addition"));
    tabChq_->addTab(statusTab(), QStringLiteral("Cheques Status"));
    tabChq_->addTab(pendingTab(), QStringLiteral("Pending Cheques"));
    tabChq_->setTabEnabled(0, rights.addition);
    tabChq_->setTabEnabled(1, rights.editing);
    tabChq_->setCurrentIndex(rights.addition ? 0 : rights.editing ? 1 : 2);

    auto* refreshPendingButton = registerButton(this, "cmdRefreshPending", QStringLiteral("Refresh"));
    cmdSave_ = registerButton(this, "cmdSave", QStringLiteral("Save"));
    auto* closeButton = registerButton(this, "cmdClose", QStringLiteral("Close"));
    connect(refreshPendingButton, &QPushButton::clicked, this, &RemittaWindow::refreshPending);
    connect(cmdSave_, &QPushButton::clicked, this, &RemittaWindow::saveSeries);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Until a series is created there is nothing to save.
    cmdSave_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refreshPendingButton);
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabChq_);
    layout->addLayout(buttons);

    loadTypes();
    cboStatus_->addItems(chequeStatusNames());
    cboStatus_->setCurrentIndex(0);
}

RemittaWindow::~RemittaWindow() = default;

QWidget* RemittaWindow::additionTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Frame1"));
    txtCustLocID_ = lineBox(page, "txtCustLocID");
    auto* locationButton = registerButton(page, "cmdCustLocID", QStringLiteral("..."));
    cboTypes_ = new QComboBox(page);
    cboTypes_->setObjectName(QStringLiteral("cboTypes"));
    txtCustID_ = lineBox(page, "txtCustID");
    txtCustID_->installEventFilter(this);
    cmdFindCust_ = registerButton(page, "cmdFindCust", QStringLiteral("..."));
    txtCustName_ = lineBox(page, "txtCustName");
    txtCustName_->setReadOnly(true);
    txtBank_ = lineBox(page, "txtBank");
    txtBank_->setMaxLength(50);
    dtpDocDate_ = datePicker(page, "dtpDocDate");
    txtFromChq_ = lineBox(page, "txtFromChq");
    txtToChq_ = lineBox(page, "txtToChq");
    txtChqAmt_ = lineBox(page, "txtChqAmt");
    dtpStartDate_ = datePicker(page, "dtpStartDate");
    auto* createButton = registerButton(page, "cmdCreate", QStringLiteral("Create"));
    grdChq_ = new QTableWidget(0, 5, page);
    grdChq_->setObjectName(QStringLiteral("grdChq"));
    grdChq_->setHorizontalHeaderLabels({QStringLiteral("Serial No."), QStringLiteral("Cheque No."),
                                        QStringLiteral("Cheque Date"), QStringLiteral("Day"),
                                        QStringLiteral("Cheque Amount")});
    lblAmount_ = new QLabel(emptyCountLabel, page);
    lblAmount_->setObjectName(QStringLiteral("lblAmount"));
    auto* addButton = registerButton(page, "cmdAdd", QStringLiteral("Add"));

    connect(locationButton, &QPushButton::clicked, this, &RemittaWindow::lookUpLocation);
    connect(cmdFindCust_, &QPushButton::clicked, this, &RemittaWindow::lookUpCustomer);
    connect(cboTypes_, &QComboBox::activated, this, &RemittaWindow::typeChosen);
    connect(createButton, &QPushButton::clicked, this, &RemittaWindow::createSeries);

    auto* location = new QHBoxLayout;
    location->addWidget(txtCustLocID_);
    location->addWidget(locationButton);
    auto* customer = new QHBoxLayout;
    customer->addWidget(txtCustID_);
    customer->addWidget(cmdFindCust_);
    customer->addWidget(txtCustName_);
    auto* fields = new QFormLayout(page);
    fields->addRow(QStringLiteral("Location ID:"), location);
    fields->addRow(QStringLiteral("Transaction ID:"), cboTypes_);
    fields->addRow(QStringLiteral("Customer ID:"), customer);
    fields->addRow(QStringLiteral("Bank/Branch:"), txtBank_);
    fields->addRow(QStringLiteral("Date:"), dtpDocDate_);
    fields->addRow(QStringLiteral("From Cheque No.:"), txtFromChq_);
    fields->addRow(QStringLiteral("To:"), txtToChq_);
    fields->addRow(QStringLiteral("Cheque Amount:"), txtChqAmt_);
    fields->addRow(QStringLiteral("Start Date:"), dtpStartDate_);
    fields->addRow(createButton);
    fields->addRow(grdChq_);
    fields->addRow(lblAmount_, addButton);
    return page;
}

QWidget* RemittaWindow::statusTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Frame2"));
    txtChqNo_ = lineBox(page, "txtChqNo");
    auto* chequeButton = registerButton(page, "Command1", QString());
    auto* refreshButton = registerButton(page, "cmdRef", QStringLiteral("Refresh"));
    grdStatus_ = listGrid(page, "grdStatus");
    cboStatus_ = new QComboBox(page);
    cboStatus_->setObjectName(QStringLiteral("cboStatus"));
    dtpDeposit_ = datePicker(page, "dtpDeposit");
    txtRemarks_ = lineBox(page, "txtRemarks");
    connect(chequeButton, &QPushButton::clicked, this, &RemittaWindow::lookUpCheque);
    connect(refreshButton, &QPushButton::clicked, this, &RemittaWindow::refreshStatus);

    auto* number = new QHBoxLayout;
    number->addWidget(txtChqNo_);
    number->addWidget(chequeButton);
    number->addWidget(refreshButton);
    auto* fields = new QFormLayout(page);
    fields->addRow(QStringLiteral("Cheque No.:"), number);
    fields->addRow(grdStatus_);
    fields->addRow(QStringLiteral("Cheque Status:"), cboStatus_);
    fields->addRow(QStringLiteral("Cheque Deposit Date:"), dtpDeposit_);
    fields->addRow(QStringLiteral("Remarks:"), txtRemarks_);
    return page;
}

QWidget* RemittaWindow::pendingTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Frame3"));
    grdRpt_ = listGrid(page, "grdRpt");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grdRpt_);
    return page;
}

void RemittaWindow::loadTypes()
{
    try {
        for (const TransactionType& type : store_.transactionTypes()) {
            cboTypes_->addItem(type.description);
            typeIds_.push_back(type.typeId);
        }
    } catch (const core::Error&) {
        // The types read so far stay, as the list is only a choice.
    }
    cboTypes_->setCurrentIndex(-1);
}

QString RemittaWindow::chosenTypeId() const
{
    const int index = cboTypes_->currentIndex();
    return index >= 0 && index < int(typeIds_.size()) ? typeIds_[std::size_t(index)] : QString();
}

std::int64_t RemittaWindow::locationNumber() const
{
    return core::leadingNumber(txtCustLocID_->text());
}

void RemittaWindow::typeChosen(int)
{
    hire_ = chosenTypeId() == QStringLiteral("HIRE");
    checkCollectionType();
}

bool RemittaWindow::checkCollectionType()
{
    std::optional<CollectionType> type;
    try {
        type = store_.collectionType(locationNumber(), chosenTypeId());
    } catch (const core::Error&) {
        return false;
    }
    if (!type) {
        tell(QStringLiteral("Transaction type must exist in collection types setup for [%1] location.")
                 .arg(locationNumber()),
             registerCaption, platform::MessageIcon::Exclamation);
        collectionAccount_.clear();
        return false;
    }
    collectionAccount_ = type->accountId;
    hire_ = type->hireSale;
    txtCustID_->setEnabled(type->takesCustomers);
    cmdFindCust_->setEnabled(type->takesCustomers);
    if (!type->takesCustomers)
        txtCustID_->setText(QStringLiteral("0"));
    return true;
}

bool RemittaWindow::checkCustomer()
{
    const std::int64_t customer = core::leadingNumber(txtCustID_->text());
    if (locationNumber() == 0 || chosenTypeId().isEmpty() || customer == 0)
        return false;
    std::optional<QString> name;
    try {
        name = store_.customerName(collectionAccount_, customer);
    } catch (const core::Error&) {
        return false;
    }
    if (!name) {
        tell(QStringLiteral("Customer code not found."), registerCaption, platform::MessageIcon::Exclamation);
        txtCustName_->clear();
        return false;
    }
    txtCustName_->setText(*name);
    return true;
}

bool RemittaWindow::customerLeft()
{
    if (core::leadingNumber(txtCustID_->text()) == 0)
        return true;
    if (!checkCustomer())
        return false;
    try {
        if (const auto amount = store_.lastInstalment(chosenTypeId(), locationNumber(),
                                                      core::leadingNumber(txtCustID_->text())))
            txtChqAmt_->setText(amount->toString(2));
    } catch (const core::Error&) {
        // The amount stays as typed.
    }
    return true;
}

bool RemittaWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCustID_ && event->type() == QEvent::FocusOut && txtCustID_->isEnabled() && !customerLeft()) {
        QMetaObject::invokeMethod(txtCustID_, [box = txtCustID_] { box->setFocus(); }, Qt::QueuedConnection);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RemittaWindow::lookUpLocation()
{
    finder::lookUpInto(txtCustLocID_, finder_, &company_,
                       {QStringLiteral("Locations"), QStringLiteral("ICLoc"), {}, {}, 0, txtCustLocID_->text(), 0, this});
}

void RemittaWindow::lookUpCustomer()
{
    if (collectionAccount_.isEmpty())
        return;
    if (!hire_) {
        txtCustID_->setText(finder::lookUp(finder_, company_,
                                           {QStringLiteral("Customers"), QStringLiteral("GLAMFSL"),
                                            QStringLiteral("AccountID = ?"), {collectionAccount_}, 1,
                                            txtCustID_->text(), 1, this}));
    } else {
        finder_.setConnection(company_);
        finder_.setCaption(QStringLiteral("Customers"));
        finder_.setDataMember(QStringLiteral("PSCUSV"));
        finder_.setFilter(QString());
        finder_.setInitKey(2);
        finder_.setInitKeyValue(txtCustID_->text());
        finder_.setReturnFieldIds(std::vector<finder::FieldId>{0, 1, 2});
        finder_.setOwnerForm(this);
        finder_.find();
        const QStringList values = finder_.returnFieldValues();
        if (values.size() == 3 && !values[2].isEmpty()) {
            txtCustLocID_->setText(values[0]);
            txtCustID_->setText(values[2]);
            checkCollectionType();
        }
    }
    txtCustID_->setFocus();
}

void RemittaWindow::lookUpCheque()
{
    finder::lookUpInto(txtChqNo_, finder_, &company_,
                       {QStringLiteral("Cheques"), QStringLiteral("Remitta"), {}, {}, 0, {}, 0, this});
}

void RemittaWindow::createSeries()
{
    const ChequeSeries series =
        remitta::createSeries(txtFromChq_->text(), txtToChq_->text(), txtChqAmt_->text(), dtpStartDate_->date());
    if (!series.refusal.isEmpty()) {
        tell(series.refusal, QStringLiteral("Refresh"), platform::MessageIcon::Critical);
        return;
    }
    grdChq_->setRowCount(int(series.rows.size()));
    for (int row = 0; row < int(series.rows.size()); ++row) {
        const ChequeRow& cheque = series.rows[std::size_t(row)];
        int column = 0;
        for (const QString& cell : {cheque.serialNo, cheque.chequeNo, cheque.chequeDate, cheque.day, cheque.amount})
            grdChq_->setItem(row, column++, new QTableWidgetItem(cell));
    }
    lblAmount_->setText(series.countLabel);
    cmdSave_->setEnabled(true);
}

std::vector<ChequeRow> RemittaWindow::seriesRows() const
{
    std::vector<ChequeRow> rows;
    const auto cell = [this](int row, int column) {
        const QTableWidgetItem* item = grdChq_->item(row, column);
        return item ? item->text() : QString();
    };
    for (int row = 0; row < grdChq_->rowCount(); ++row)
        rows.push_back({cell(row, 0), cell(row, 1), cell(row, 2), cell(row, 3), cell(row, 4)});
    return rows;
}

void RemittaWindow::saveSeries()
{
    const ChequeEntry entry{dtpDocDate_->date(), txtBank_->text(), txtCustLocID_->text(),
                            chosenTypeId(),      txtCustID_->text(), userId_};
    const auto rows = seriesRows();
    if (const QString refusal = ChequeStore::inputRefusal(entry, rows); !refusal.isEmpty()) {
        tell(refusal, QStringLiteral("Error"), platform::MessageIcon::Critical);
        return;
    }
    try {
        store_.saveSeries(entry, rows);
    } catch (const core::Error& error) {
        tell(core::errorMessage(error, QStringLiteral("cmdSave_Click"), core::ObjectKind::Form, objectName()),
             QStringLiteral("Error"), platform::MessageIcon::Critical);
        return;
    }
    // Saved once; the next Create makes a series to save.
    cmdSave_->setEnabled(false);
}

void RemittaWindow::refreshStatus()
{
    ChequeListing listing;
    try {
        listing = store_.chequesNumbered(core::leadingNumber(txtChqNo_->text()));
    } catch (const core::Error&) {
        return;
    }
    showListing(grdStatus_, listing);
    if (listing.rows.empty())
        return;
    const auto& first = listing.rows.front();
    const auto at = [&](const char* column) { return first[std::size_t(listing.columns.indexOf(QLatin1String(column)))]; };
    if (!at("Status").isNull())
        cboStatus_->setCurrentIndex(at("Status").toInt());
    if (!at("depositdate").isNull())
        dtpDeposit_->setDate(at("depositdate").toDate());
    if (!at("Remarks").isNull())
        txtRemarks_->setText(at("Remarks").toString());
}

void RemittaWindow::refreshPending()
{
    try {
        showListing(grdRpt_, store_.pendingCheques(QDate::currentDate()));
    } catch (const core::Error& error) {
        tell(error.description(), registerCaption, platform::MessageIcon::Critical);
    }
}

}  // namespace remitta

/*
 * Runs the five-page dialog that gathers a new company's details and creates it. next acts on the
 * page shown: page 0 must pass the password check, page 1 must open the company database, and page
 * 4 finishes. The open connection is kept in company_ from page 1 until finishSetup uses it.
 * Values live in the widgets alone and are read afresh into CompanyProfileFields and CompanySetup
 * when needed, so going back loses nothing. While createDatabase runs, creating_ keeps the wizard
 * from moving or starting a second build.
 */
#include "tools/foundry/foundry_window.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/session_identity.h"
#include "platform/prompts/prompts.h"
#include "security/profile_connection.h"
#include "security/store_profile.h"
#include "security/text_box.h"
#include "tools/foundry/database_creation.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>

#include <array>

namespace foundry {

namespace {

const QString windowCaption = QStringLiteral("Create New Company Wizard...");

// The two heading lines of one page. The array is indexed by page number, so its order must be
// that of the pages in buildPages.
struct WizardStep {
    const char* caption;
    const char* hint;
};

// The database page names the back end the profile types offer.
const std::array<WizardStep, 5> wizardSteps{{
    {"Kestrix Login Information", "Enter Admin login information to create new company."},
    {"Company Database", "Set the connection for the company database."},
    {"Company Setup", "Enter Company Setup and sales registration information."},
    {"Inventory Control Setup", "Enter the inventory control information."},
    {"Create New Kestrix Company", "Click Finish to process create company."},
}};

// The text is set after the length limit, so a preset longer than maxLength would be cut to it.
// The parent owns the box, as it does with the other helpers here.
QLineEdit* filledBox(QWidget* parent, const char* name, const QString& text, int maxLength = 40)
{
    QLineEdit* box = security::textBox(parent, name, maxLength);
    box->setText(text);
    return box;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool ticked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(ticked);
    return box;
}

// The shared group makes its options exclude one another. None is ticked here; the caller ticks
// the first choice.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption, QButtonGroup* group)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    group->addButton(button);
    return button;
}

// A read-only copies box with its 1-to-9 scroll bar, whose up arrow raises it.
QScrollBar* copiesBar(QWidget* parent, const char* name, QLineEdit* box)
{
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(QString::fromLatin1(name));
    // A vertical bar's value falls when its up arrow is pressed, so the bar counts in negatives:
    // from -3 the up arrow gives -4, and the box shows 4. The range -9 to -1 thus stands for 1 to
    // 9 copies.
    bar->setRange(-9, -1);
    bar->setValue(-1);
    box->setReadOnly(true);
    // Only a change of value writes to the box, so the caller must fill it with "1" at first to
    // agree with the bar's -1. With the box as context, the connection ends when the box is
    // destroyed.
    QObject::connect(bar, &QScrollBar::valueChanged, box, [box](int value) { box->setText(QString::number(-value)); });
    return bar;
}

}  // namespace

// The pages must be built before showWizardStep, which writes to their labels and buttons at once.
FoundryWindow::FoundryWindow(CompanyCreation creation, QString scriptPath, QWidget* parent)
    : QDialog(parent), creation_(std::move(creation)), scriptPath_(std::move(scriptPath))
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(windowCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildPages();
    showWizardStep(0);
}

// Defined here, where db::Connection is a complete type, as deleting the connection held in
// company_ requires.
FoundryWindow::~FoundryWindow() = default;

// Builds the headings, the page stack and the buttons once; later steps only change their text and
// which page shows. The Next button has no text until showWizardStep gives it one.
void FoundryWindow::buildPages()
{
    lblCap1_ = new QLabel(this);
    lblCap1_->setObjectName(QStringLiteral("lblCap1"));
    QFont bold = lblCap1_->font();
    bold.setBold(true);
    lblCap1_->setFont(bold);
    lblCap2_ = new QLabel(this);
    lblCap2_->setObjectName(QStringLiteral("lblCap2"));

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("SSTab1"));
    // A page's place in this list is its number in next, showWizardStep and wizardSteps. Moving
    // one means changing all of them, above all the special cases 0, 1 and 4 in next.
    for (QWidget* page : {adminPage(), databasePage(), companyPage(), inventoryPage(), pointOfSalePage()})
        pages_->addWidget(page);

    cmdPrev_ = new QPushButton(QStringLiteral("<< Previous"), this);
    cmdPrev_->setObjectName(QStringLiteral("cmdPrev"));
    cmdNext_ = new QPushButton(this);
    cmdNext_->setObjectName(QStringLiteral("cmdNext"));
    // Enter then acts as Next, or as Finish on the last page.
    cmdNext_->setDefault(true);
    cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdPrev_, &QPushButton::clicked, this, &FoundryWindow::previous);
    connect(cmdNext_, &QPushButton::clicked, this, &FoundryWindow::next);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrev_);
    buttons->addWidget(cmdNext_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCap1_);
    layout->addWidget(lblCap2_);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
}

QWidget* FoundryWindow::adminPage()
{
    auto* page = new QWidget(this);
    ssAdmin_ = security::textBox(page, "ssAdmin", 40, true);
    auto* fields = new QFormLayout(page);
    fields->addRow(QStringLiteral("Kestrix ADMIN Password:"), ssAdmin_);
    return page;
}

QWidget* FoundryWindow::databasePage()
{
    auto* page = new QWidget(this);
    txtDatabaseID_ = security::textBox(page, "txtDatabaseID", 10);
    cboDatabaseType_ = new QComboBox(page);
    cboDatabaseType_->setObjectName(QStringLiteral("cboDatabaseType"));
    // The index of the chosen item is cast straight to security::DatabaseType, so the items must
    // stay in the order of that enumeration.
    cboDatabaseType_->addItems({QStringLiteral("Server database (PostgreSQL)"), QStringLiteral("File database (SQLite)")});
    txtDescription_ = security::textBox(page, "txtDescription", 40);
    // The server name starts as this workstation's and the login as the USER environment variable,
    // which leaves the box empty if it is not set.
    txtServerName_ = filledBox(page, "txtServerName", db::workstationName());
    txtPort_ = security::textBox(page, "txtPort", 5);
    // The validator refuses letters and numbers above 65535 as they are typed. The box may still
    // be left empty, and that empty text goes into the profile, since incompleteMessage does not
    // ask for a port.
    txtPort_->setValidator(new QIntValidator(1, 65535, txtPort_));
    txtLoginID_ = filledBox(page, "txtLoginID", qEnvironmentVariable("USER"));
    txtPassword_ = security::textBox(page, "txtPassword", 40, true);
    txtDatabase_ = security::textBox(page, "txtDatabase", 255);
    cmdCreate_ = new QPushButton(QStringLiteral("Create New Database"), page);
    cmdCreate_->setObjectName(QStringLiteral("cmdCreate"));
    pBar_ = new QProgressBar(page);
    pBar_->setObjectName(QStringLiteral("pBar"));
    pBar_->hide();
    connect(txtDescription_, &QLineEdit::textChanged, this, &FoundryWindow::descriptionChanged);
    // Connected after the items are added, so the first selection made by addItems does not call
    // databaseTypeChosen. The server boxes simply keep their enabled state, which suits the first
    // item.
    connect(cboDatabaseType_, &QComboBox::currentIndexChanged, this, &FoundryWindow::databaseTypeChosen);
    connect(cmdCreate_, &QPushButton::clicked, this, &FoundryWindow::createDatabase);

    auto* fields = new QFormLayout(page);
    fields->addRow(QStringLiteral("Database ID:"), txtDatabaseID_);
    fields->addRow(QStringLiteral("Database Type:"), cboDatabaseType_);
    fields->addRow(QStringLiteral("Description:"), txtDescription_);
    fields->addRow(QStringLiteral("Server Name:"), txtServerName_);
    fields->addRow(QStringLiteral("Port:"), txtPort_);
    fields->addRow(QStringLiteral("Login Name:"), txtLoginID_);
    fields->addRow(QStringLiteral("Password:"), txtPassword_);
    fields->addRow(QStringLiteral("Database:"), txtDatabase_);
    fields->addRow(cmdCreate_);
    fields->addRow(pBar_);
    return page;
}

QWidget* FoundryWindow::companyPage()
{
    // The presets come from a default CompanySetup, so they are stated once for the structure and
    // the page. Both fiscal dates therefore start as the day the window is built.
    const CompanySetup defaults;
    auto* page = new QWidget(this);
    dtpFrom_ = new QDateEdit(defaults.fiscalFrom, page);
    dtpFrom_->setObjectName(QStringLiteral("dtpFrom"));
    dtpTo_ = new QDateEdit(defaults.fiscalTo, page);
    dtpTo_->setObjectName(QStringLiteral("dtpTo"));
    txtSeg1Name_ = filledBox(page, "txtSeg1Name", defaults.firstSegmentName, 15);
    txtSeg2Name_ = filledBox(page, "txtSeg2Name", defaults.secondSegmentName, 15);
    txtClassID_ = filledBox(page, "txtClassID", defaults.taxClassId, 1);
    // The class cannot be typed over, so setupFields hands back the preset.
    txtClassID_->setReadOnly(true);
    txtReg_ = filledBox(page, "txtReg", defaults.registrationNumber, 50);
    txtPer_ = filledBox(page, "txtPer", defaults.taxPercentage, 20);
    txtLocID_ = filledBox(page, "txtLocID", defaults.locationId, 2);
    txtLocName_ = filledBox(page, "txtLocName", defaults.locationName, 50);
    chkSURec_ = checkBox(page, "chkSURec", QStringLiteral("Single User Payment Receipt."), defaults.singleUserReceipt);

    auto* fields = new QFormLayout(page);
    fields->addRow(new QLabel(QStringLiteral("Fiscal Year:"), page));
    fields->addRow(QStringLiteral("From date:"), dtpFrom_);
    fields->addRow(QStringLiteral("To Date:"), dtpTo_);
    fields->addRow(QStringLiteral("First Segment Name:"), txtSeg1Name_);
    fields->addRow(QStringLiteral("Second Segment Name:"), txtSeg2Name_);
    fields->addRow(new QLabel(QStringLiteral("Sales Tax Setup:"), page));
    fields->addRow(QStringLiteral("Tax Class ID:"), txtClassID_);
    fields->addRow(QStringLiteral("Registration Number:"), txtReg_);
    fields->addRow(QStringLiteral("Tax Percentage:"), txtPer_);
    fields->addRow(new QLabel(QStringLiteral("Location:"), page));
    fields->addRow(QStringLiteral("Location ID:"), txtLocID_);
    fields->addRow(QStringLiteral("Description:"), txtLocName_);
    fields->addRow(chkSURec_);
    return page;
}

QWidget* FoundryWindow::inventoryPage()
{
    const CompanySetup defaults;
    auto* page = new QWidget(this);
    txtSegment1Name_ = filledBox(page, "txtSegment1Name", defaults.segment1, 15);
    txtSegment2Name_ = filledBox(page, "txtSegment2Name", defaults.segment2, 15);
    txtSegment3Name_ = filledBox(page, "txtSegment3Name", defaults.segment3, 15);
    chkNegIC_ = checkBox(page, "chkNegIC", QStringLiteral("Allow negative inventory levels"), defaults.allowNegative);
    chkSrNo_ = checkBox(page, "chkSrNo", QStringLiteral("Error on empty Serial No."), defaults.errorOnEmptySerial);
    chkAllowLocID_ = checkBox(page, "chkAllowLocID", QStringLiteral("Allow location code edit"), defaults.allowLocationEdit);
    chkCDateOnly_ = checkBox(page, "chkCDateOnly", QStringLiteral("Restrict current date transactions"), defaults.currentDateOnly);
    auto* sales = new QButtonGroup(page);
    // A group of its own for these two options, separate from the sales tax pair on the next page.
    optSalesInventory_ = option(page, "optSales0", QStringLiteral("Accounts sets in Inventory Control"), sales);
    optSalesCollection_ = option(page, "optSales1", QStringLiteral("Accounts sets in Point of Sales Collection Types"), sales);
    optSalesInventory_->setChecked(defaults.salesAccountsFromInventory);
    cboCostMethod_ = new QComboBox(page);
    cboCostMethod_->setObjectName(QStringLiteral("cboCostMethod"));
    cboCostMethod_->addItems({QStringLiteral("FIFO"), QStringLiteral("LIFO"), QStringLiteral("Moving Average")});
    // The item index is the costing code itself, so the preset 2 selects "Moving Average" and
    // setupFields can return the index unchanged. The items must not be sorted or reordered.
    cboCostMethod_->setCurrentIndex(defaults.costingMethod);

    auto* fields = new QFormLayout(page);
    fields->addRow(new QLabel(QStringLiteral("Inventory Control Configuration"), page));
    fields->addRow(QStringLiteral("Segment 1:"), txtSegment1Name_);
    fields->addRow(QStringLiteral("Segment 2:"), txtSegment2Name_);
    fields->addRow(QStringLiteral("Segment 3:"), txtSegment3Name_);
    for (QWidget* box : {chkNegIC_, chkSrNo_, chkAllowLocID_, chkCDateOnly_})
        fields->addRow(box);
    fields->addRow(new QLabel(QStringLiteral("Get Sales and COGS Account from:"), page));
    fields->addRow(optSalesInventory_);
    fields->addRow(optSalesCollection_);
    fields->addRow(QStringLiteral("Costing Method:"), cboCostMethod_);
    return page;
}

QWidget* FoundryWindow::pointOfSalePage()
{
    auto* page = new QWidget(this);
    auto* salesTax = new QButtonGroup(page);
    optStaxIncluded_ = option(page, "optStax0", QStringLiteral("Included in Price"), salesTax);
    optStaxExcluded_ = option(page, "optStax1", QStringLiteral("Excluded from Price"), salesTax);
    optStaxIncluded_->setChecked(true);
    // The text "1" has to match the bar's first value, because copiesBar does not write it. The
    // same holds for the payment box below.
    txtInvCopies_ = filledBox(page, "txtInvCopies", QStringLiteral("1"), 1);
    vscInv_ = copiesBar(page, "vscInv", txtInvCopies_);
    txtPaymCopies_ = filledBox(page, "txtPaymCopies", QStringLiteral("1"), 1);
    vscPaym_ = copiesBar(page, "vscPaym", txtPaymCopies_);
    pBar2_ = new QProgressBar(page);
    pBar2_->setObjectName(QStringLiteral("pBar2"));
    // Only the two ends of this range are used: finishSetup sets 0 before the work and 6 once it
    // has succeeded.
    pBar2_->setRange(0, 6);
    pBar2_->setValue(0);

    auto* invoice = new QHBoxLayout;
    invoice->addWidget(txtInvCopies_);
    invoice->addWidget(vscInv_);
    auto* payment = new QHBoxLayout;
    payment->addWidget(txtPaymCopies_);
    payment->addWidget(vscPaym_);
    auto* fields = new QFormLayout(page);
    fields->addRow(new QLabel(QStringLiteral("Point of Sale Options"), page));
    fields->addRow(new QLabel(QStringLiteral("Sales Tax"), page));
    fields->addRow(optStaxIncluded_);
    fields->addRow(optStaxExcluded_);
    fields->addRow(new QLabel(QStringLiteral("Print default no. of copies"), page));
    fields->addRow(QStringLiteral("Sales Invoice:"), invoice);
    fields->addRow(QStringLiteral("Payment Slips:"), payment);
    fields->addRow(QStringLiteral("Overall Status:"), pBar2_);
    return page;
}

int FoundryWindow::page() const
{
    return pages_->currentIndex();
}

// Takes the texts as typed, outer blanks included; trimming is left to the code that uses them.
CompanyProfileFields FoundryWindow::profileFields() const
{
    CompanyProfileFields fields;
    fields.databaseId = txtDatabaseID_->text();
    fields.description = txtDescription_->text();
    // Filled by position: type, server, port, login, password, database. All but the first are
    // strings, so the compiler would not notice two of them swapped.
    fields.connection = {cboDatabaseType_->currentIndex(), txtServerName_->text(), txtPort_->text(),
                         txtLoginID_->text(), txtPassword_->text(), txtDatabase_->text()};
    return fields;
}

// Read when Finish is pressed, so it holds the latest state of pages 2 to 4, whatever order they
// were visited in.
CompanySetup FoundryWindow::setupFields() const
{
    CompanySetup setup;
    setup.fiscalFrom = dtpFrom_->date();
    setup.fiscalTo = dtpTo_->date();
    setup.firstSegmentName = txtSeg1Name_->text();
    setup.secondSegmentName = txtSeg2Name_->text();
    setup.taxClassId = txtClassID_->text();
    setup.registrationNumber = txtReg_->text();
    setup.taxPercentage = txtPer_->text();
    setup.locationId = txtLocID_->text();
    setup.locationName = txtLocName_->text();
    setup.singleUserReceipt = chkSURec_->isChecked();
    setup.segment1 = txtSegment1Name_->text();
    setup.segment2 = txtSegment2Name_->text();
    setup.segment3 = txtSegment3Name_->text();
    setup.allowNegative = chkNegIC_->isChecked();
    setup.errorOnEmptySerial = chkSrNo_->isChecked();
    setup.allowLocationEdit = chkAllowLocID_->isChecked();
    setup.currentDateOnly = chkCDateOnly_->isChecked();
    setup.salesAccountsFromInventory = optSalesInventory_->isChecked();
    setup.costingMethod = cboCostMethod_->currentIndex();
    setup.taxIncludedInPrice = optStaxIncluded_->isChecked();
    // The box is read-only and filled from its bar, so the text is a digit from 1 to 9 and toInt
    // does not meet its failure value 0.
    setup.invoiceCopies = txtInvCopies_->text().toInt();
    setup.paymentCopies = txtPaymCopies_->text().toInt();
    return setup;
}

// The page must be 0 to 4, as it indexes wizardSteps unchecked. The callers keep to this: next
// adds one only on pages 2 and 3, and previous subtracts only above 0.
void FoundryWindow::showWizardStep(int page)
{
    const WizardStep& step = wizardSteps[std::size_t(page)];
    lblCap1_->setText(QString::fromLatin1(step.caption));
    lblCap2_->setText(QString::fromLatin1(step.hint));
    cmdPrev_->setEnabled(page != 0);
    cmdNext_->setText(page == 4 ? QStringLiteral("Finish") : QStringLiteral("Next >>"));
    pages_->setCurrentIndex(page);
    // Puts the cursor in the password box when the window opens and again when the user comes back
    // to the first page.
    if (page == 0)
        ssAdmin_->setFocus();
}

// Each page with a check moves on only if that check succeeds; otherwise the page stays and the
// check has shown its own message. After a failure the user can correct the fields and press the
// button again.
void FoundryWindow::next()
{
    if (creating_)
        return;
    switch (page()) {
    case 0:
        if (checkAdminLogin())
            showWizardStep(1);
        return;
    case 1:
        if (openCompanyDatabase())
            showWizardStep(2);
        return;
    case 4:
        finishSetup();
        return;
    // Pages 2 and 3 go forward without any check of their fields.
    default:
        showWizardStep(page() + 1);
    }
}

// Goes back without checks and leaves company_ open. The way forward from page 1 runs through
// openCompanyDatabase again, so a profile edited there gets a new connection before Finish can be
// reached.
void FoundryWindow::previous()
{
    if (!creating_ && page() > 0)
        showWizardStep(page() - 1);
}

// True only for an accepted password. A store that cannot be read shows its error and falls
// through to false, so a failure never lets the wizard past page 0.
bool FoundryWindow::checkAdminLogin()
{
    const QString login = QStringLiteral("Login");
    try {
        switch (creation_.checkAdminLogin(ssAdmin_->text())) {
        case CompanyCreation::AdminCheck::Accepted:
            return true;
        case CompanyCreation::AdminCheck::NoAdmin:
            platform::Prompts::message(QStringLiteral("User does not exist."), login, platform::MessageIcon::Exclamation);
            return false;
        case CompanyCreation::AdminCheck::WrongPassword:
            platform::Prompts::message(QStringLiteral("Password is incorrect."), login, platform::MessageIcon::Exclamation);
            // Only a wrong password empties the box for another try; if the user does not exist,
            // the typed text stays.
            ssAdmin_->clear();
            ssAdmin_->setFocus();
            return false;
        }
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), login, platform::MessageIcon::Critical);
    }
    return false;
}

// Checks the fields first, so an incomplete page gets its message without a connection attempt. On
// success the connection stays open in company_ for finishSetup.
bool FoundryWindow::openCompanyDatabase()
{
    const CompanyProfileFields fields = profileFields();
    if (const QString message = CompanyCreation::incompleteMessage(fields); !message.isEmpty()) {
        platform::Prompts::message(message, QStringLiteral("Error"), platform::MessageIcon::Critical);
        return false;
    }
    try {
        const QString connectionString = CompanyCreation::companyConnectionString(fields);
        security::testConnection(connectionString);
        // Replaces the connection of an earlier pass through this page, so the rows go to the
        // database named now.
        company_ = std::make_unique<db::Connection>(connectionString);
        company_->open();
        return true;
    } catch (const core::Error& error) {
        // Drops a connection that was made but did not open, and also one left from an earlier
        // pass, so company_ is either open or null after this function.
        company_.reset();
        platform::Prompts::message(error.description(), windowCaption, platform::MessageIcon::Critical);
        return false;
    }
}

// Builds the database while the window stays on page 1. The outcome of run is not used, as
// DatabaseCreation shows its own messages; the user still presses Next to open the result.
void FoundryWindow::createDatabase()
{
    if (creating_)
        return;
    // DatabaseCreation keeps a reference to this local copy. That holds because run finishes
    // within this function, and edits to the boxes cannot change the profile halfway through.
    const CompanyProfileFields fields = profileFields();
    if (const QString message = CompanyCreation::incompleteMessage(fields); !message.isEmpty()) {
        platform::Prompts::message(message, QStringLiteral("Error"), platform::MessageIcon::Critical);
        return;
    }
    creating_ = true;
    cmdCreate_->setEnabled(false);
    pBar_->setValue(0);
    pBar_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DatabaseCreation(fields, scriptPath_, [this](int done, int count) {
        // The count is known only once the script has been read, so the maximum comes with each
        // report. It is set before the value, which the bar would ignore if it lay outside the
        // range.
        pBar_->setMaximum(count);
        pBar_->setValue(done);
        // The build runs on the window's own thread, so the bar repaints only if events are
        // handled here. Leaving out user input keeps clicks and keys from acting in the middle of
        // a statement.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }).run();
    QApplication::restoreOverrideCursor();
    pBar_->hide();
    cmdCreate_->setEnabled(true);
    creating_ = false;
}

void FoundryWindow::finishSetup()
{
    // Without an open company connection there is nowhere to write, so Finish does nothing.
    if (!company_)
        return;
    pBar2_->setValue(0);
    try {
        creation_.finish(*company_, profileFields(), setupFields());
    } catch (const core::Error& error) {
        // The title is chosen by comparing the text, which must stay equal to the one
        // CompanyCreation::incompleteMessage returns; otherwise that error appears under
        // "Profile".
        const QString title = error.description() == QStringLiteral("Incomplete configuration.")
                                  ? QStringLiteral("Error")
                                  : QStringLiteral("Profile");
        platform::Prompts::message(error.description(), title, platform::MessageIcon::Critical);
        // The window stays on the last page with the bar at 0, so Finish can be pressed again.
        return;
    }
    pBar2_->setValue(6);
    accept();
}

// Proposes an ID from the description: while "Main Store" is typed, the first three letters do
// nothing and the fourth sets "Main". From then on the ID is not empty, so more typing leaves it
// alone, as it does an ID the user entered. If the ID is cleared, the next change of the
// description fills it again.
void FoundryWindow::descriptionChanged(const QString& description)
{
    if (txtDatabaseID_->text().isEmpty() && description.size() >= 4)
        txtDatabaseID_->setText(description.left(4));
}

// Disables the boxes a file database does not need but keeps their text, so choosing the server
// type again brings it back. profileFields still reads them when disabled; incompleteMessage
// passes over the server name and login for a file.
void FoundryWindow::databaseTypeChosen(int type)
{
    const bool server = security::DatabaseType(type) == security::DatabaseType::Server;
    for (QWidget* widget : {static_cast<QWidget*>(txtServerName_), static_cast<QWidget*>(txtPort_),
                            static_cast<QWidget*>(txtLoginID_), static_cast<QWidget*>(txtPassword_)})
        widget->setEnabled(server);
}

}  // namespace foundry

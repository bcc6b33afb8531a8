/*
 * Builds the widgets of a rights window and runs its cycle of loading, ticking and saving, while
 * the derived class supplies the columns, the loading and the writing. createUserList, createGrid
 * and createButtons have to run before the layout helpers and openCompanyAndUsers, which use the
 * widgets they make. Selecting a user or pressing Refresh calls the derived refresh; Save hands
 * the company connection and the chosen user to writeRights. The ticks are kept in rows_, which is
 * attached to the grid.
 */
#include "security/rights_window.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "security/rights_grid.h"
#include "security/rights_users.h"
#include "security/security.h"
#include "widgets/cls_grid.h"
#include "widgets/data_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace security {

namespace {

// The caption doubles as the state of the button: selectAll compares the button's text with this
// constant to decide between ticking and clearing.
const QString selectAllCaption = QStringLiteral("select all");

}  // namespace

RightsWindow::RightsWindow(Security& security, const QString& formName, qint16 firstRightColumn,
                           int rightColumnCount, QWidget* parent)
    : QWidget(parent, Qt::Window),
      security_(security),
      rows_(std::make_unique<widgets::ClsGrid>()),
      formName_(formName),
      firstRightColumn_(firstRightColumn),
      rightColumnCount_(rightColumnCount)
{
    setObjectName(formName);
}

RightsWindow::~RightsWindow()
{
    // The grid is a child widget, which the QWidget base deletes only after the members, rows_
    // among them, are gone. Detaching first means the grid is not left tied to a destroyed row
    // store.
    rows_->attach(nullptr);
}

void RightsWindow::createUserList()
{
    cboUser_ = new QListWidget(this);
    cboUser_->setObjectName(QStringLiteral("cboUser"));
    // By selection, not the current row: the list takes a current row of
    // its own when it first gets the focus, and that chooses nobody.
    connect(cboUser_, &QListWidget::itemSelectionChanged, this, &RightsWindow::refresh);
}

void RightsWindow::createGrid(const QList<widgets::GridColumn>& columns)
{
    grdAuth_ = new widgets::DataGrid(this);
    grdAuth_->setObjectName(QStringLiteral("grdAuth"));
    grdAuth_->setColumns(columns);
    setUpRightsGrid(grdAuth_);
    // Starts with no rows and as many columns as the definitions; the size is set before the grid
    // is attached.
    rows_->setDims(0, qint16(columns.size()));
    rows_->attach(grdAuth_);
}

void RightsWindow::createButtons()
{
    pg_ = new QProgressBar(this);
    pg_->setObjectName(QStringLiteral("pg"));
    pg_->hide();
    cmdRef_ = button(QStringLiteral("Refresh"), "cmdRef");
    cmdSelect_ = button(selectAllCaption, "cmdSelect");
    cmdSave_ = button(QStringLiteral("&Save"), "cmdSave");
    cmdClose_ = button(QStringLiteral("&Close"), "cmdClose");
    connect(cmdRef_, &QPushButton::clicked, this, &RightsWindow::refresh);
    connect(cmdSelect_, &QPushButton::clicked, this, &RightsWindow::selectAll);
    connect(cmdSave_, &QPushButton::clicked, this, &RightsWindow::save);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
}

QPushButton* RightsWindow::button(const QString& caption, const char* name)
{
    auto* made = new QPushButton(caption, this);
    made->setObjectName(QLatin1String(name));
    return made;
}

// The layout comes back without a parent, so the caller must put it into the window's own layout.
// The widgets in it belong to the window already. The same holds for gridColumn and buttonRow.
QVBoxLayout* RightsWindow::userColumn()
{
    auto* users = new QVBoxLayout;
    users->addWidget(new QLabel(QStringLiteral("User Name:"), this));
    users->addWidget(cboUser_);
    return users;
}

QVBoxLayout* RightsWindow::gridColumn()
{
    auto* grid = new QVBoxLayout;
    grid->addWidget(new QLabel(QStringLiteral("Rights:"), this));
    grid->addWidget(grdAuth_);
    return grid;
}

QHBoxLayout* RightsWindow::buttonRow()
{
    auto* bottom = new QHBoxLayout;
    // Only the bar has a stretch factor, so it takes the spare width while it is shown.
    bottom->addWidget(pg_, 1);
    bottom->addWidget(cmdRef_);
    bottom->addWidget(cmdSelect_);
    bottom->addWidget(cmdSave_);
    bottom->addWidget(cmdClose_);
    return bottom;
}

// Three steps with a handler each, so a failure in one is reported and the next is still tried:
// the users come from the security store and are listed even when the company cannot be opened.
// The names are appended to the list, so a second call would show them twice.
void RightsWindow::openCompanyAndUsers(const std::function<void(db::Connection&)>& afterOpening)
{
    // Always the company open now, never one kept from an earlier opening.
    try {
        company_ = std::make_unique<db::Connection>(security_.returnConnectionString());
        company_->open();
    } catch (const core::Error& error) {
        // company() tests only the pointer, so a connection that failed to open must not stay
        // behind in it.
        company_.reset();
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
    }
    // A list that cannot be read is reported; the connection stays for the
    // window's later refreshes and saves.
    try {
        if (company_ && afterOpening)
            afterOpening(*company_);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
    }
    try {
        cboUser_->addItems(usersForRightsLists(security_.securityConnectionString()));
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
    }
}

db::Connection& RightsWindow::company()
{
    if (!company_)
        throw core::Error(QStringLiteral("The company database is not open."));
    return *company_;
}

QString RightsWindow::selectedUser() const
{
    // With nobody selected the result is a null string, which save takes as nothing to do.
    const QList<QListWidgetItem*> chosen = cboUser_->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

void RightsWindow::showBusy(bool busy)
{
    if (busy) {
        // A range of 0 to 0 makes Qt show a moving bar without a percentage, as the length of the
        // work is not known.
        pg_->setRange(0, 0);
        pg_->show();
    } else {
        pg_->hide();
    }
}

void RightsWindow::reportFailure(const QString& procedure, const core::Error& error)
{
    platform::Prompts::message(core::errorMessage(error, procedure, core::ObjectKind::Form, formName_),
                               QStringLiteral("Error"), platform::MessageIcon::Critical);
}

void RightsWindow::selectAll()
{
    // Read before the caption changes: "select all" ticks and turns the caption into "deselect
    // all", and the next click clears and turns it back.
    const bool tick = cmdSelect_->text() == selectAllCaption;
    cmdSelect_->setText(tick ? QStringLiteral("deselect all") : selectAllCaption);
    // Drops the edit under way in the current row before its values are replaced beneath it.
    grdAuth_->cancelRowEdits();
    // With a first right column of 2 and a count of 3, columns 2, 3 and 4 of every row are set;
    // the others keep their values.
    for (qint32 row = 0; row < rows_->rowCount(); ++row)
        for (int column = 0; column < rightColumnCount_; ++column)
            rows_->setValue(row, qint16(firstRightColumn_ + column), tick);
}

void RightsWindow::save()
{
    const QString user = selectedUser();
    if (user.isEmpty())
        return;
    // An edit still open in the current row has to reach the rows before the ticks are read, or
    // the last change would be missing from what is written.
    grdAuth_->commitRow();
    // Nothing else can be chosen while the rights are written.
    setEnabled(false);
    showBusy(true);
    try {
        // company() is called inside the try, so a company that could not be opened is reported
        // like a failed write, and the window is enabled again either way.
        writeRights(company(), user);
    } catch (const core::Error& error) {
        reportFailure(QStringLiteral("cmdSave_Click"), error);
    }
    showBusy(false);
    setEnabled(true);
}

}  // namespace security

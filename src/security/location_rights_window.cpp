#include "security/location_rights_window.h"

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

const QString selectAllCaption = QStringLiteral("select all");
const QString formName = QStringLiteral("frmUserLocs");

// The three right columns follow the number and the name, in LocType order.
enum Column { LocIdColumn, NameColumn, FirstRightColumn, ColumnCount = FirstRightColumn + locationRightKinds };

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

}  // namespace

LocationRightsWindow::LocationRightsWindow(Security& security, QWidget* parent)
    : QWidget(parent, Qt::Window), security_(security), rows_(std::make_unique<widgets::ClsGrid>())
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("User Locations"));
    buildWidgets();
    load();
}

LocationRightsWindow::~LocationRightsWindow()
{
    rows_->attach(nullptr);
}

void LocationRightsWindow::buildWidgets()
{
    cboUser_ = new QListWidget(this);
    cboUser_->setObjectName(QStringLiteral("cboUser"));
    grdAuth_ = new widgets::DataGrid(this);
    grdAuth_->setObjectName(QStringLiteral("grdAuth"));
    grdAuth_->setColumns({widgets::GridColumn::text(QStringLiteral("Loc ID"), 800).lock(),
                          widgets::GridColumn::text(QStringLiteral("Location Name"), 3000).lock(),
                          widgets::GridColumn::checkBox(QStringLiteral("Rights"), 700),
                          widgets::GridColumn::checkBox(QStringLiteral("From"), 700),
                          widgets::GridColumn::checkBox(QStringLiteral("To"), 700)});
    setUpRightsGrid(grdAuth_);
    rows_->setDims(0, ColumnCount);
    rows_->attach(grdAuth_);

    pg_ = new QProgressBar(this);
    pg_->setObjectName(QStringLiteral("pg"));
    pg_->hide();
    auto* cmdRef = button(this, QStringLiteral("Refresh"), "cmdRef");
    cmdSelect_ = button(this, selectAllCaption, "cmdSelect");
    cmdSave_ = button(this, QStringLiteral("&Save"), "cmdSave");
    auto* cmdClose = button(this, QStringLiteral("&Close"), "cmdClose");

    auto* users = new QVBoxLayout;
    users->addWidget(new QLabel(QStringLiteral("User Name:"), this));
    users->addWidget(cboUser_);
    auto* grid = new QVBoxLayout;
    grid->addWidget(new QLabel(QStringLiteral("Rights:"), this));
    grid->addWidget(grdAuth_);
    auto* body = new QHBoxLayout;
    body->addLayout(users, 1);
    body->addLayout(grid, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pg_, 1);
    bottom->addWidget(cmdRef);
    bottom->addWidget(cmdSelect_);
    bottom->addWidget(cmdSave_);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(bottom);
    resize(760, 480);

    // By selection, not the current row: the list takes a current row of
    // its own when it first gets the focus, and that chooses nobody.
    connect(cboUser_, &QListWidget::itemSelectionChanged, this, &LocationRightsWindow::refresh);
    connect(cmdRef, &QPushButton::clicked, this, &LocationRightsWindow::refresh);
    connect(cmdSelect_, &QPushButton::clicked, this, &LocationRightsWindow::selectAll);
    connect(cmdSave_, &QPushButton::clicked, this, &LocationRightsWindow::save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void LocationRightsWindow::load()
{
    // Always the company open now, never one kept from an earlier opening.
    try {
        company_ = std::make_unique<db::Connection>(security_.returnConnectionString());
        company_->open();
        locations_ = LocationRightsStore(*company_).locations();
    } catch (const core::Error& error) {
        company_.reset();
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
    }
    try {
        cboUser_->addItems(usersForRightsLists(security_.securityConnectionString()));
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
    }
    showRights();
}

QString LocationRightsWindow::selectedUser() const
{
    const QList<QListWidgetItem*> chosen = cboUser_->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

void LocationRightsWindow::showRights()
{
    rows_->setDims(qint32(locations_.size()), ColumnCount);
    for (qint32 row = 0; row < qint32(locations_.size()); ++row) {
        const LocationRights& location = locations_[size_t(row)];
        rows_->setValue(row, LocIdColumn, QString::number(location.locId));
        rows_->setValue(row, NameColumn, location.name);
        for (int type = 0; type < locationRightKinds; ++type)
            rows_->setValue(row, qint16(FirstRightColumn + type), location.granted[size_t(type)]);
    }
}

void LocationRightsWindow::refresh()
{
    const QString user = selectedUser();
    if (user.isEmpty())
        return;
    cmdSelect_->setFocus();
    cboUser_->setEnabled(false);
    pg_->setRange(0, 0);
    pg_->show();
    try {
        if (!company_)
            throw core::Error(QStringLiteral("The company database is not open."));
        LocationRightsStore(*company_).read(user, locations_);
        showRights();
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Error"), platform::MessageIcon::Critical);
    }
    pg_->hide();
    cboUser_->setEnabled(true);
    grdAuth_->setFocus();
}

void LocationRightsWindow::selectAll()
{
    const bool tick = cmdSelect_->text() == selectAllCaption;
    cmdSelect_->setText(tick ? QStringLiteral("deselect all") : selectAllCaption);
    grdAuth_->cancelRowEdits();
    for (qint32 row = 0; row < rows_->rowCount(); ++row)
        for (int type = 0; type < locationRightKinds; ++type)
            rows_->setValue(row, qint16(FirstRightColumn + type), tick);
}

void LocationRightsWindow::save()
{
    const QString user = selectedUser();
    if (user.isEmpty())
        return;
    grdAuth_->commitRow();
    for (qint32 row = 0; row < qint32(locations_.size()); ++row)
        for (int type = 0; type < locationRightKinds; ++type)
            locations_[size_t(row)].granted[size_t(type)] = rows_->value(row, qint16(FirstRightColumn + type)).toBool();
    // Nothing else can be chosen while the rights are written.
    setEnabled(false);
    pg_->setRange(0, 0);
    pg_->show();
    try {
        if (!company_)
            throw core::Error(QStringLiteral("The company database is not open."));
        LocationRightsStore(*company_).save(user, locations_);
    } catch (const core::Error& error) {
        platform::Prompts::message(core::errorMessage(error, QStringLiteral("cmdSave_Click"), core::ObjectKind::Form,
                                                      formName),
                                   QStringLiteral("Error"), platform::MessageIcon::Critical);
    }
    pg_->hide();
    setEnabled(true);
}

}  // namespace security

#include "security/object_rights_window.h"

#include "common/report_wrapper/vreport.h"
#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "security/object_rights_store.h"
#include "security/rights_grid.h"
#include "security/rights_users.h"
#include "security/security.h"
#include "widgets/cls_grid.h"
#include "widgets/data_grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace security {

namespace {

const QString allModules = QStringLiteral("All Modules");
const QString allMenus = QStringLiteral("All Menus");
const QString selectAllCaption = QStringLiteral("select all");
const QString formName = QStringLiteral("frmAuth");

enum Column { ModuleColumn, MenuColumn, CaptionColumn, RightsColumn, ColumnCount };

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

// The chosen entry's text, or the empty text for the first ("All …") entry.
QString filterOf(const QListWidget* list)
{
    return list->currentRow() > 0 ? list->currentItem()->text() : QString();
}

}  // namespace

ObjectRightsWindow::ObjectRightsWindow(Security& security, QWidget* parent)
    : QWidget(parent, Qt::Window), security_(security), rows_(std::make_unique<widgets::ClsGrid>())
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("User Authorities"));
    buildWidgets();
    load();
}

ObjectRightsWindow::~ObjectRightsWindow()
{
    rows_->attach(nullptr);
}

void ObjectRightsWindow::buildWidgets()
{
    cboUser_ = new QListWidget(this);
    cboUser_->setObjectName(QStringLiteral("cboUser"));
    lstModules_ = new QListWidget(this);
    lstModules_->setObjectName(QStringLiteral("lstModules"));
    lstMenu_ = new QListWidget(this);
    lstMenu_->setObjectName(QStringLiteral("lstMenu"));

    grdAuth_ = new widgets::DataGrid(this);
    grdAuth_->setObjectName(QStringLiteral("grdAuth"));
    grdAuth_->setColumns({widgets::GridColumn::text(QStringLiteral("Module"), 1500).lock(),
                          widgets::GridColumn::text(QStringLiteral("Menu"), 1500).lock(),
                          widgets::GridColumn::text(QStringLiteral("Object Name"), 3000).lock(),
                          widgets::GridColumn::checkBox(QStringLiteral("Rights"), 700)});
    setUpRightsGrid(grdAuth_);
    rows_->setDims(0, ColumnCount);
    rows_->attach(grdAuth_);

    cboUser1_ = new QComboBox(this);
    cboUser1_->setObjectName(QStringLiteral("cboUser1"));
    auto* cmdCopy = button(this, QStringLiteral("Copy"), "cmdCopy");
    pg_ = new QProgressBar(this);
    pg_->setObjectName(QStringLiteral("pg"));
    pg_->hide();
    auto* cmdRef = button(this, QStringLiteral("Refresh"), "cmdRef");
    cmdSelect_ = button(this, selectAllCaption, "cmdSelect");
    auto* cmdSave = button(this, QStringLiteral("&Save"), "cmdSave");
    auto* cmdClose = button(this, QStringLiteral("&Close"), "cmdClose");

    auto* lists = new QVBoxLayout;
    lists->addWidget(new QLabel(QStringLiteral("User Name:"), this));
    lists->addWidget(cboUser_);
    lists->addWidget(lstModules_);
    lists->addWidget(lstMenu_);
    auto* grid = new QVBoxLayout;
    grid->addWidget(new QLabel(QStringLiteral("Rights:"), this));
    grid->addWidget(grdAuth_);
    auto* body = new QHBoxLayout;
    body->addLayout(lists, 1);
    body->addLayout(grid, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cboUser1_);
    bottom->addWidget(cmdCopy);
    bottom->addWidget(pg_, 1);
    bottom->addWidget(cmdRef);
    bottom->addWidget(cmdSelect_);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    buildMenu();
    layout->setMenuBar(findChild<QMenuBar*>());
    layout->addLayout(body);
    layout->addLayout(bottom);
    resize(900, 560);

    // By selection, not the current row: the list takes a current row of
    // its own when it first gets the focus, and that chooses nobody.
    connect(cboUser_, &QListWidget::itemSelectionChanged, this, &ObjectRightsWindow::refresh);
    connect(lstModules_, &QListWidget::currentRowChanged, this, &ObjectRightsWindow::moduleChosen);
    connect(lstMenu_, &QListWidget::currentRowChanged, this, &ObjectRightsWindow::subMenuChosen);
    connect(cmdCopy, &QPushButton::clicked, this, &ObjectRightsWindow::copy);
    connect(cmdRef, &QPushButton::clicked, this, &ObjectRightsWindow::refresh);
    connect(cmdSelect_, &QPushButton::clicked, this, &ObjectRightsWindow::selectAll);
    connect(cmdSave, &QPushButton::clicked, this, &ObjectRightsWindow::save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void ObjectRightsWindow::buildMenu()
{
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Print Rights by User"), this, [this] { print(QStringLiteral("rightsbyuser.rpt")); })
        ->setObjectName(QStringLiteral("mnuUserPrint"));
    file->addAction(QStringLiteral("&Print Rights by Icon"), this, [this] { print(QStringLiteral("userrights.rpt")); })
        ->setObjectName(QStringLiteral("mnuPrint"));
    file->addSeparator();
    file->addAction(QStringLiteral("&Exit"), this, &QWidget::close)->setObjectName(QStringLiteral("mnuExit"));
    menuBar->addMenu(QStringLiteral("&Help"))
        ->addAction(QStringLiteral("&About"), this,
                    [] {
                        platform::Prompts::message(QStringLiteral("Security authorization for ERP"),
                                                   QStringLiteral("About"), platform::MessageIcon::Information);
                    })
        ->setObjectName(QStringLiteral("mnuAbout"));
}

void ObjectRightsWindow::load()
{
    // The company open now, whichever it is.
    try {
        company_ = std::make_unique<db::Connection>(security_.returnConnectionString());
        company_->open();
    } catch (const core::Error& error) {
        company_.reset();
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
    }
    try {
        cboUser_->addItems(usersForRightsLists(security_.securityConnectionString()));
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
    }
    lstModules_->addItem(allModules);
    if (company_) {
        try {
            ObjectRightsStore store(*company_);
            cboUser1_->addItems(store.copySources());
            lstModules_->addItems(store.modules());
        } catch (const core::Error&) {
            // The lists stay as far as they were filled.
        }
    }
    cboUser1_->setCurrentIndex(-1);
    lstModules_->setCurrentRow(0);
}

void ObjectRightsWindow::moduleChosen()
{
    lstModules_->setEnabled(false);
    {
        const QSignalBlocker quiet(lstMenu_);
        lstMenu_->clear();
        lstMenu_->addItem(allMenus);
        if (company_) {
            try {
                lstMenu_->addItems(ObjectRightsStore(*company_).subMenus(moduleFilter()));
            } catch (const core::Error&) {
            }
        }
    }
    // From no entry to the first: the sub-menu choice runs.
    lstMenu_->setCurrentRow(0);
    lstModules_->setEnabled(true);
}

void ObjectRightsWindow::subMenuChosen()
{
    if (!selectedUser().isEmpty())
        refresh();
}

QString ObjectRightsWindow::selectedUser() const
{
    const QList<QListWidgetItem*> chosen = cboUser_->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

QString ObjectRightsWindow::moduleFilter() const
{
    return filterOf(lstModules_);
}

QString ObjectRightsWindow::subMenuFilter() const
{
    return filterOf(lstMenu_);
}

void ObjectRightsWindow::setListsEnabled(bool enabled)
{
    cboUser_->setEnabled(enabled);
    lstModules_->setEnabled(enabled);
    lstMenu_->setEnabled(enabled);
}

void ObjectRightsWindow::refresh()
{
    const QString user = selectedUser();
    if (user.isEmpty())
        return;
    cmdSelect_->setFocus();
    setListsEnabled(false);
    pg_->setRange(0, 0);
    pg_->show();
    try {
        if (!company_)
            throw core::Error(QStringLiteral("The company database is not open."));
        const std::vector<ObjectRight> rights = ObjectRightsStore(*company_).rights(user, moduleFilter(), subMenuFilter());
        rows_->setDims(qint32(rights.size()), ColumnCount);
        rowIds_.clear();
        for (qint32 row = 0; row < qint32(rights.size()); ++row) {
            const ObjectRight& right = rights[size_t(row)];
            rows_->setValue(row, ModuleColumn, right.module);
            rows_->setValue(row, MenuColumn, right.subMenu);
            rows_->setValue(row, CaptionColumn, right.caption);
            rows_->setValue(row, RightsColumn, right.granted);
            rowIds_.push_back(right.objId);
        }
        if (rights.empty())
            platform::Prompts::message(QStringLiteral("There are no rights objects to show."));
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description());
    }
    pg_->hide();
    setListsEnabled(true);
    grdAuth_->setFocus();
}

void ObjectRightsWindow::selectAll()
{
    const bool tick = cmdSelect_->text() == selectAllCaption;
    cmdSelect_->setText(tick ? QStringLiteral("deselect all") : selectAllCaption);
    grdAuth_->cancelRowEdits();
    for (qint32 row = 0; row < rows_->rowCount(); ++row)
        rows_->setValue(row, RightsColumn, tick);
}

void ObjectRightsWindow::save()
{
    const QString user = selectedUser();
    if (user.isEmpty())
        return;
    grdAuth_->commitRow();
    std::vector<ObjectRight> rights;
    for (qint32 row = 0; row < rows_->rowCount() && size_t(row) < rowIds_.size(); ++row) {
        ObjectRight right;
        right.objId = rowIds_[size_t(row)];
        right.granted = rows_->value(row, RightsColumn).toBool();
        rights.push_back(right);
    }
    // Nothing else can be chosen while the rights are written.
    setEnabled(false);
    pg_->setRange(0, 0);
    pg_->show();
    try {
        if (!company_)
            throw core::Error(QStringLiteral("The company database is not open."));
        ObjectRightsStore(*company_).save(user, rights);
    } catch (const core::Error& error) {
        reportFailure(QStringLiteral("cmdSave_Click"), error);
    }
    pg_->hide();
    setEnabled(true);
}

void ObjectRightsWindow::copy()
{
    const QString target = selectedUser();
    const QString source = cboUser1_->currentIndex() >= 0 ? cboUser1_->currentText() : QString();
    if (target.isEmpty() || source.isEmpty() || source == target)
        return;
    setEnabled(false);
    try {
        if (!company_)
            throw core::Error(QStringLiteral("The company database is not open."));
        ObjectRightsStore(*company_).copy(source, target);
    } catch (const core::Error& error) {
        setEnabled(true);
        reportFailure(QStringLiteral("cmdCopy_Click"), error);
        return;
    }
    setEnabled(true);
    refresh();
}

void ObjectRightsWindow::print(const QString& reportFile)
{
    if (!company_)
        return;
    try {
        common::VReport report;
        report.setConnection(*company_);
        report.setReportSource(reportFile);
        report.preview();
    } catch (const core::Error&) {
        // The wrapper reports what it can; nothing of its own here.
    }
}

void ObjectRightsWindow::reportFailure(const QString& procedure, const core::Error& error)
{
    platform::Prompts::message(core::errorMessage(error, procedure, core::ObjectKind::Form, formName),
                               QStringLiteral("Error"), platform::MessageIcon::Critical);
}

}  // namespace security

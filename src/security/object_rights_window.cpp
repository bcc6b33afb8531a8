/*
 * Lists one user's object rights in a grid, narrowed by module and sub-menu, and writes the ticked
 * state back. Choosing a module refills the sub-menu list, and selecting its first entry then
 * starts the reload, so both lists lead to refresh() by one path. refresh() keeps the grid rows
 * and rowIds_ in the same order, and writeRights() joins them again by position. The store object
 * is made anew for each operation on the company connection, so load() has to open the company
 * first.
 */
#include "security/object_rights_window.h"

#include "common/report_wrapper/vreport.h"
#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "security/object_rights_store.h"
#include "widgets/cls_grid.h"
#include "widgets/data_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace security {

namespace {

// Both texts stand in row 0 of their list and are recognised by that position, not by the text, so
// a module that happened to carry the same name would still filter.
const QString allModules = QStringLiteral("All Modules");
const QString allMenus = QStringLiteral("All Menus");

// The order must match the columns passed to createGrid(), since refresh() and writeRights()
// address cells by these numbers. The last entry is the column count for setDims().
enum ObjectColumn { ModuleColumn, MenuColumn, CaptionColumn, RightsColumn, ObjectColumnCount };

// The chosen entry's text, a blank entry's empty text included; nothing for
// the first ("All …") entry.
std::optional<QString> filterOf(const QListWidget* list)
{
    // Row -1 (nothing chosen) and row 0 both mean no filter. Above 0 there is a current item, so
    // the pointer needs no check.
    if (list->currentRow() > 0)
        return list->currentItem()->text();
    return std::nullopt;
}

}  // namespace

// load() comes last: it fills widgets that buildWidgets() makes, and its first module choice
// relies on the signals already being connected.
ObjectRightsWindow::ObjectRightsWindow(Security& security, QWidget* parent)
    : RightsWindow(security, QStringLiteral("frmAuth"), RightsColumn, 1, parent)
{
    setWindowTitle(QStringLiteral("User Authorities"));
    buildWidgets();
    load();
}

void ObjectRightsWindow::buildWidgets()
{
    createUserList();
    lstModules_ = new QListWidget(this);
    lstModules_->setObjectName(QStringLiteral("lstModules"));
    lstMenu_ = new QListWidget(this);
    lstMenu_->setObjectName(QStringLiteral("lstMenu"));
    // The first three columns are locked because writeRights() reads back nothing but the check
    // box; an edited caption would be lost.
    createGrid({widgets::GridColumn::text(QStringLiteral("Module"), 1500).lock(),
                widgets::GridColumn::text(QStringLiteral("Menu"), 1500).lock(),
                widgets::GridColumn::text(QStringLiteral("Object Name"), 3000).lock(),
                widgets::GridColumn::checkBox(QStringLiteral("Rights"), 700)});

    cboUser1_ = new QComboBox(this);
    cboUser1_->setObjectName(QStringLiteral("cboUser1"));
    auto* cmdCopy = button(QStringLiteral("Copy"), "cmdCopy");
    createButtons();

    QVBoxLayout* lists = userColumn();
    lists->addWidget(lstModules_);
    lists->addWidget(lstMenu_);
    auto* body = new QHBoxLayout;
    body->addLayout(lists, 1);
    body->addLayout(gridColumn(), 3);
    QHBoxLayout* bottom = buttonRow();
    // Inserting at 0 and 1 puts the copy source and its button ahead of what the row already
    // holds.
    bottom->insertWidget(0, cboUser1_);
    bottom->insertWidget(1, cmdCopy);
    auto* layout = new QVBoxLayout(this);
    buildMenu();
    // buildMenu() returns nothing, so the bar is looked up among the window's children; called
    // before buildMenu(), this would find none.
    layout->setMenuBar(findChild<QMenuBar*>());
    layout->addLayout(body);
    layout->addLayout(bottom);
    resize(900, 560);

    // Connected after the building is done, so no slot runs against a half-built window.
    connect(lstModules_, &QListWidget::currentRowChanged, this, &ObjectRightsWindow::moduleChosen);
    connect(lstMenu_, &QListWidget::currentRowChanged, this, &ObjectRightsWindow::subMenuChosen);
    connect(cmdCopy, &QPushButton::clicked, this, &ObjectRightsWindow::copy);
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
    openCompanyAndUsers();
    lstModules_->addItem(allModules);
    try {
        ObjectRightsStore store(company());
        // The copy sources are added before the modules are asked for, so they remain usable when
        // the second query fails.
        cboUser1_->addItems(store.copySources());
        lstModules_->addItems(store.modules());
    } catch (const core::Error&) {
        // The lists stay as far as they were filled.
    }
    // Filling an empty combo box selects its first entry. Clearing that makes copy() do nothing
    // until a source is picked on purpose.
    cboUser1_->setCurrentIndex(-1);
    // Adding items leaves the list without a current row, so this is a change from -1 to 0 and
    // runs moduleChosen(), which fills the sub-menu list for the first time.
    lstModules_->setCurrentRow(0);
}

// Refills the sub-menus for the chosen module and then selects the first entry, which reloads the
// grid through subMenuChosen().
void ObjectRightsWindow::moduleChosen()
{
    lstModules_->setEnabled(false);
    {
        // Clearing and refilling would otherwise signal row changes and reload the grid from a
        // half-filled list. The block ends before setCurrentRow(0), whose signal is wanted.
        const QSignalBlocker quiet(lstMenu_);
        lstMenu_->clear();
        lstMenu_->addItem(allMenus);
        // After a failed query the list holds just its first entry, and the grid can still load
        // without a sub-menu filter.
        try {
            lstMenu_->addItems(ObjectRightsStore(company()).subMenus(moduleFilter()));
        } catch (const core::Error&) {
        }
    }
    // From no entry to the first: the sub-menu choice runs.
    lstMenu_->setCurrentRow(0);
    // With a user chosen, refresh() has already enabled the list again; without one, this line
    // does it.
    lstModules_->setEnabled(true);
}

// Also reached from moduleChosen(), so a module change loads the grid once. Until a user is
// selected there is nothing to load.
void ObjectRightsWindow::subMenuChosen()
{
    if (!selectedUser().isEmpty())
        refresh();
}

std::optional<QString> ObjectRightsWindow::moduleFilter() const
{
    return filterOf(lstModules_);
}

std::optional<QString> ObjectRightsWindow::subMenuFilter() const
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
    // Disabling the widget that has the focus makes Qt pass the focus on by itself, so it is
    // parked on a button first and goes to the grid at the end.
    cmdSelect_->setFocus();
    setListsEnabled(false);
    showBusy(true);
    try {
        const std::vector<ObjectRight> rights = ObjectRightsStore(company()).rights(user, moduleFilter(), subMenuFilter());
        rows_->setDims(qint32(rights.size()), ObjectColumnCount);
        // The index in rowIds_ is the grid row: for rights with ids 40 and 17, row 0 belongs to 40
        // and row 1 to 17. The grid itself does not hold the id, so both must be filled in the
        // same loop.
        rowIds_.clear();
        for (qint32 row = 0; row < qint32(rights.size()); ++row) {
            const ObjectRight& right = rights[size_t(row)];
            rows_->setValue(row, ModuleColumn, right.module);
            rows_->setValue(row, MenuColumn, right.subMenu);
            rows_->setValue(row, CaptionColumn, right.caption);
            rows_->setValue(row, RightsColumn, right.granted);
            rowIds_.push_back(right.objId);
        }
        // An empty result is not an error: the grid has been set to no rows and the user is told
        // why it is blank.
        if (rights.empty())
            platform::Prompts::message(QStringLiteral("There are no rights objects to show."));
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description());
    }
    // Reached after a reported core::Error as well, so the lists do not stay disabled.
    showBusy(false);
    setListsEnabled(true);
    grdAuth_->setFocus();
}

// Sends the store the rows now in the grid, so a save under a filter leaves the rights outside it
// alone. Just the id and the tick are filled in; the texts stay empty because the save is about
// Rights alone.
void ObjectRightsWindow::writeRights(db::Connection& company, const QString& user)
{
    std::vector<ObjectRight> rights;
    // Bounded by both counts, so a grid row without an id is passed over instead of reading beyond
    // rowIds_.
    for (qint32 row = 0; row < rows_->rowCount() && size_t(row) < rowIds_.size(); ++row) {
        ObjectRight right;
        right.objId = rowIds_[size_t(row)];
        right.granted = rows_->value(row, RightsColumn).toBool();
        rights.push_back(right);
    }
    ObjectRightsStore(company).save(user, rights);
}

void ObjectRightsWindow::copy()
{
    const QString target = selectedUser();
    const QString source = cboUser1_->currentIndex() >= 0 ? cboUser1_->currentText() : QString();
    // The copy replaces the target's rights, so an unset user on either side, or the same user on
    // both, is turned away before the store is called.
    if (target.isEmpty() || source.isEmpty() || source == target)
        return;
    setEnabled(false);
    try {
        ObjectRightsStore(company()).copy(source, target);
    } catch (const core::Error& error) {
        // Enabled before the failure is reported, as the early return skips the line below.
        setEnabled(true);
        reportFailure(QStringLiteral("cmdCopy_Click"), error);
        return;
    }
    setEnabled(true);
    // Shows the target's new rights under the current filters, although the copy covered every
    // module.
    refresh();
}

// Both print entries come here and differ in the report file alone. The chosen user and the
// filters are not handed to the report.
void ObjectRightsWindow::print(const QString& reportFile)
{
    try {
        common::VReport report;
        report.setConnection(company());
        report.setReportSource(reportFile);
        report.preview();
    } catch (const core::Error&) {
        // No company, or the wrapper reported what it could.
    }
}

}  // namespace security

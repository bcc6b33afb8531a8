/*
 * Lets the user pick tables and add a column to them or drop it from them. Refresh fills the list
 * according to the chosen modification type, the user ticks tables, and Process hands the ticked
 * names to changeColumn, which reports back to the progress bar. The type and field name are read
 * afresh at each press, so the list may date from other settings; changeColumn's own check of each
 * table then skips those where there is nothing to do. Errors of type core::Error from either step
 * end in one message form.
 */
#include "shell/transfer/columns/column_utility_window.h"

#include "core/error.h"
#include "database/catalogue.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/transfer/window_parts.h"
#include "shell/transfer/columns/column_change.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::transfer {

namespace {

// Both the label of the first choice and the text that refresh and process compare against to tell
// adding from dropping, so any other choice counts as a drop.
const QString kAddField = QStringLiteral("Add Field");

void showTrapped(const core::Error& error, const char* procedure)
{
    platform::Prompts::message(core::errorMessage(error, QLatin1String(procedure), core::ObjectKind::Form,
                                                  QStringLiteral("frmSQLUtl")),
                               {}, platform::MessageIcon::Critical);
}

}  // namespace

// Leaves the table list empty: nothing is read from the database until Refresh is pressed.
ColumnUtilityWindow::ColumnUtilityWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      cboAlter_(new QComboBox),
      txtCol_(new QLineEdit),
      cboColType_(new QComboBox),
      lstTbl_(new QListWidget),
      pBar_(new QProgressBar)
{
    setObjectName(QStringLiteral("frmSQLUtl"));
    setWindowTitle(QStringLiteral("SQL Server Database Utilities"));
    setAttribute(Qt::WA_DeleteOnClose);
    cboAlter_->setObjectName(QStringLiteral("cboAlter"));
    cboAlter_->addItems({kAddField, QStringLiteral("Delete Field")});
    txtCol_->setObjectName(QStringLiteral("txtCol"));
    cboColType_->setObjectName(QStringLiteral("cboColType"));
    cboColType_->addItems(columnTypeNames());
    lstTbl_->setObjectName(QStringLiteral("lstTbl"));
    pBar_->setObjectName(QStringLiteral("pBar"));
    pBar_->setValue(0);
    QPushButton* cmdRefresh = namedButton("cmdRefresh", QStringLiteral("Refresh"));
    QPushButton* uncheck = namedButton("cmdSelect0", QStringLiteral("Un-Check All"));
    QPushButton* check = namedButton("cmdSelect1", QStringLiteral("Check All"));
    QPushButton* cmdProcess = namedButton("cmdProcess", QStringLiteral("Process Modification"));
    connect(cmdRefresh, &QPushButton::clicked, this, &ColumnUtilityWindow::refresh);
    // The button's clicked signal carries its own bool, so the lambda supplies the value that
    // setAllTicked needs.
    connect(uncheck, &QPushButton::clicked, this, [this] { setAllTicked(false); });
    connect(check, &QPushButton::clicked, this, [this] { setAllTicked(true); });
    connect(cmdProcess, &QPushButton::clicked, this, &ColumnUtilityWindow::process);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Table Modification Type:"), cboAlter_);
    form->addRow(QStringLiteral("Field Name:"), txtCol_);
    form->addRow(QStringLiteral("Field Type:"), cboColType_);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(cmdRefresh);
    ticks->addStretch();
    ticks->addWidget(uncheck);
    ticks->addWidget(check);
    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Status:")));
    status->addWidget(pBar_, 1);
    // Built on the window itself, this layout gives the widgets placed in it, and in the layouts
    // nested in it, the window as their parent, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Tables Selection:")));
    layout->addWidget(lstTbl_, 1);
    layout->addLayout(ticks);
    layout->addLayout(status);
    layout->addWidget(cmdProcess, 0, Qt::AlignRight);
}

void ColumnUtilityWindow::refresh()
{
    try {
        db::Connection& connection = session_.openedConnection();
        // The names are read before the list is cleared, so a failed reading leaves the old list
        // and its ticks in place.
        const QStringList tables = cboAlter_->currentText() == kAddField
                                       ? database::catalogue::userTables(connection)
                                       : tablesWithColumn(connection, txtCol_->text());
        lstTbl_->clear();
        for (const QString& table : tables) {
            // Passing the list to the constructor appends the item and makes the list its owner.
            // Each item starts unticked, so a refresh drops earlier ticks.
            auto* item = new QListWidgetItem(table, lstTbl_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const core::Error& error) {
        showTrapped(error, "cmdRefresh_Click");
    }
}

void ColumnUtilityWindow::setAllTicked(bool ticked)
{
    for (int row = 0; row < lstTbl_->count(); ++row)
        lstTbl_->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void ColumnUtilityWindow::process()
{
    QStringList ticked;
    for (int row = 0; row < lstTbl_->count(); ++row) {
        if (lstTbl_->item(row)->checkState() == Qt::Checked)
            ticked << lstTbl_->item(row)->text();
    }
    // The range covers all the listed tables, not just the ticked ones: with 3 of 10 ticked the
    // bar moves to 1, 2 and 3 out of 10. The minimum of 1 matters for an empty list, since a range
    // of 0 to 0 turns a QProgressBar into a busy indicator.
    pBar_->setRange(0, std::max(1, lstTbl_->count()));
    pBar_->setValue(0);
    const ColumnChange change = cboAlter_->currentText() == kAddField ? ColumnChange::Add : ColumnChange::Drop;
    try {
        changeColumn(session_.openedConnection(), change, ticked, txtCol_->text(), cboColType_->currentText(),
                     [this](int done) { pBar_->setValue(done); });
    } catch (const core::Error& error) {
        // Returning here leaves the bar at the last table finished, while a full run sets it back
        // to 0.
        showTrapped(error, "cmdProcess_Click");
        return;
    }
    pBar_->setValue(0);
}

}  // namespace shell::transfer

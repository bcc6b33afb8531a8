/*
 * Sets up the change log: creates its table and puts triggers on the tables the user moves to the
 * right-hand list. choice_ holds both lists and their selected rows, while the list widgets only
 * show it: each command changes choice_ first and showChoice then redraws both. load opens the
 * window's own connection and reads the tables, the location and the state of the log table.
 * createTriggers hands both lists, the check box and the location text to trigger_setup and shows
 * what comes back.
 */
#include "shell/transfer/changelog/change_log_setup_window.h"

#include "core/error.h"
#include "database/change_log.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/transfer/window_parts.h"
#include "shell/transfer/changelog/trigger_setup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

namespace shell::transfer {

namespace {

QListWidget* list(const char* name)
{
    auto* made = new QListWidget;
    made->setObjectName(QLatin1String(name));
    return made;
}

// Clearing and refilling fire currentRowChanged, which writes the passing row back into choice_.
// The wanted row is passed by value, so it survives this, and setting it last brings choice_ and
// the widget into step again.
void fill(QListWidget* widget, const QStringList& names, int selected)
{
    widget->clear();
    widget->addItems(names);
    widget->setCurrentRow(selected);
}

}  // namespace

ChangeLogSetupWindow::ChangeLogSetupWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      cmdCrLog_(namedButton("cmdCrLog", QStringLiteral("Create Log Table"))),
      txtLocID_(new QLineEdit(QStringLiteral("1"))),
      list1_(list("List1")),
      list2_(list("List2")),
      pBar_(new QProgressBar),
      chkDel_(new QCheckBox(QStringLiteral("Delete Triggers for Unselected Tables")))
{
    setObjectName(QStringLiteral("frmCT"));
    setWindowTitle(QStringLiteral("SQL Server - Create Trigger"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtLocID_->setObjectName(QStringLiteral("txtLocID"));
    pBar_->setObjectName(QStringLiteral("pBar"));
    // Shown only while createTriggers runs.
    pBar_->hide();
    chkDel_->setObjectName(QStringLiteral("chkDel"));
    list2_->setStyleSheet(QStringLiteral("color: blue"));

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Exit"), this, &QWidget::close)->setObjectName(QStringLiteral("mnuExit"));
    QMenu* tables = menus->addMenu(QStringLiteral("&Tables"));
    tables->addAction(QStringLiteral("&Select All"), this, &ChangeLogSetupWindow::selectAll)
        ->setObjectName(QStringLiteral("mnuSelectAll"));
    tables->addAction(QStringLiteral("&Clear All"), this, &ChangeLogSetupWindow::clearAll)
        ->setObjectName(QStringLiteral("mnuClearAll"));
    tables->addSeparator();
    tables->addAction(QStringLiteral("&Create Trigger"), this, &ChangeLogSetupWindow::createTriggers)
        ->setObjectName(QStringLiteral("mnuCreate"));

    QPushButton* cmdAdd = namedButton("cmdAdd", QStringLiteral(">>"));
    QPushButton* cmdRemove = namedButton("cmdRemove", QStringLiteral("<<"));
    QPushButton* cmdCreate = namedButton("cmdCreate", QStringLiteral("Create"));
    QPushButton* cmdClose = namedButton("cmdClose", QStringLiteral("Close"));
    connect(cmdCrLog_, &QPushButton::clicked, this, &ChangeLogSetupWindow::createLogTable);
    connect(cmdAdd, &QPushButton::clicked, this, &ChangeLogSetupWindow::add);
    connect(cmdRemove, &QPushButton::clicked, this, &ChangeLogSetupWindow::remove);
    // A double click first makes the item the current row, so choice_ already knows it and add
    // needs no argument; the signal's item is dropped.
    connect(list1_, &QListWidget::itemDoubleClicked, this, &ChangeLogSetupWindow::add);
    connect(list2_, &QListWidget::itemDoubleClicked, this, &ChangeLogSetupWindow::remove);
    // These two keep the selected rows of choice_ current. Without them, add and remove would work
    // on the row of the last redraw and not on the one the user clicked.
    connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) { choice_.selectLeft(row); });
    connect(list2_, &QListWidget::currentRowChanged, this, [this](int row) { choice_.selectRight(row); });
    connect(cmdCreate, &QPushButton::clicked, this, &ChangeLogSetupWindow::createTriggers);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QGridLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(cmdCrLog_, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Location ID:")), 0, 2, Qt::AlignRight);
    layout->addWidget(txtLocID_, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("Table Selection:")), 1, 0);
    layout->addWidget(list1_, 2, 0, 2, 1);
    layout->addWidget(cmdAdd, 2, 1);
    layout->addWidget(cmdRemove, 3, 1);
    layout->addWidget(list2_, 2, 2, 2, 2);
    layout->addWidget(pBar_, 4, 0, 1, 4);
    layout->addWidget(chkDel_, 5, 0, 1, 2);
    layout->addWidget(cmdCreate, 5, 2);
    layout->addWidget(cmdClose, 5, 3);

    // Comes last because it fills widgets and relies on the connections made above.
    load(session.openedConnection().connectionString());
}

// Kept out of the header, where db::Connection is only declared and could not be deleted by the
// unique_ptr.
ChangeLogSetupWindow::~ChangeLogSetupWindow() = default;

// A step that fails is passed over, as a catalogue read without rows.
void ChangeLogSetupWindow::load(const QString& connectionString)
{
    // Created outside the try block, so the pointer is set even when open() fails. createLogTable
    // and createTriggers use it without a null check, and their calls then fail with an error they
    // catch.
    connection_ = std::make_unique<db::Connection>(connectionString);
    QStringList tables;
    try {
        connection_->open();
        // The first failure skips the rest of the block: if the tables cannot be listed, the
        // location keeps the "1" from the constructor and Create Log Table stays enabled.
        tables = trigger_setup::listedTables(*connection_);
        txtLocID_->setText(trigger_setup::currentLocation(*connection_));
        cmdCrLog_->setEnabled(!database::changelog::logTableExists(*connection_));
    } catch (const core::Error&) {
    }
    // Runs after a failure too, then with the tables read so far or with none, so the window
    // always opens with a defined choice. It starts with select all, not with an empty selection.
    choice_.reset(tables);
    selectAll();
}

// Redraws both lists, since moving a table changes both, and takes the selected rows from choice_
// because refilling a widget loses its own.
void ChangeLogSetupWindow::showChoice()
{
    fill(list1_, choice_.left(), choice_.leftSelected());
    fill(list2_, choice_.right(), choice_.rightSelected());
}

void ChangeLogSetupWindow::selectAll()
{
    choice_.selectAll();
    showChoice();
}

void ChangeLogSetupWindow::clearAll()
{
    choice_.clearAll();
    showChoice();
}

// Moves what choice_ holds as selected on the left. The widgets are not edited directly, so order
// and next selection are decided in choice_ alone.
void ChangeLogSetupWindow::add()
{
    choice_.add();
    showChoice();
}

void ChangeLogSetupWindow::remove()
{
    choice_.remove();
    showChoice();
}

void ChangeLogSetupWindow::createLogTable()
{
    try {
        // Asked again at the click, since the table may have been created elsewhere after load
        // looked.
        if (!database::changelog::logTableExists(*connection_))
            database::changelog::createLogTables(*connection_);
    } catch (const core::Error&) {
    }
    // Disabled whether the table was created, was there already or an error was caught; no message
    // is shown in any of these cases.
    cmdCrLog_->setEnabled(false);
}

void ChangeLogSetupWindow::createTriggers()
{
    // Leaves room for one step for each table of both lists: 12 on the left and 8 on the right
    // give a range of 0 to 20. The left list counts too because it is also passed on, for the
    // option that deletes triggers of unselected tables.
    pBar_->setRange(0, int(choice_.left().size() + choice_.right().size()));
    pBar_->setValue(0);
    pBar_->show();
    // Declared outside the try block because its message is read after it.
    trigger_setup::Outcome outcome;
    try {
        // Each call of the callback moves the bar on by one. The location is passed as typed,
        // without a check in this window.
        outcome = trigger_setup::createTriggers(*connection_, choice_.left(), choice_.right(), chkDel_->isChecked(),
                                                txtLocID_->text(), [this] { pBar_->setValue(pBar_->value() + 1); });
    } catch (const core::Error& error) {
        // Hidden before the message opens, so no half-filled bar stands behind it.
        pBar_->hide();
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
        return;
    }
    pBar_->hide();
    // Reached when the call did not throw. Tables that were refused are reported in one message at
    // the end; with an empty text nothing is shown.
    if (const QString refused = outcome.message(); !refused.isEmpty())
        platform::Prompts::message(refused, windowTitle(), platform::MessageIcon::Exclamation);
}

}  // namespace shell::transfer

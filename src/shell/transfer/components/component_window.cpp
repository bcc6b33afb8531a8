/*
 * Shows the program and its libraries in a table and lets the user put libraries on the control
 * library list or take them off. The table itself is the model: fill() writes every row from a
 * fresh listing, and registerRow reads the path and identifier back out of the row's cells. The
 * register commands end with another fill(), since the status texts are worked out by the listing
 * and not changed in place.
 */
#include "shell/transfer/components/component_window.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "platform/settings/app_settings.h"
#include "shell/company_session.h"
#include "shell/program_title.h"
#include "shell/splash_window.h"
#include "shell/transfer/components/program_components.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell::transfer {

namespace {

// Widths in pixels of the original's twips (15 to a pixel); the path
// column is hidden.
const struct {
    const char* header;
    int width;
} kColumns[] = {{"TypeLib Name", 103}, {"Description", 207}, {"Version", 64}, {"Registered", 67},
                {"TypeLib Path", 0},   {"Status", 67},       {"GUID", 256}};
// These two are positions in kColumns and equally in the texts fill() gives each item, so a column
// added or moved has to change in all three places.
constexpr int kPathColumn = 4;
constexpr int kIdentifierColumn = 6;

}  // namespace

ComponentWindow::ComponentWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), lblFolder_(new QLabel), listView_(new QTreeWidget)
{
    setObjectName(QStringLiteral("frmTypeLib"));
    setWindowTitle(QStringLiteral("TypeLib Register/UnRegister Utility"));
    // Qt deletes the window once a close is accepted, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    lblFolder_->setObjectName(QStringLiteral("lblFolder"));
    listView_->setObjectName(QStringLiteral("ListView1"));
    listView_->setRootIsDecorated(false);
    QStringList headers;
    for (const auto& column : kColumns)
        headers << QLatin1String(column.header);
    listView_->setHeaderLabels(headers);

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuTypeLib_ = file->addMenu(QStringLiteral("TypeLib"));
    mnuTypeLib_->setObjectName(QStringLiteral("mnuTypeLib"));
    const auto command = [this](QMenu* menu, const char* caption, const char* name, auto run) {
        // With the window as context object, a command is disconnected when the window is
        // destroyed.
        menu->addAction(QLatin1String(caption), this, run)->setObjectName(QLatin1String(name));
    };
    command(mnuTypeLib_, "&Register", "mnuRegister", [this] { registerSelected(true); });
    command(mnuTypeLib_, "UnRegister", "mnuUnRegister", [this] { registerSelected(false); });
    mnuTypeLib_->addSeparator();
    command(mnuTypeLib_, "Register All", "mnuRegisterAll", [this] { registerAll(true); });
    command(mnuTypeLib_, "UnRegister All", "mnuUnRegisterAll", [this] { registerAll(false); });
    QMenu* help = mnuTypeLib_->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    command(help, "&About", "mnuAbout", [this] { SplashWindow(this).exec(); });
    file->addSeparator();
    command(file, "&Exit", "mnuExit", [this] { close(); });
    // Hides the bar alone; mnuTypeLib_ stays usable, which the pop-up below relies on.
    menus->setVisible(session.user() == u"KESTRIX");
    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scrolling view reports the point in its viewport's coordinates, so mapping from the view
    // itself would shift the menu by the header's height.
    connect(listView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuTypeLib_->popup(listView_->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(lblFolder_);
    layout->addWidget(listView_);
    resize(800, 360);

    lblFolder_->setText(componentFolder());
    fill();
    for (int column = 0; column < int(std::size(kColumns)); ++column) {
        listView_->setColumnWidth(column, kColumns[column].width);
        // Width 0 stands for hidden. The column's text is still there for registerRow to read.
        listView_->setColumnHidden(column, kColumns[column].width == 0);
    }
}

void ComponentWindow::fill()
{
    // The company connection opens when the versions are read.
    const ComponentListing listing = listProgramComponents(session_.connection(), true);
    // Cleared only after the listing was read, so a listing that throws leaves the old rows
    // standing.
    listView_->clear();
    for (const ComponentRow& row : listing.rows)
        new QTreeWidgetItem(listView_, {row.name, row.description, row.version, row.registered, row.path, row.status,
                                        row.identifier});
    for (const QString& error : listing.errors)
        platform::Prompts::message(error);
}

void ComponentWindow::registerSelected(bool on)
{
    const QTreeWidgetItem* row = listView_->currentItem();
    if (!row) {
        platform::Prompts::message(core::errorMessage(core::Error(QStringLiteral("No component is selected.")),
                                                      on ? QStringLiteral("mnuRegister_Click")
                                                         : QStringLiteral("mnuUnRegister_Click"),
                                                      core::ObjectKind::Form, objectName()));
        return;
    }
    registerRow(row, on);
    // This deletes the item `row` points to, so nothing may use it afterwards.
    fill();
}

void ComponentWindow::registerAll(bool on)
{
    // registerRow reports its own core::Error, so one failing library does not stop the others.
    // The refresh waits for the end of the loop because fill() replaces the items being walked.
    for (int index = 0; index < listView_->topLevelItemCount(); ++index)
        registerRow(listView_->topLevelItem(index), on);
    fill();
}

void ComponentWindow::registerRow(const QTreeWidgetItem* row, bool on)
{
    if (row->text(kIdentifierColumn) == QLatin1String("EXE"))
        return;
    try {
        // A temporary object is enough: it holds only the build's names, while the stored entries
        // are read from and saved to the machine value by its methods.
        ControlLibraryList libraries = programControlLibraries();
        if (on)
            libraries.registerLibrary(row->text(kPathColumn));
        else
            libraries.unregisterLibrary(row->text(kPathColumn));
    } catch (const core::Error& error) {
        platform::Prompts::message(core::errorMessage(error, on ? QStringLiteral("MyRegister") : QStringLiteral("MyUnRegister"),
                                                      core::ObjectKind::Form, objectName()));
    }
}

void ComponentWindow::closeEvent(QCloseEvent* event)
{
    // The label is set once, in the constructor, so the value saved is componentFolder() with its
    // closing slash.
    platform::AppSettings().save(programTitle(), QStringLiteral("Setting"), QStringLiteral("Folder"),
                                 lblFolder_->text());
    QWidget::closeEvent(event);
}

}  // namespace shell::transfer

/*
 * Runs the shell's main window: navigation on the left, the item list on the right, and the menus,
 * tool bar and status bar around them. An activation or first showing without a logged-in user
 * makes event() queue openCompany(), and a successful login fills the window through
 * showCompany(). A chosen node goes to fillModuleList(), and an opened item to the dispatcher,
 * which shares windows_ with this class. The flags loginRunning_, loginQueued_ and
 * awaitingDeactivation_ together keep logins from overlapping or repeating at once. The layout is
 * stored in twips and converted to pixels when it is applied.
 */
#include "shell/main_window.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "security/user_names.h"
#include "shell/company_session.h"
#include "shell/dispatcher.h"
#include "shell/error_message.h"
#include "shell/favourites_store.h"
#include "shell/groups_bar.h"
#include "shell/item_list_view.h"
#include "shell/main_window_texts.h"
#include "shell/module_list_builder.h"
#include "shell/navigation_catalogue.h"
#include "shell/options_dialog.h"
#include "shell/program_title.h"
#include "shell/shell_config.h"
#include "shell/splitter_position.h"
#include "shell/suite_pictures.h"
#include "shell/transfer/components/component_window.h"
#include "shell/transfer/components/program_components.h"
#include "shell/window_placement.h"
#include "shell/visible_navigation.h"
#include "widgets/twips.h"
#include "widgets/window_position.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace shell {

namespace {

// Holds the node's key on each tree item. The next role, Qt::UserRole + 1, holds the name of the
// picture the node shows while collapsed.
constexpr int kNavigationKeyRole = Qt::UserRole;
// The window's size is left open; it opens at this size, or at the screen's
// when that is smaller.
constexpr QSize kDesignSize(1024, 700);
// Least widths of the name, type and detail columns. loadLayout() raises smaller stored values to
// these, so a stored 400 for the type column becomes 1000.
constexpr int kColumnMinimumsTwips[] = {2800, 1000, 1000};

// Rounds to the nearest whole number, halves away from zero: a leading number of 2.5 gives 3.
int configNumber(const QString& name)
{
    return int(std::lround(leadingNumber(readConfig(name))));
}

// Looks beside the executable rather than in the current directory, so the result does not depend
// on where the program was started. The file need not exist; loadPictures() checks that itself.
QString programFile(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

}  // namespace

// The order of the steps matters. loadLayout() ticks the actions made by buildMenus(), sizes the
// panes made by buildPanes() and measures against the width set by placeOnScreen(). The placement
// is handed over last, because it refers to itemList_.
MainWindow::MainWindow(CompanySession& session, Layout layout, QWidget* parent)
    : QMainWindow(parent), session_(session), dispatcher_(std::make_unique<Dispatcher>(session, windows_))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(designCaption);
    setWindowIcon(QIcon(suiteLogo(64)));
    setMinimumWidth(widgets::DesignUnits(this).across(3000));
    buildMenus();
    buildToolBar();
    buildPanes();
    buildStatusBar();
    placeOnScreen();
    if (layout == Layout::Read)
        loadLayout();
    dispatcher_->setPlacement(WindowPlacement(*this, *itemList_));
}

// Defined here, where dispatcher.h is included, because destroying dispatcher_ needs the complete
// Dispatcher type.
MainWindow::~MainWindow() = default;

// Limits width and height separately: with 1280 by 650 available, the window becomes 1024 by 650.
void MainWindow::placeOnScreen()
{
    const QRect available = screen()->availableGeometry();
    resize(kDesignSize.boundedTo(available.size()));
    widgets::centreWindowOn(*this, available);
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* open = file->addAction(QStringLiteral("Open Company"), this, &MainWindow::openCompany);
    open->setObjectName(QStringLiteral("mnuOpenCompany"));
    QAction* close = file->addAction(QStringLiteral("Close Company"), this, &MainWindow::closeCompany);
    close->setObjectName(QStringLiteral("mnuCloseCompany"));
    file->addSeparator();
    file->addAction(QStringLiteral("Print Destination"))->setEnabled(false);
    file->addAction(QStringLiteral("&Printer Setup"), this, &MainWindow::printerSetup);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("&Exit"), [] { QCoreApplication::exit(0); });
    exit->setObjectName(QStringLiteral("mnuExit"));

    viewMenu_ = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu_->setObjectName(QStringLiteral("mnuView"));
    for (const char* text : {"&Toolbar", "Status Bar"}) {
        QAction* shown = viewMenu_->addAction(QLatin1String(text));
        shown->setCheckable(true);
        shown->setChecked(true);
        shown->setEnabled(false);
    }
    viewMenu_->addSeparator();
    const char* modes[] = {"Large Icons", "&Small Icons", "List", "Details"};
    // The position in modes is the mode's number in ItemListView::Mode and also its index in
    // modeActions_, so the texts must stay in the order of that enum.
    for (int mode = 0; mode < 4; ++mode) {
        QAction* action = viewMenu_->addAction(QLatin1String(modes[mode]), [this, mode] { setListViewMode(mode); });
        // A click toggles a checkable action by itself, so choosing the ticked mode again would
        // untick it; setListViewMode() sets the tick anew each time.
        action->setCheckable(true);
        modeActions_.append(action);
    }
    viewMenu_->addSeparator();
    viewMenu_->addAction(QStringLiteral("&Refresh"), this, [this] { itemList_->update(); });
    viewMenu_->addSeparator();
    viewMenu_->addAction(QStringLiteral("Options"), this, &MainWindow::showOptions);

    // Pop-ups only, never on the menu bar.
    windowMenu_ = new QMenu(QStringLiteral("&Window"), this);
    windowMenu_->setObjectName(QStringLiteral("mnuWindow"));
    hiddenMenu_ = new QMenu(QStringLiteral("&Hidden"), this);
    hiddenMenu_->setObjectName(QStringLiteral("mnuHidden"));
    // The entries of this menu work on popupKey_, which showListPopup() stores before the menu
    // opens, and not on the list's current item.
    hiddenMenu_->addAction(QStringLiteral("&Open"), this, [this] {
        if (!popupKey_.isEmpty())
            openModule(popupKey_);
    });
    hiddenMenu_->addAction(QStringLiteral("Add to Favourite"), this, &MainWindow::addFavourite);
    hiddenMenu_->addAction(QStringLiteral("Delete from Favourite"), this, &MainWindow::deleteFavourite);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Contents"))->setEnabled(false);
    help->addAction(QStringLiteral("&Index"))->setEnabled(false);
    help->addSeparator();
    help->addAction(QStringLiteral("Version Information"), this, &MainWindow::showVersionInformation);
    help->addAction(QStringLiteral("About"));
}

void MainWindow::buildToolBar()
{
    QToolBar* toolBar = addToolBar(QStringLiteral("Toolbar"));
    toolBar->setObjectName(QStringLiteral("tbToolBar"));
    toolBar->setMovable(false);
    // Each button's key is also its tool tip; mode: the list view mode it
    // sets, -1 for none.
    const struct {
        const char* key;
        QStyle::StandardPixmap picture;
        int mode;
    } buttons[] = {
        {"Open", QStyle::SP_DialogOpenButton, -1},
        {"Cut", QStyle::SP_DialogDiscardButton, -1},
        {"Copy", QStyle::SP_FileDialogContentsView, -1},
        {"Paste", QStyle::SP_DialogSaveButton, -1},
        {"Delete", QStyle::SP_TrashIcon, -1},
        {"Properties", QStyle::SP_FileDialogInfoView, -1},
        {"View Large Icons", QStyle::SP_FileDialogContentsView, 0},
        {"View Small Icons", QStyle::SP_FileDialogListView, 1},
        {"View List", QStyle::SP_FileDialogListView, 2},
        {"View Details", QStyle::SP_FileDialogDetailedView, 3},
        {"Sort Ascending", QStyle::SP_ArrowUp, -1},
        {"Sort Descending", QStyle::SP_ArrowDown, -1},
        {"Find", QStyle::SP_FileDialogStart, -1},
    };
    // "Open" and "Properties" are recognised by their key, the view buttons by a mode of 0 or
    // more. The handler captures the mode by value because the table is local to this function and
    // gone when a button is pressed.
    for (const auto& button : buttons) {
        const QString key = QLatin1String(button.key);
        QAction* action = toolBar->addAction(style()->standardIcon(button.picture), key);
        action->setObjectName(key);
        action->setToolTip(key);
        if (key == QLatin1String("Open"))
            connect(action, &QAction::triggered, this, &MainWindow::openCompany);
        else if (key == QLatin1String("Properties"))
            connect(action, &QAction::triggered, this, &MainWindow::showOptions);
        else if (button.mode >= 0)
            connect(action, &QAction::triggered, this, [this, mode = button.mode] { setListViewMode(mode); });
    }
}

void MainWindow::buildPanes()
{
    splitter_ = new QSplitter(this);
    splitter_->setObjectName(QStringLiteral("imgSplitter"));
    splitter_->setChildrenCollapsible(false);

    // The splitter takes children in the order they are created, so this stack is pane 0 and
    // listPane is pane 1. sizeControls() and navigationWidthTwips() read the navigation's width
    // from index 0.
    navigation_ = new QStackedWidget(splitter_);
    navigation_->setMinimumWidth(widgets::DesignUnits(this).across(500));
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("tvTreeView"));
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    bar_ = new GroupsBar;
    navigation_->addWidget(bar_);
    navigation_->addWidget(tree_);
    // A node chosen by the keyboard fills the list as a click does; a click
    // fills it once, when the button is released.
    treeViewport_ = tree_->viewport();
    // Mouse events reach the viewport, not the tree itself. The filter sees a press before the
    // tree handles it, so treeButtonDown_ is already set when that press changes the current item.
    treeViewport_->installEventFilter(this);
    // The node is null when the tree loses its current item, as when it is cleared. A change made
    // with a mouse button down is left to itemClicked; without that test a click would build the
    // list twice.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node && !treeButtonDown_)
            fillModuleList(node->data(0, kNavigationKeyRole).toString());
    });
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { fillModuleList(node->data(0, kNavigationKeyRole).toString()); });
    // An open node shows "Open" for the company and "Folder" for the others. Collapsing brings
    // back the picture name that buildTree() stored on the node.
    connect(tree_, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* node) {
        node->setIcon(0, pictureFor(node->data(0, kNavigationKeyRole).toString() == companyNodeKey ? QStringLiteral("Open")
                                                                                          : QStringLiteral("Folder")));
    });
    connect(tree_, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* node) { node->setIcon(0, pictureFor(node->data(0, Qt::UserRole + 1).toString())); });
    connect(tree_, &QWidget::customContextMenuRequested, this, &MainWindow::popupWindowMenu);
    // A click on the company's group opens the window menu, just as a context menu request in the
    // tree does; the other groups do nothing here.
    connect(bar_, &GroupsBar::groupClicked, this, [this](const QString& key) {
        if (key == companyNodeKey)
            popupWindowMenu();
    });
    connect(bar_, &GroupsBar::itemClicked, this, [this](const QString& key) { fillModuleList(key); });

    auto* listPane = new QWidget(splitter_);
    listPane->setObjectName(QStringLiteral("Picture1"));
    auto* title = new QLabel(QStringLiteral("Kestrix ERP"), listPane);
    title->setObjectName(QStringLiteral("Label1"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    title->setFont(big);
    logo_ = new QLabel(listPane);
    logo_->setPixmap(suiteLogo(64));
    lblCompany_ = new QLabel(QStringLiteral("Company ID & Name"), listPane);
    lblCompany_->setObjectName(QStringLiteral("lblCompany"));
    lblUser_ = new QLabel(QStringLiteral("Logged on User Name"), listPane);
    lblUser_->setObjectName(QStringLiteral("lblUser"));
    itemList_ = new ItemListView(listPane);
    connect(itemList_, &ItemListView::opened, this, &MainWindow::openModule);
    connect(itemList_, &ItemListView::selected, this, [this](const QString& key) { statusText_->setText(key); });
    connect(itemList_, &ItemListView::popupRequested, this, &MainWindow::showListPopup);

    auto* heading = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    lines->addWidget(title);
    lines->addWidget(lblCompany_);
    lines->addWidget(lblUser_);
    heading->addLayout(lines, 1);
    heading->addWidget(logo_, 0, Qt::AlignTop);
    auto* pane = new QVBoxLayout(listPane);
    const widgets::DesignUnits units(listPane);
    pane->setContentsMargins(units.across(225), units.down(150), units.across(225), units.down(150));
    pane->addLayout(heading);
    pane->addSpacing(units.down(300));
    pane->addWidget(itemList_, 1);

    // Only the list pane has a stretch factor, so extra width goes to it first.
    splitter_->setStretchFactor(1, 1);
    // The position arrives in pixels from the splitter's left edge, while sizeControls() expects
    // twips. Its setSizes() call does not send splitterMoved, so the two do not call each other in
    // a loop.
    connect(splitter_, &QSplitter::splitterMoved, this,
            [this](int position) { sizeControls(widgets::DesignUnits(this).twipsAcross(position)); });
    setCentralWidget(splitter_);
}

void MainWindow::buildStatusBar()
{
    statusText_ = new QLabel(QStringLiteral(" Ready"));
    statusText_->setObjectName(QStringLiteral("sbPanel1"));
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    statusBar()->addWidget(statusText_, 1);
    for (const char* panel : {"CAPS", "NUM", "INS"})
        statusBar()->addPermanentWidget(new QLabel(QLatin1String(panel)));
    auto* fifth = new QLabel;
    fifth->setObjectName(QStringLiteral("sbPanel5"));
    fifth->setMinimumWidth(widgets::DesignUnits(this).across(600));
    // eventFilter() recognises this label by its object name, so the name and the test there must
    // change together.
    fifth->installEventFilter(this);
    statusBar()->addPermanentWidget(fifth);
}

// Reads the values that saveLayout() writes. A stored first column of 1500 twips is raised to 2800
// before it is converted to pixels. A stored mode outside 0 to 3 brings up the error of
// setListViewMode(), and the list keeps the mode it had.
void MainWindow::loadLayout()
{
    setListViewMode(configNumber(QStringLiteral("oListView")));
    sizeControls(configNumber(QStringLiteral("oTreeView")));
    int columns[3];
    for (int i = 0; i < 3; ++i)
        columns[i] = widgets::DesignUnits(this).across(
            std::max(configNumber(QStringLiteral("lvCol%1").arg(i + 1)), kColumnMinimumsTwips[i]));
    itemList_->setColumnWidths(columns[0], columns[1], columns[2]);
}

// Takes the wanted splitter position in twips, passes it through heldSplitterPosition() together
// with the window's width, and gives the list what is left. With a window of 1024 pixels, a handle
// of 4 and a navigation of 300, the list gets 720. Both widths are kept from going below 0, and
// sizes that already fit are not set again.
void MainWindow::sizeControls(int xTwips)
{
    const widgets::DesignUnits units(this);
    const int navigation = std::max(units.across(heldSplitterPosition(xTwips, units.twipsAcross(width()))), 0);
    const int panes = width() - splitter_->handleWidth();
    if (splitter_->sizes().value(0) != navigation)
        splitter_->setSizes({navigation, std::max(panes - navigation, 0)});
}

// Measures the pane as it stands, so a position the user dragged to is what saveLayout() stores
// and resizeEvent() starts from.
int MainWindow::navigationWidthTwips() const
{
    return widgets::DesignUnits(this).twipsAcross(splitter_->sizes().value(0));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Runs after the base class has handled the new size, and checks the present navigation width
    // against the changed window width.
    sizeControls(navigationWidthTwips());
}

// One try block covers all the writes: a failure leaves the values written before it in place and
// skips the rest. The columns are numbered from 1, as loadLayout() reads them.
void MainWindow::saveLayout()
{
    try {
        writeConfig(QStringLiteral("oTreeView"), QString::number(navigationWidthTwips()));
        writeConfig(QStringLiteral("oListView"), QString::number(itemList_->mode()));
        const QList<int> widths = itemList_->columnWidths();
        for (int i = 0; i < widths.size(); ++i)
            writeConfig(QStringLiteral("lvCol%1").arg(i + 1), QString::number(widgets::DesignUnits(this).twipsAcross(widths[i])));
    } catch (...) {
        // The window closes whatever fails here.
    }
}

// The menu, the tool bar and loadLayout() all change the mode through here, which keeps the ticks
// in step with the list. The ticks are cleared before the range check, so a mode such as 4 leaves
// no action ticked.
void MainWindow::setListViewMode(int mode)
{
    for (QAction* action : modeActions_)
        action->setChecked(false);
    if (mode < 0 || mode >= modeActions_.size())
        return showError(QStringLiteral("The list view mode %1 does not exist.").arg(mode));
    modeActions_[mode]->setChecked(true);
    itemList_->setMode(mode);
}

// Only watches: the event goes on to the base class, so the tree still handles its own clicks.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == treeViewport_) {
        if (event->type() == QEvent::MouseButtonPress)
            treeButtonDown_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            treeButtonDown_ = false;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("sbPanel5"))
        platform::Prompts::message(QStringLiteral("You have double click on Panel 5"), programTitle());
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event)
{
    // Leaving the window ends the wait that openCompany() began, so a later activation without a
    // user may start a login again.
    if (event->type() == QEvent::WindowDeactivate && !loginRunning_)
        awaitingDeactivation_ = false;
    // The first showing counts as an activation: without a window manager
    // the window system activates nothing.
    const bool firstShow = event->type() == QEvent::Show && !shown_;
    if (firstShow)
        shown_ = true;
    // The first showing and an activation can follow each other closely; loginQueued_ lets only
    // the first of them queue a login.
    if ((event->type() == QEvent::WindowActivate || firstShow) && !session_.loggedIn() && !loginRunning_
        && !awaitingDeactivation_ && !loginQueued_) {
        loginQueued_ = true;
        // Queued, so the login starts from the event loop once this event has been handled, rather
        // than in the middle of showing or activating the window.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Reset before the login, not after it: from here on loginRunning_ guards against
                // a second one.
                loginQueued_ = false;
                openCompany();
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void MainWindow::openCompany()
{
    // Requests can come from the menu, the tool bar and the call queued in event(); one that
    // arrives while the session is still busy with a login is dropped.
    if (loginRunning_)
        return;
    loginRunning_ = true;
    // The session gets closeWindowsOfPreviousSession() as a callback. It returns false when the
    // user declines or a window refuses to close.
    const auto outcome = session_.openCompany([this] { return closeWindowsOfPreviousSession(); });
    loginRunning_ = false;
    // The activation that follows the login window's closing starts no
    // second login; the next one after leaving the window does.
    awaitingDeactivation_ = true;
    switch (outcome) {
    case CompanySession::Outcome::Opened: showCompany(); break;
    case CompanySession::Outcome::Failed:
        // If a company is still open after the failure, the tree and the list still belong to it
        // and stay.
        if (!session_.hasCompany()) {
            tree_->clear();
            itemList_->clear();
        }
        break;
    case CompanySession::Outcome::Cancelled:
    case CompanySession::Outcome::Kept: break;
    }
}

QList<QWidget*> MainWindow::sessionWindows() const
{
    // The module windows, and the security windows, which work for the
    // logged-in user too; the main window's own dialogs stay.
    QList<QWidget*> open = windows_.windows();
    // Windows whose parent is this one, such as the options dialog, are left out, and so are
    // hidden and modal ones. The windows found here come after the tracked ones, so a caller that
    // closes from the end closes them first.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && window->parentWidget() != this && !open.contains(window)
            && !window->isModal())
            open.append(window);
    }
    return open;
}

bool MainWindow::closeWindowsOfPreviousSession()
{
    const QList<QWidget*> open = sessionWindows();
    if (open.isEmpty())
        return true;
    // The caption still names the company that is open now, because showCompany() changes it only
    // after the login has succeeded.
    const auto answer = platform::Prompts::message(
        QStringLiteral("The windows open on %1 close before the company opens. Close them?")
            .arg(windowTitle()),
        QStringLiteral("Open Company"), platform::MessageIcon::Question, platform::MessageButtons::YesNo);
    if (answer != platform::MessageAnswer::Yes)
        return false;
    // Stops at the first window that refuses to close; those closed before it stay closed.
    for (auto window = open.rbegin(); window != open.rend(); ++window) {
        if (!(*window)->close())
            return false;
    }
    return true;
}

void MainWindow::showCompany()
{
    // Cleared first, so no items of the company shown before remain beside the new navigation.
    itemList_->clear();
    buildNavigation();
    const security::Security& security = session_.security();
    setWindowTitle(mainCaption(security.companyName()));
    lblUser_->setText(userLine(security.user(), QDateTime::currentDateTime()));
    lblCompany_->setText(companyLine(security.companyId(), security.companyName()));
    loadPictures();
}

void MainWindow::loadPictures()
{
    const QString logo = programFile(QStringLiteral("logo.jpg"));
    if (QFileInfo::exists(logo)) {
        const QPixmap picture(logo);
        // A missing or unreadable file leaves the logo as it was, which at first is the suite's
        // own picture.
        if (!picture.isNull())
            logo_->setPixmap(picture);
    }
    const QString background = programFile(QStringLiteral("IconsPic.bmp"));
    // An empty name removes the background of the company shown before.
    itemList_->setBackground(QFileInfo::exists(background) ? background : QString(),
                             configNumber(QStringLiteral("IconPicAlignment")));
}

void MainWindow::setPictureAlignment(int alignment)
{
    itemList_->setBackgroundAlignment(alignment);
}

// Style 1 shows the tree, and every other value shows the groups bar. The style is read inside the
// try block, so a core::Error from that is also shown to the user. An error halfway leaves the
// nodes added so far.
void MainWindow::buildNavigation()
{
    try {
        if (session_.navigationStyle() == 1)
            buildTree();
        else
            buildGroupsBar();
    } catch (const core::Error& error) {
        showError(error.description());
    }
}

void MainWindow::buildTree()
{
    navigation_->setCurrentWidget(tree_);
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, {session_.security().companyName()});
    root->setData(0, kNavigationKeyRole, companyNodeKey);
    root->setData(0, Qt::UserRole + 1, QStringLiteral("Main"));
    root->setIcon(0, pictureFor(QStringLiteral("Main")));
    QHash<QString, QTreeWidgetItem*> nodes{{companyNodeKey, root}};
    // Each node looks up its parent among the items made so far, so visibleNavigation() has to
    // list parents before their children. A parent not found gives a null pointer, and the item
    // would then belong to no tree.
    for (const NavigationNode* node : visibleNavigation(session_.security())) {
        auto* item = new QTreeWidgetItem(nodes.value(node->parentKey), {node->text});
        item->setData(0, kNavigationKeyRole, node->key);
        item->setData(0, Qt::UserRole + 1, node->treeImage);
        item->setIcon(0, pictureFor(node->treeImage));
        nodes.insert(node->key, item);
    }
    root->setExpanded(true);
}

void MainWindow::buildGroupsBar()
{
    navigation_->setCurrentWidget(bar_);
    bar_->clear();
    bar_->addGroup(companyNodeKey, session_.security().companyName(), QStringLiteral("Company Name"), 0, true);
    for (const NavigationNode* node : inBarOrder(visibleNavigation(session_.security()))) {
        // A negative barIcon marks a node that the bar leaves out; the tree shows it all the same.
        if (node->barIcon < 0)
            continue;
        if (node->group)
            bar_->addGroup(node->key, node->text, node->description, node->barIcon);
        else
            bar_->addItem(node->parentKey, node->key, node->text, node->barIcon);
    }
}

void MainWindow::fillModuleList(const QString& nodeKey)
{
    try {
        // The items are built before the list is touched, so a core::Error leaves the earlier
        // items on show.
        itemList_->setItems(ModuleListBuilder(session_).fill(nodeKey));
    } catch (const core::Error& error) {
        showError(error.description());
    }
}

void MainWindow::openModule(const QString& key)
{
    dispatcher_->openModule(key);
}

// Clears the tree and the bar, whichever of them is showing, because the next company may use the
// other style.
void MainWindow::closeCompany()
{
    session_.closeConnection();
    tree_->clear();
    bar_->clear();
    itemList_->clear();
    lblUser_->setText(noUserLine);
}

bool MainWindow::closeAll()
{
    // A window that stays open does not keep the others from closing.
    bool allClosed = true;
    const QList<QWidget*> open = windows_.windows();
    // close() must stand before allClosed: the other way round, the first refusal would
    // short-circuit the rest, and they would not be asked. The loop runs over a copy, so windows
    // that leave windows_ while closing do not disturb it.
    for (auto window = open.rbegin(); window != open.rend(); ++window)
        allClosed = (*window)->close() && allClosed;
    return allClosed;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Without a logged-in user the window closes unasked; otherwise any answer but Yes keeps it
    // open, with nothing saved or closed.
    if (session_.loggedIn()
        && platform::Prompts::message(QStringLiteral("Are you sure you want to exit application?"),
                                      QStringLiteral("Exit"), platform::MessageIcon::Question,
                                      platform::MessageButtons::YesNo)
               != platform::MessageAnswer::Yes) {
        event->ignore();
        return;
    }
    saveLayout();
    session_.closeConnection();
    // The result is not needed, since endWhenNoWindowIsLeft() looks at windows_ itself.
    closeAll();
    event->accept();
    endWhenNoWindowIsLeft();
}

// main() turns off quitting with the last window, so the end is announced through closed(). With
// two windows left, the first to close brings the call back here, where the connection already
// exists; the second finds the list empty and emits the signal.
void MainWindow::endWhenNoWindowIsLeft()
{
    if (windows_.windows().isEmpty()) {
        // Without this, a later change of the empty list would emit closed() again.
        disconnect(&windows_, &widgets::WindowList::changed, this, &MainWindow::endWhenNoWindowIsLeft);
        return void(emit closed());
    }
    // A window that kept its unsaved work ends the program when it closes.
    connect(&windows_, &widgets::WindowList::changed, this, &MainWindow::endWhenNoWindowIsLeft,
            Qt::UniqueConnection);
}

void MainWindow::popupWindowMenu()
{
    // Rebuilt at each opening, so the entries match the windows open at that moment.
    windowMenu_->clear();
    QAction* closeAllAction = windowMenu_->addAction(QStringLiteral("Close All"), this, &MainWindow::closeAll);
    const QList<QWidget*> open = windows_.windows();
    closeAllAction->setEnabled(!open.isEmpty());
    if (!open.isEmpty())
        windowMenu_->addSeparator();
    for (QWidget* window : open) {
        // popup() returns at once, so a window may be destroyed before its entry is chosen; the
        // QPointer is then null and the entry does nothing.
        QPointer<QWidget> target(window);
        windowMenu_->addAction(window->windowTitle(), this, [target] {
            if (target) {
                target->raise();
                target->activateWindow();
            }
        });
    }
    windowMenu_->popup(QCursor::pos());
}

// Over an item the favourites menu opens, over empty space the View menu. The key is stored even
// when empty, so one from an earlier pop-up is not used again.
void MainWindow::showListPopup(const QString& key, const QPoint& position)
{
    popupKey_ = key;
    (key.isEmpty() ? viewMenu_ : hiddenMenu_)->popup(position);
}

void MainWindow::addFavourite()
{
    // Null for an empty key, or when the list has been refilled without this item since the pop-up
    // opened.
    const ListItem* item = itemList_->item(popupKey_);
    if (!item)
        return;
    try {
        FavouritesStore(session_.openedConnection()).add(session_.user(), item->key, item->displayText, item->icon);
    } catch (...) {
        // Nothing is added.
    }
}

void MainWindow::deleteFavourite()
{
    if (popupKey_.isEmpty())
        return;
    try {
        // Works from the key alone, so unlike addFavourite() it does not need the item to be in
        // the list still.
        FavouritesStore(session_.openedConnection()).remove(session_.user(), popupKey_);
    } catch (...) {
        // The favourites stay as they were.
    }
}

void MainWindow::showOptions()
{
    if (!options_) {
        auto* dialog = new OptionsDialog(this);
        // The dialog deletes itself when it closes, and the test above relies on options_ being
        // null again by then. While it is open, another call only brings it to the front.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &OptionsDialog::alignmentApplied, this, &MainWindow::setPictureAlignment);
        options_ = dialog;
    }
    options_->show();
    options_->raise();
    options_->activateWindow();
}

void MainWindow::showVersionInformation()
{
    if (!components_) {
        components_ = new transfer::ComponentWindow(session_, this);
        // Centred over the main window only when it is made; later calls show it where it was
        // left.
        widgets::centreWindowOn(*components_, frameGeometry(), widgets::frameMargins(*this));
    }
    components_->show();
    components_->raise();
    components_->activateWindow();
}

// Says nothing when the updates are installed, nor when the component list fails with a
// core::Error. Otherwise the message comes first, and the component window opens once it has been
// answered.
void MainWindow::checkComponents()
{
    try {
        if (transfer::listProgramComponents(session_.connection(), false).updatesInstalled)
            return;
        platform::Prompts::message(QStringLiteral("Kestrix Updates are not installed on this system."),
                                   QStringLiteral("Update"), platform::MessageIcon::Critical);
        showVersionInformation();
    } catch (const core::Error&) {
    }
}

void MainWindow::printerSetup()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.exec();
}

QString MainWindow::companyLineText() const
{
    // Read back from the label, so before the first company is shown this is the label's initial
    // text.
    return lblCompany_->text();
}

QString MainWindow::userLineText() const
{
    // After closeCompany() this is noUserLine.
    return lblUser_->text();
}

}  // namespace shell

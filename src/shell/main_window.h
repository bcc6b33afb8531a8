#pragma once

#include "widgets/window_list.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {

class CompanySession;
class Dispatcher;
class GroupsBar;
class ItemListView;

// The main window (frmMain): navigation on the left, the company, the user
// and the item list on the right. Activated while nobody has logged in, it
// runs the login; its close asks before it ends the program.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Whether the window reads its layout (list mode, splitter, columns) as
    // it is built or only when `loadLayout` is called: the program builds
    // it while its splash shows, and a failing read shows a box.
    enum class Layout { Read, Deferred };

    explicit MainWindow(CompanySession& session, Layout layout = Layout::Read, QWidget* parent = nullptr);
    ~MainWindow() override;

    void openCompany();
    void closeCompany();
    // The item list of a navigation node.
    void fillModuleList(const QString& nodeKey);
    void openModule(const QString& key);
    // "Version Information": the component list, one window at a time.
    void showVersionInformation();
    // Lists the components without a window; when one is older than the
    // newest copy another workstation listed, says so and shows the list.
    // Failures are ignored.
    void checkComponents();
    void setListViewMode(int mode);
    // The list view mode, splitter and column widths the user left.
    void loadLayout();
    // Closes the module windows, last opened first; false when one stays
    // open, the others closing all the same.
    bool closeAll();
    void setPictureAlignment(int alignment);
    // Puts the splitter at x twips, held within its limits.
    void sizeControls(int xTwips);
    int navigationWidthTwips() const;

    widgets::WindowList& windows() { return windows_; }
    Dispatcher& dispatcher() { return *dispatcher_; }
    ItemListView& itemList() { return *itemList_; }
    QTreeWidget& tree() { return *tree_; }
    GroupsBar& groupsBar() { return *bar_; }
    QString companyLineText() const;
    QString userLineText() const;

signals:
    // The window has closed for good: the program ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildPanes();
    void buildStatusBar();
    // Centred on its screen at its design size, within the screen.
    void placeOnScreen();
    void saveLayout();
    void buildNavigation();
    void buildTree();
    void buildGroupsBar();
    void showCompany();
    void loadPictures();
    void endWhenNoWindowIsLeft();
    bool closeWindowsOfPreviousSession();
    QList<QWidget*> sessionWindows() const;
    void popupWindowMenu();
    void showListPopup(const QString& key, const QPoint& position);
    void addFavourite();
    void deleteFavourite();
    void showOptions();
    void printerSetup();

    CompanySession& session_;
    widgets::WindowList windows_;
    std::unique_ptr<Dispatcher> dispatcher_;
    QSplitter* splitter_ = nullptr;
    QStackedWidget* navigation_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    GroupsBar* bar_ = nullptr;
    ItemListView* itemList_ = nullptr;
    QLabel* lblCompany_ = nullptr;
    QLabel* lblUser_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* statusText_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* hiddenMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QList<QAction*> modeActions_;
    QString popupKey_;
    bool loginRunning_ = false;
    bool awaitingDeactivation_ = false;
    bool shown_ = false;
    bool loginQueued_ = false;
    // Between a press and a release on the tree.
    bool treeButtonDown_ = false;
    QObject* treeViewport_ = nullptr;
    QPointer<QWidget> options_;
    QPointer<QWidget> components_;
};

}  // namespace shell

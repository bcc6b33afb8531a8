#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {
class CompanySession;
}

namespace shell::transfer {

// frmTypeLib, "TypeLib Register/UnRegister Utility": the program and its
// libraries with their versions, whether they are registered and up to
// date. Registering is putting a library on the list of control libraries
// the program loads (ControlLibraryList). The "&File" menu shows for the
// user "KESTRIX" only; its "TypeLib" menu is also the list's pop-up menu,
// for every user.
class ComponentWindow : public QWidget {
    Q_OBJECT

public:
    explicit ComponentWindow(CompanySession& session, QWidget* parent = nullptr);

    void fill();

    // The commands of the "TypeLib" menu, on the selected row or on all.
    void registerSelected(bool on);
    void registerAll(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // MyRegister and MyUnRegister: the program's own row has nothing to register.
    void registerRow(const QTreeWidgetItem* row, bool on);

    CompanySession& session_;
    QLabel* lblFolder_;
    QTreeWidget* listView_;
    QMenu* mnuTypeLib_;
};

}  // namespace shell::transfer

#pragma once

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace shell {
class CompanySession;
}

namespace shell::transfer {

// frmTypeLib, "TypeLib Register/UnRegister Utility": the program and its
// libraries with their versions and whether they are up to date. The
// "&File" menu ("&About", "&Exit") shows for the user "KESTRIX" only;
// Linux has no component registration.
class ComponentWindow : public QWidget {
    Q_OBJECT

public:
    explicit ComponentWindow(CompanySession& session, QWidget* parent = nullptr);

    void fill();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CompanySession& session_;
    QLabel* lblFolder_;
    QTreeWidget* listView_;
};

}  // namespace shell::transfer

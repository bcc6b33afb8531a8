#pragma once

#include <QWidget>

class QTreeWidget;

namespace shell {

class CompanySession;

namespace forms {

// "Chart of Account": the chart as one tree, from whose segment and account
// nodes their setup screens open.
class AccountTreeWindow : public QWidget {
    Q_OBJECT

public:
    explicit AccountTreeWindow(CompanySession& session, QWidget* parent = nullptr);

private:
    void buildTree();
    void modifySelected();

    CompanySession& session_;
    QTreeWidget* tvCOA_;
};

}  // namespace forms

}  // namespace shell

/*
 * Shows the chart of accounts as a tree and opens the setup screen for the selected node.
 * buildTree() turns the flat node list into tree items and stores each node's key in the item's
 * user data. modifySelected() reads that key back, resolves it to a window and a code, and waits
 * until that window is gone. The tree is not reread afterwards; changes made there appear after
 * Refresh.
 */
#include "shell/forms/accounttree/account_tree_window.h"

#include "core/error.h"
#include "shell/company_session.h"
#include "shell/forms/accounttree/account_tree.h"
#include "shell/sited_window.h"
#include "shell/sited_window_spec.h"
#include "shell/transfer/window_parts.h"
#include "widgets/module_control.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell::forms {

AccountTreeWindow::AccountTreeWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("frmCOA"));
    setWindowTitle(QStringLiteral("Chart of Account"));
    setAttribute(Qt::WA_DeleteOnClose);
    tvCOA_ = new QTreeWidget(this);
    tvCOA_->setObjectName(QStringLiteral("tvCOA"));
    tvCOA_->setHeaderHidden(true);
    QPushButton* cmdEdit = transfer::namedButton("cmdEdit", QStringLiteral("Modify"));
    QPushButton* cmdRef = transfer::namedButton("cmdRef", QStringLiteral("Refresh"));
    QPushButton* cmdClose = transfer::namedButton("cmdClose", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdRef);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tvCOA_, 1);
    layout->addLayout(buttons);
    connect(cmdEdit, &QPushButton::clicked, this, &AccountTreeWindow::modifySelected);
    connect(cmdRef, &QPushButton::clicked, this, &AccountTreeWindow::buildTree);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    buildTree();
}

void AccountTreeWindow::buildTree()
{
    // Deletes the old items, so Refresh starts from an empty tree and loses the selection and
    // whatever the user had expanded.
    tvCOA_->clear();
    db::Connection* connection = nullptr;
    try {
        connection = &session_.openedConnection();
    } catch (const core::Error&) {
        // Without the company only the root and the families show.
    }
    // Finds a parent item by its key while building. This works in one pass because the node list
    // puts parents before their children.
    QHash<QString, QTreeWidgetItem*> byKey;
    for (const AccountTreeNode& node : accountTreeNodes(connection, session_.security().companyName())) {
        QTreeWidgetItem* parent = byKey.value(node.parentKey);
        // A node whose parent is not in the tree is dropped rather than shown at the top level; an
        // empty parent key marks the root.
        if (!node.parentKey.isEmpty() && !parent)
            continue;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvCOA_);
        item->setText(0, node.text);
        item->setData(0, Qt::UserRole, node.key);
        using Look = AccountTreeNode::Look;
        if (node.look == Look::Blue || node.look == Look::BoldBlue)
            item->setForeground(0, QColor(0, 0, 255));
        if (node.look == Look::Bold || node.look == Look::BoldBlue) {
            QFont font = item->font(0);
            font.setBold(true);
            item->setFont(0, font);
        }
        byKey.insert(node.key, item);
    }
    if (QTreeWidgetItem* root = byKey.value(QStringLiteral("COA")))
        root->setExpanded(true);
}

void AccountTreeWindow::modifySelected()
{
    const QTreeWidgetItem* selected = tvCOA_->currentItem();
    if (!selected)
        return;
    const auto target = accountTreeTarget(selected->data(0, Qt::UserRole).toString());
    // The root and the families have no target, and a window name without a spec also ends the
    // call quietly.
    const SitedWindowSpec* spec = target ? sitedWindowSpec(target->window) : nullptr;
    if (!spec)
        return;
    // Becomes null when the window is destroyed, which the check before the wait below relies on.
    QPointer<SitedWindow> window;
    try {
        window = new SitedWindow(*spec, session_);
    } catch (const core::Error&) {
        return;  // the setup screen is not built
    }
    // Hands the code to the control before the window is shown, so the call comes ahead of any
    // user input.
    QMetaObject::invokeMethod(window->control(), "GetData", Q_ARG(QString, target->code));
    // Has to be set before show(), because Qt does not apply a changed modality to a window that
    // is already visible.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop untilClosed;
    connect(window, &QObject::destroyed, &untilClosed, &QEventLoop::quit);
    // If the window is already destroyed, its signal can no longer end the loop and exec() would
    // not return.
    if (window)
        untilClosed.exec();
}

}  // namespace shell::forms

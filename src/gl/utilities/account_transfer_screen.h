/*
 * Declares the screen that selects voucher lines, lists them and moves them to another account
 * through AccountTransferStore. Its widgets are plain pointers set in the constructor and owned by
 * their Qt parents, so they must not be deleted by hand.
 */
#pragma once

#include "finder/finder.h"
#include "gl/utilities/account_transfer_store.h"
#include "widgets/module_control.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace widgets {
class CodeEdit;
class DatePicker;
}

namespace gl {

// Moves an account's voucher lines to another account (ctlAccEdit).
class AccountTransferScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit AccountTransferScreen(QWidget* parent = nullptr);

    widgets::CodeEdit* txtSourceAccountID;
    QPushButton* cmdFindSource;
    QLineEdit* txtSourceSubAccID;
    QPushButton* cmdFindSourceSID;
    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QComboBox* cboBookID;
    QLineEdit* txtFirstDoc;
    QLineEdit* txtLastDoc;
    widgets::CodeEdit* txtTargetAccountID;
    QPushButton* cmdFindTarget;
    QLineEdit* txtTargetSubAccID;
    QPushButton* cmdFindTargetSID;
    QPushButton* cmdRefresh;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    QTableWidget* lstFinder;
    QLineEdit* txtTotalDr;
    QLineEdit* txtTotalCr;
    QLineEdit* txtOutOf;

protected:
    // Needs the connection to fill the book list, which is why this is not done in the
    // constructor.
    void setUp() override;

private:
    TransferSelection selection() const;
    void showTransactions();
    void process();
    void findAccount(widgets::CodeEdit* target);
    void findParty(widgets::CodeEdit* account, QLineEdit* target);

    // Shared by the four lookup buttons, for accounts and parties on both sides.
    finder::Finder finder_;
};

}  // namespace gl

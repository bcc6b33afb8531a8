/*
 * Declares a screen whose widgets are public members set up by the constructor, while its private
 * checks carry the book ids and the sub-ledger state from one user action to the next.
 */
#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace widgets {
class CodeEdit;
}

namespace gl {

// The book configurations (ctlBooksConfig): the fixed account of a book.
class BookConfigScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit BookConfigScreen(QWidget* parent = nullptr);

    QComboBox* cboBookID;
    QLineEdit* txtConfigID;
    QPushButton* cmdFindConfig;
    widgets::CodeEdit* txtAccountID;
    QPushButton* cmdFind;
    QLineEdit* txtAccName;
    QLineEdit* txtSubAccID;
    QPushButton* cmdSLFind;
    QLineEdit* txtSubAccName;
    QComboBox* cboPosting;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

protected:
    void setUp() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString bookId() const;
    bool loadConfig();
    bool checkAccount();
    bool checkSubLedger();
    void setSubLedgerOpen(bool open);
    bool canWrite() const;
    void save();
    void remove();
    void findConfig();
    void findAccount();
    void findSubLedger();

    widgets::FieldValidator validator_;
    finder::Finder finder_;
    // Holds the ids in the row order of cboBookID, which shows only names; both are filled
    // together in setUp.
    QStringList bookIds_;
    // Tells whether the account last found by checkAccount keeps a sub ledger, in which case a
    // party other than 0 is needed.
    bool subLedger_ = false;
};

}  // namespace gl

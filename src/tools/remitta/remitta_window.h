#pragma once

#include "finder/finder.h"
#include "tools/remitta/cheque_series.h"
#include "tools/remitta/cheque_store.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace db {
class Connection;
}

namespace remitta {

// What the login gave the register.
struct RegisterRights {
    bool addition = false;
    bool editing = false;
};

// frmChq, "Cheques Managment": the series entry, the query by cheque number
// and the pending list, over ChequeStore.
class RemittaWindow : public QDialog {
    Q_OBJECT

public:
    RemittaWindow(db::Connection& company, QString userId, RegisterRights rights, QWidget* parent = nullptr);
    ~RemittaWindow() override;

    std::vector<ChequeRow> seriesRows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* additionTab();
    QWidget* statusTab();
    QWidget* pendingTab();
    void loadTypes();
    void typeChosen(int index);
    bool checkCollectionType();
    bool checkCustomer();
    bool customerLeft();
    void lookUpLocation();
    void lookUpCustomer();
    void lookUpCheque();
    void createSeries();
    void saveSeries();
    void refreshStatus();
    void refreshPending();
    QString chosenTypeId() const;
    std::int64_t locationNumber() const;

    db::Connection& company_;
    ChequeStore store_;
    QString userId_;
    finder::Finder finder_;
    QString collectionAccount_;
    bool hire_ = false;
    std::vector<QString> typeIds_;

    QTabWidget* tabChq_ = nullptr;
    QLineEdit* txtCustLocID_ = nullptr;
    QComboBox* cboTypes_ = nullptr;
    QLineEdit* txtCustID_ = nullptr;
    QPushButton* cmdFindCust_ = nullptr;
    QLineEdit* txtCustName_ = nullptr;
    QLineEdit* txtBank_ = nullptr;
    QDateEdit* dtpDocDate_ = nullptr;
    QLineEdit* txtFromChq_ = nullptr;
    QLineEdit* txtToChq_ = nullptr;
    QLineEdit* txtChqAmt_ = nullptr;
    QDateEdit* dtpStartDate_ = nullptr;
    QTableWidget* grdChq_ = nullptr;
    QLabel* lblAmount_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QLineEdit* txtChqNo_ = nullptr;
    QTableWidget* grdStatus_ = nullptr;
    QComboBox* cboStatus_ = nullptr;
    QDateEdit* dtpDeposit_ = nullptr;
    QLineEdit* txtRemarks_ = nullptr;
    QTableWidget* grdRpt_ = nullptr;
};

}  // namespace remitta

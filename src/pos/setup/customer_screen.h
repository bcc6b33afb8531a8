#pragma once

#include "finder/finder.h"
#include "pos/setup/customer_store.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace pos {

// The boxes of the buyer or of one guarantor; the buyer has no name box.
struct PersonBoxes {
    QLineEdit* name = nullptr;
    QLineEdit* fatherName;
    QLineEdit* residentialAddress;
    QLineEdit* permanentAddress;
    QLineEdit* officeAddress;
    QLineEdit* phone;
    QLineEdit* nic;
    QLineEdit* occupation;
    QLineEdit* designation;
    QLineEdit* monthlyIncome;
};

// The customers of a location and transaction type with their hire-sale
// particulars and guarantors (ctlCUST). The sale and sales order screens
// site it on a dialog of their own after InitValues.
class CustomerScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit CustomerScreen(QWidget* parent = nullptr);

    // The host's location and transaction type, validated at the set-up.
    Q_INVOKABLE void InitValues(int nLocID, const QString& sTypeID);

    QLineEdit* txtLocID;
    QPushButton* cmdFM;
    QLineEdit* txtLocName;
    QLineEdit* txtTypeID;
    QLineEdit* txtTypeDes;
    QComboBox* cboNature;
    QLineEdit* txtCustID;
    QLineEdit* txtSubAccName;
    QTabWidget* SSTab1;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtPhoneL;
    QLineEdit* txtCity;
    QLineEdit* txtContact;
    QLineEdit* txtRegNo;
    QComboBox* cboTaxClass;
    QLineEdit* txtOldSL;
    QLineEdit* txtCredit;
    QComboBox* cboLedgerType;
    QLineEdit* txtNTN;
    QLineEdit* txtHLV;
    QLineEdit* txtHLVName;
    QCheckBox* chkInactive;
    PersonBoxes buyer;
    PersonBoxes guarantor1;
    PersonBoxes guarantor2;
    QLineEdit* txtAreaID;
    QLineEdit* txtAreaDes;
    QCheckBox* chkHS;
    QLineEdit* txtAccountID;
    QLineEdit* txtAccountIDR;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

protected:
    void setUp() override;

private:
    PersonBoxes personTab(QWidget* tab, const QString& suffix);
    bool checkLocation();
    bool checkType();
    void checkCollectionType();
    bool checkCustomerId();
    bool checkHigherLevel();
    void showArea();
    void showAccount(const CustomerAccount& account);
    void showPersonal(const PersonalRecord& record);
    Customer screenCustomer() const;
    void showHireTabs(bool available);
    void save();
    void remove();
    void findCustomer();
    void findArea();

    std::optional<CustomerType> type_;
    // The id the customer id check found an account for: what "&Save" rewrites.
    std::optional<std::int64_t> loadedId_;
    widgets::FieldValidator validator_;
    finder::Finder finder_;
};

}  // namespace pos

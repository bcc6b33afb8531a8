/*
 * Declares the setup screen that edits one collection type, chosen by location and transaction
 * type: its accounts, hire-sale flag, surcharge and grace days. The account boxes have no members
 * of their own; accounts_ holds a record for an account field, and field() reaches it by column
 * name.
 */
#pragma once

#include "finder/finder.h"
#include "pos/setup/setup_lookups.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace pos {

// A forward declaration is enough because screenType() only names the type as its return value;
// code that calls it needs the full definition.
struct CollectionType;

// The collection types of each location and transaction type (ctlCOLL).
class CollectionTypeScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit CollectionTypeScreen(QWidget* parent = nullptr);

    QLineEdit* txtLocID;
    QLineEdit* txtLocName;
    QLineEdit* txtTypeID;
    QLineEdit* txtTypeDes;
    QTabWidget* SSTab1;
    QCheckBox* chkSubLed;
    QCheckBox* chkHireSale;
    QComboBox* cboSur;
    QLineEdit* txtValue;
    QLineEdit* txtPer;
    QLabel* lblMin;
    QLineEdit* txtGDays;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

private:
    // Ties a stored account column to its kind and to the boxes for code and name.
    struct AccountField {
        QString column;
        AccountKind kind;
        QLineEdit* code;
        QLineEdit* name;
    };

    void addAccountField(QWidget* tab, const QString& caption, const char* codeName, const char* buttonName,
                         const char* nameName, AccountKind kind, const QString& column);
    const AccountField& field(const QString& column) const;
    bool checkAccount(const AccountField& field);
    bool checkControlAccount();
    bool checkLocation();
    bool checkType();
    void loadCollection();
    void showHireTabs(bool available);
    void showCriteria(int index);
    CollectionType screenType() const;
    void save();
    void remove();
    SetupLookups lookups() const;

    std::vector<AccountField> accounts_;
    int nature_ = 0;
    widgets::FieldValidator validator_;
    finder::Finder finder_;
};

}  // namespace pos

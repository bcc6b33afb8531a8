/*
 * Declares the options form: public widgets that mirror the fields of InventoryOptions, and
 * private methods that fill, read and save them. The constructor creates the widgets and setUp()
 * gives them their content.
 */
#pragma once

#include "finder/finder.h"
#include "inventory/setup/inventory_options.h"
#include "widgets/module_control.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace inventory {

// The inventory options (ctlIcSetup): segment names, optional captions,
// costing, books of the posting documents, location and date policy.
class OptionsScreen : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(QString CompanyID MEMBER companyId_)

public:
    explicit OptionsScreen(QWidget* parent = nullptr);

    std::array<QLineEdit*, 3> txtSegmentName{};
    QLineEdit* txtOpt4;
    QLineEdit* txtOpt5;
    QComboBox* cboCostMethod;
    QComboBox* cboCurrentLocID;
    // In the order of OptionBook.
    std::array<QLineEdit*, kOptionBooks> txtBook{};
    // The button at an index fills the txtBook box at the same index.
    std::array<QPushButton*, kOptionBooks> cmdFindBook{};
    QComboBox* cboAccLink;
    QLineEdit* txtWHTaxAcc;
    QLineEdit* txtWHPer;
    QCheckBox* chkNegIC;
    QCheckBox* chkSrNo;
    QCheckBox* chkAllowLocID;
    QCheckBox* chkCDateOnly;
    QCheckBox* chkNoPost;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

protected:
    void setUp() override;

private:
    void showOptions(const InventoryOptions& options);
    InventoryOptions options() const;
    void save();
    void findBook(int book);

    // Written through the CompanyID property and copied into the value that options() returns.
    QString companyId_;
    // Location ids in the order of the entries of cboCurrentLocID; setUp() extends both together.
    std::vector<int> locationIds_;
    finder::Finder finder_;
    QTabWidget* SSTab1;
};

}  // namespace inventory

/*
 * Declares the window in which one item is entered, looked up, saved and deleted. Public widget
 * pointers make up the form, three private builders return its pages, and private handlers do the
 * checking, finding and storing. Values cross between the widgets and the Item structure in two
 * places: showItem takes a stored Item, and itemOnScreen builds one from the form. Two flags carry
 * state from one handler to the next.
 */
#pragma once

#include "finder/finder.h"
#include "inventory/setup/item.h"
#include "widgets/cls_grid.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace addon {
class KeyboardAddon;
}
namespace widgets {
class DataGrid;
class DatePicker;
}

namespace inventory {

// The item master (ctlIcitem): an item entered part by part, with its
// units, linked codes, tax classes, optional fields and picture.
class ItemScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit ItemScreen(QWidget* parent = nullptr);
    // Declared here so that it can be defined where KeyboardAddon is a complete type: a unique_ptr
    // to a class that is only forward-declared cannot be destroyed inline in this header.
    ~ItemScreen() override;

    // Q_INVOKABLE lets callers reach this by name through Qt's meta-object system, so a changed
    // name or parameter type breaks such calls at run time, not at compile time.
    Q_INVOKABLE void segval(const QString& seg1, const QString& seg2, const QString& seg3);
    Q_INVOKABLE void optval(const QString& opt4, const QString& opt5);

    // The serial one up or down, loaded as if typed (the up-down arrows).
    void stepSerial(int step);

    std::array<QLabel*, 3> lblSegID{};
    std::array<QLineEdit*, 3> txtSegID{};
    std::array<QPushButton*, 4> cmdFind{};
    std::array<QLineEdit*, 3> txtSegmentName{};
    QLabel* lblItemId;
    QLineEdit* txtItemID;
    QPushButton* cmdNew;
    QLineEdit* item;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QLineEdit* ItemName;
    QTabWidget* SSTab1;
    widgets::DataGrid* grdUnits;
    widgets::DataGrid* grdLink;
    QPushButton* cmdAutoGen;
    QLineEdit* txtStockUnit;
    QLineEdit* txtPicFile;
    QPushButton* cmdBrowse;
    QCheckBox* chkStretch;
    QLabel* imgPic;
    QCheckBox* chkInactive;
    std::array<QLineEdit*, 3> txtComm{};
    std::array<QLabel*, 2> lblSeg{};
    std::array<QLineEdit*, 2> txtOpt{};
    std::array<QPushButton*, 2> cmdFindOpt{};
    std::array<QLineEdit*, 2> txtOptName{};
    QLineEdit* txtBarcode;
    widgets::DatePicker* txtcrdate;
    std::array<QComboBox*, 5> cboTaxClass{};
    QLineEdit* txtEItemID;
    QPushButton* cmdEItemFind;
    QLineEdit* txtEItemName;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

protected:
    void setUp() override;

private:
    QWidget* basicPage();
    QWidget* additionalPage();
    QWidget* otherPage();
    void wire();

    bool checkSegment(int level);
    bool loadItem();
    void showItem(const Item& stored);
    void showNewItem();
    Item itemOnScreen() const;
    void newSerial();
    void generateCode();
    bool checkUnitRow();
    bool checkOption(int index);
    void showOptionName(int index);
    void showEmptyItem();
    void showPicture();
    void save();
    void remove();
    void find(int level);
    void findOption(int index);
    void findEmptyItem();
    void browsePicture();

    // Members are destroyed in reverse order of declaration and before the QObject base deletes
    // child widgets, so these helpers go while the widgets parented to the screen still exist.
    widgets::FieldValidator validator_;
    finder::Finder finder_;
    std::unique_ptr<addon::KeyboardAddon> keyboard_;
    widgets::ClsGrid units_;
    widgets::ClsGrid codes_;
    bool stored_ = false;
    // The serial came from the new-serial button, not from the keyboard.
    bool serialProposed_ = false;
};

}  // namespace inventory

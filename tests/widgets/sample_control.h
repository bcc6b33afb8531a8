#pragma once

#include "core/decimal.h"
#include "widgets/cls_grid.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace widgets {
class CodeEdit;
class DataGrid;
}  // namespace widgets

namespace sample {

// What the sample screen runs, apart from the widgets: the checks of its
// account field and of one line, as a real screen keeps them beside itself.
// Each gives the message to show, or the empty text when the value is fine.
QString accountMessage(const QString& maskedCode);
QString lineMessage(const QString& itemCode, core::Decimal quantity);

// A module control built the way every screen is: the host contract as
// properties, set-up on first show or focus, an account field checked when
// it is left, lines typed into a DataGrid over a ClsGrid, a save button that
// reads the lines and a close button that does not validate.
class SampleControl : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit MEMBER allowEdit_)
    Q_PROPERTY(QString BookID MEMBER bookId_)
    Q_PROPERTY(core::Decimal TaxRate MEMBER taxRate_)

public:
    enum LineColumn { ItemCode, Quantity, Taxable, Title, ColumnCount };

    explicit SampleControl(QWidget* parent = nullptr);

    int setUpCount() const { return setUpCount_; }
    // The contract's values as set-up found them.
    const QString& userAtSetUp() const { return userAtSetUp_; }
    bool allowEditAtSetUp() const { return allowEditAtSetUp_; }
    const QString& bookId() const { return bookId_; }
    core::Decimal taxRate() const { return taxRate_; }

    widgets::CodeEdit* txtAccount = nullptr;
    QLineEdit* txtNarration = nullptr;
    widgets::DataGrid* grdLines = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    widgets::ClsGrid lines;
    // One "item x quantity" text per line, as the last save read them.
    QStringList saved;
    int saveCount = 0;

protected:
    void setUp() override;

private:
    bool refuseWithMessage(const QString& message);
    void save();

    bool allowEdit_ = false;
    QString bookId_;
    core::Decimal taxRate_;
    int setUpCount_ = 0;
    QString userAtSetUp_;
    bool allowEditAtSetUp_ = false;
    widgets::FieldValidator validator_;
};

}  // namespace sample

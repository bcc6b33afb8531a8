#pragma once

#include "pos/setup/weekly_holidays.h"
#include "widgets/module_control.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace pos {

// The point-of-sale options: weekly holidays, prices with or without sales
// tax, default print copies (ctlPSOPT, on the shell's frmPSOptions).
class PosOptionsScreen : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(QString CompanyID WRITE setCompanyId READ companyId)

public:
    explicit PosOptionsScreen(QWidget* parent = nullptr);

    // Ticks the holiday boxes from a text of weekday digits.
    Q_INVOKABLE void CheckHolidays(const QString& strH);

    void setCompanyId(const QString& id) { companyId_ = id; }
    const QString& companyId() const { return companyId_; }

    std::array<QCheckBox*, 7> days;  // chkSun ... chkSat
    QRadioButton* optStaxIncluded;
    QRadioButton* optStaxExcluded;
    QLineEdit* txtInvCopies;
    QScrollBar* vscInv;
    QLineEdit* txtPaymCopies;
    QScrollBar* vscPaym;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

protected:
    void setUp() override;

private:
    WeeklyHolidays ticked() const;
    void save();

    QString companyId_;
};

}  // namespace pos

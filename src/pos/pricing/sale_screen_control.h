#pragma once

#include "core/decimal.h"
#include "widgets/module_control.h"

#include <QString>

namespace pos {

// The base of the sale and order screens: the settings the host writes into
// both and the calls it makes on both.
class SaleScreenControl : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit MEMBER allowEdit_)
    Q_PROPERTY(bool SalesTaxIncluded MEMBER salesTaxIncluded_)
    Q_PROPERTY(core::Decimal TaxRate MEMBER taxRate_)
    Q_PROPERTY(core::Decimal TaxRateAdditional MEMBER taxRateAdditional_)
    Q_PROPERTY(QString Holidays MEMBER holidays_)
    Q_PROPERTY(bool SalesTaxInvoice MEMBER salesTaxInvoice_)

public:
    using ModuleControl::ModuleControl;

    // The multiple of the step nearest to a whole amount, the greater on a tie.
    Q_INVOKABLE qint32 MyRound(core::Decimal amount, qint32 step) const;
    // A value under "SOFTWARE\Kestrix\Configuration" of the user; empty when absent.
    Q_INVOKABLE QString GetConfig(const QString& key) const;

protected:
    bool allowEdit_ = false;
    bool salesTaxIncluded_ = false;
    core::Decimal taxRate_;
    core::Decimal taxRateAdditional_;
    QString holidays_;
    bool salesTaxInvoice_ = false;
};

}  // namespace pos

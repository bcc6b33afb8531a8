#pragma once

#include "core/decimal.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace tax {

// A sales-tax class of TXSALE; NULL columns read as empty texts and 0.
struct SalesTaxClass {
    QString description;
    QString registrationNo;
    core::Decimal rate;
    core::Decimal additionalRate;
    QString refundableAccount;
    QString payableAccount;
};

// An income-tax (withholding) class of TXINC.
struct IncomeTaxClass {
    QString name;
    core::Decimal rate;
    QString payableAccount;  // "##-###-####" as the masked box shows it
};

// The two tax-class tables, keyed by one capital letter "A" to "Z"; no
// stamps, never deleted. Each save is one transaction over the row read anew.
class TaxClassStore {
public:
    explicit TaxClassStore(db::Connection& connection) : connection_(connection) {}

    // "A" to "Z", the classes a list offers.
    static const QStringList& classLetters();
    // A typed percentage; nothing when the text is no number (empty included).
    static std::optional<core::Decimal> percentage(const QString& text);

    std::optional<SalesTaxClass> salesTaxClass(const QString& classId) const;
    std::optional<IncomeTaxClass> incomeTaxClass(const QString& classId) const;
    std::optional<QString> accountName(const QString& accountId) const;

    // Refuse (core::Error) a letter outside "A" to "Z" and texts wider than
    // their columns.
    void save(const QString& classId, const SalesTaxClass& taxClass);
    void save(const QString& classId, const IncomeTaxClass& taxClass);

private:
    db::Connection& connection_;
};

}  // namespace tax

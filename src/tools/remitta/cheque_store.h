#pragma once

#include "core/decimal.h"
#include "platform/db/value.h"
#include "tools/remitta/cheque_series.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace remitta {

// The status names, in code order: a name's position is its code.
QStringList chequeStatusNames();

struct TransactionType {
    QString typeId;
    QString description;
};

// The PSCOLL row of a location and type as the register reads it.
struct CollectionType {
    QString accountId;
    bool hireSale = false;
    // Whether the account keeps customers (a sub-ledger); without one the
    // customer is 0.
    bool takesCustomers = false;
};

// The values of the "Cheques Addition" tab at the moment of saving.
struct ChequeEntry {
    QDate docDate;
    QString bank;
    QString locationId;
    QString typeId;  // empty: no type chosen
    QString customerId;
    QString userId;
};

// A listing for a grid: column names and rows.
struct ChequeListing {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
};

// Reads and writes of the cheque register on the company database. Every
// value is bound.
class ChequeStore {
public:
    explicit ChequeStore(db::Connection& company);

    std::vector<TransactionType> transactionTypes();
    std::optional<CollectionType> collectionType(std::int64_t locationId, const QString& typeId);
    // The customer's name under the collection account, or nothing.
    std::optional<QString> customerName(const QString& accountId, std::int64_t customerId);
    // The instalment of the customer's latest plan of that type and location.
    std::optional<core::Decimal> lastInstalment(const QString& typeId, std::int64_t locationId,
                                                std::int64_t customerId);

    // "Invalid input" when bank, customer, type or rows are missing.
    static QString inputRefusal(const ChequeEntry& entry, const std::vector<ChequeRow>& rows);
    // Checks the entry as the screen's checks do, for the values given, then
    // writes every row in one transaction. Throws core::Error with the
    // refusal or the failure; nothing is written then.
    void saveSeries(const ChequeEntry& entry, const std::vector<ChequeRow>& rows, const QLocale& locale = QLocale());

    ChequeListing chequesNumbered(std::int64_t chequeNo);
    // Due and neither cleared nor cancelled, by status, an empty deposit
    // date first.
    ChequeListing pendingCheques(const QDate& today);

private:
    ChequeListing listing(const QString& condition, const std::vector<db::Value>& values);
    void checkCustomer(const ChequeEntry& entry, std::int64_t locationId, std::int64_t customerId);

    db::Connection& company_;
};

}  // namespace remitta

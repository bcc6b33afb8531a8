#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace shell::forms {

// A payment promise (PSCUSP), numbered per location.
struct Promise {
    std::int32_t locId = 0;
    std::int32_t docId = 0;
    QDate docDate;
    std::int32_t customerLocId = 0;
    QString typeId;
    std::int32_t customerId = 0;
    core::Decimal dueBalance;
    QDate promiseDate;
    QString description;
};

// What the collection-type check found: the type's name and the customers'
// control account, or the refusal to show.
struct PromiseTypeCheck {
    QString typeName;
    QString controlAccount;
    // Empty when the type passes.
    QString refusal;
};

class PromiseStore {
public:
    static std::int32_t nextDocId(db::Connection& connection, std::int32_t locId);
    static std::optional<QString> locationName(db::Connection& connection, std::int32_t locId);
    // The chain from the customer's location to the customer: the type in
    // ICTRTYP, set up in PSCOLL for the location, with a configured account
    // that has sub-ledgers.
    static PromiseTypeCheck checkType(db::Connection& connection, std::int32_t customerLocId, const QString& typeId);
    // "OldSL-SubAccName" of the customer under the account; nothing when
    // there is no such customer.
    static std::optional<QString> customerName(db::Connection& connection, const QString& controlAccount,
                                               std::int32_t customerId);
    // "Incomplete entry." or "Invalid promise date."; empty when it passes.
    static QString entryRefusal(const Promise& promise);
    static std::optional<Promise> load(db::Connection& connection, std::int32_t locId, std::int32_t docId);
    // One transaction: a new promise under the location's next number (its
    // number is returned), or the stored one rewritten; refuses what the
    // checks refuse, and an edited promise that is gone ("Error found while
    // saving promise.").
    static std::int32_t save(db::Connection& connection, const Promise& promise, bool adding);
    static void remove(db::Connection& connection, std::int32_t locId, std::int32_t docId);
};

}  // namespace shell::forms

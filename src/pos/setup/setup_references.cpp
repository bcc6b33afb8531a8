/*
 * Describes, as table, condition, values and wording, the rows that still point at a customer, a
 * collection type or a payment mode. The functions that build these lists run no query.
 * refuseWhileNamed takes such a list, drops the entries whose table the database does not hold and
 * passes the rest to the usage check. Values are matched to the question marks by position, so a
 * condition and its values must change together.
 */
#include "pos/setup/setup_references.h"

#include "database/database_objects.h"

#include <optional>

namespace pos {

namespace {

// The documents that name the pair (location, type), or one customer of it
// when a number is given.
std::vector<database::Reference> documentsOfPair(const db::Value& loc, const QString& typeId,
                                                 const std::optional<db::Value>& customer)
{
    struct Table {
        const char* name;
        const char* location;
        const char* type;
        const char* customer;
        const char* what;
    };
    // The column names differ between tables, PSPYRECH keeping the location in CustLocID, so they
    // are spelled out per row. PSADJ is listed twice because one adjustment names two pairs, and
    // either of them counts as a use.
    static const Table tables[] = {
        {"PSSALEH", "LocID", "TypeID", "CustID", "sales"},
        {"PSOrdH", "LocID", "TypeID", "CustID", "sales orders"},
        {"PSINSTLH", "LocID", "TypeID", "CustID", "instalment plans"},
        {"PSPYRECH", "CustLocID", "TypeID", "CustID", "payment receipts"},
        {"PSADJ", "LocID", "TrTypeID1", "CustID1", "sale adjustments"},
        {"PSADJ", "LocID2", "TrTypeID2", "CustID2", "sale adjustments"},
    };
    std::vector<database::Reference> references;
    for (const Table& table : tables) {
        QString condition = QStringLiteral("%1 = ? AND %2 = ?").arg(table.location, table.type);
        std::vector<db::Value> values{loc, typeId};
        // The extra condition and its value are added together, which keeps placeholders and
        // values equal in number. For PSPYRECH with a customer the text becomes "CustLocID = ? AND
        // TypeID = ? AND CustID = ?", with location, type and customer number in that order.
        if (customer) {
            condition += QStringLiteral(" AND %1 = ?").arg(table.customer);
            values.push_back(*customer);
        }
        references.push_back({table.name, condition, values, table.what});
    }
    return references;
}

}  // namespace

std::vector<database::Reference> customerReferences(std::int64_t locId, const QString& typeId, std::int64_t id,
                                                    const QString& controlAccount, const QString& hireDebtorAccount)
{
    const db::Value number = static_cast<long long>(id);
    // In the voucher lines the customer's number stands as SubAccID under the control account, so
    // it must be tested together with that account.
    std::vector<database::Reference> references{
        {"GLTRD", "AccountID = ? AND SubAccID = ?", {controlAccount, number}, "voucher lines"},
    };
    // The second account is optional. Leaving it out when empty avoids a condition on an empty
    // AccountID.
    if (!hireDebtorAccount.isEmpty())
        references.push_back({"GLTRD", "AccountID = ? AND SubAccID = ?", {hireDebtorAccount, number},
                              "voucher lines of the hire debtor account"});
    for (database::Reference& document :
         documentsOfPair(static_cast<long long>(locId), typeId, number))
        references.push_back(std::move(document));
    return references;
}

std::vector<database::Reference> collectionTypeReferences(std::int64_t locId, const QString& typeId,
                                                          const QString& controlAccount)
{
    const db::Value loc = static_cast<long long>(locId);
    // The control account is bound twice, once for the GLAMFSL row and once for the inner search
    // of PSCOLL. When another pair shares the account, NOT EXISTS is false and this entry matches
    // no row. The pair is then held only by its PSCUS rows and its documents.
    std::vector<database::Reference> references{
        {"PSCUS", "LocID = ? AND TypeID = ?", {loc, typeId}, "customers"},
        // Customers without a personal record are told apart only by their
        // control account: they are the pair's while no other pair names it.
        {"GLAMFSL",
         "AccountID = ? AND NOT EXISTS (SELECT 1 FROM PSCOLL o WHERE o.AccountID = ? "
         "AND NOT (o.LocID = ? AND o.TypeID = ?))",
         {controlAccount, controlAccount, loc, typeId}, "customers"},
    };
    for (database::Reference& document : documentsOfPair(loc, typeId, std::nullopt))
        references.push_back(std::move(document));
    return references;
}

std::vector<database::Reference> paymentModeReferences(std::int64_t locId, std::int64_t payModeId)
{
    return {{"PSPYRECD", "LocID = ? AND PayModeID = ?",
             {static_cast<long long>(locId), static_cast<long long>(payModeId)}, "payment receipt lines"}};
}

void refuseWhileNamed(db::Connection& connection, const QString& subject,
                     const std::vector<database::Reference>& references)
{
    // The table list is read once, before the loop. A reference to a table that is not there must
    // be dropped, since a query on it would fail instead of finding no rows.
    const database::DatabaseObjects objects = database::DatabaseObjects::read(connection);
    std::vector<database::Reference> held;
    for (const database::Reference& reference : references)
        if (objects.has(database::SchemaObjectKind::Table, reference.table))
            held.push_back(reference);
    database::refuseWhenInUse(connection, subject, held);
}

}  // namespace pos

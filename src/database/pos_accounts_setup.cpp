/*
 * Reads a collection type's hire flag and accounts, either with a query of its own or out of a row
 * of a larger statement. Both ways use the same column list and the same row reader, which agree
 * on names made of alias and column.
 */
#include "database/pos_accounts_setup.h"

#include "platform/db/query.h"

#include <QStringList>

namespace database {

namespace {

// HireSale first: it is never NULL in a row, so a NULL tells no row.
const char* const kSetupColumns[] = {"HireSale",  "AccountID",   "AccountIDR", "UnEarnedAcc",
                                     "RentalAcc", "WriteOffAcc", "DiscAcc"};

}  // namespace

QString posAccountsSetupColumns(const QString& alias)
{
    QStringList columns;
    // Alias "c1" and column HireSale give "c1.HireSale AS c1HireSale", so several aliases can
    // share one statement without their names clashing.
    for (const char* column : kSetupColumns)
        columns << QStringLiteral("%1.%2 AS %1%2").arg(alias, QLatin1String(column));
    return columns.join(QStringLiteral(", "));
}

std::optional<PosAccountsSetup> posAccountsSetupOf(const db::Query& row, const QString& alias)
{
    const auto column = [&](const char* name) { return alias + QLatin1String(name); };
    if (row.isNull(column("HireSale")))
        return std::nullopt;
    // Filled by position: the order must follow the struct's fields, and two swapped accounts
    // would still compile, as all six are QString.
    return PosAccountsSetup{row.integer(column("HireSale")) != 0, row.text(column("AccountID")),
                            row.text(column("AccountIDR")),       row.text(column("UnEarnedAcc")),
                            row.text(column("RentalAcc")),        row.text(column("WriteOffAcc")),
                            row.text(column("DiscAcc"))};
}

std::optional<PosAccountsSetup> POSAccountsSetup(db::Connection& connection, std::int64_t locId,
                                                 const QString& typeId)
{
    db::Query setup(connection, QStringLiteral("SELECT %1 FROM PSCOLL c WHERE c.LocID = ? AND c.TypeID = ?")
                                    .arg(posAccountsSetupColumns(QStringLiteral("c"))));
    setup.exec({static_cast<long long>(locId), typeId});
    if (!setup.next())
        return std::nullopt;
    return posAccountsSetupOf(setup, QStringLiteral("c"));
}

}  // namespace database

#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
class Query;
}  // namespace db

namespace database {

// What posting a customer's adjustment needs of his collection type: the
// PSCOLL row's hire flag and six accounts, as stored.
struct PosAccountsSetup {
    bool hireSale = false;
    QString accountId;
    QString accountIdR;
    QString unEarnedAcc;
    QString rentalAcc;
    QString writeOffAcc;
    QString discAcc;
};

// The collection type of location and transaction type (compared without
// regard to case); nothing when none is set up. Runs in the caller's
// transaction; a failed read throws.
std::optional<PosAccountsSetup> POSAccountsSetup(db::Connection& connection, std::int64_t locId,
                                                 const QString& typeId);

// The same read along with another statement: the PSCOLL columns of the
// table under `alias` (each named `alias` and its column, "c1HireSale"),
// and the setup in a row of that statement (nothing when the alias joined
// no row).
QString posAccountsSetupColumns(const QString& alias);
std::optional<PosAccountsSetup> posAccountsSetupOf(const db::Query& row, const QString& alias);

}  // namespace database

#include "database/pos_accounts_setup.h"

#include "platform/db/query.h"

namespace database {

std::optional<PosAccountsSetup> POSAccountsSetup(db::Connection& connection, std::int64_t locId,
                                                 const QString& typeId)
{
    db::Query setup(connection,
                    "SELECT HireSale, AccountID, AccountIDR, UnEarnedAcc, RentalAcc, WriteOffAcc, DiscAcc"
                    " FROM PSCOLL WHERE LocID = ? AND TypeID = ?");
    setup.exec({static_cast<long long>(locId), typeId});
    if (!setup.next())
        return std::nullopt;
    return PosAccountsSetup{setup.integer("HireSale") != 0, setup.text("AccountID"),   setup.text("AccountIDR"),
                            setup.text("UnEarnedAcc"),      setup.text("RentalAcc"),   setup.text("WriteOffAcc"),
                            setup.text("DiscAcc")};
}

}  // namespace database

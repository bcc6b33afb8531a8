/*
 * Seeds ICLOC and UserLocs rows: the builder collects a location's columns until insert(), while
 * the two free functions write their row at once.
 */
#include "support/builders/location.h"

#include <utility>

namespace testsupport {

Location::Location(int locId, db::Value name)
    : RowBuilder(TableRow(QStringLiteral("ICLOC"), {{"LocID", locId}, {"LocName", std::move(name)}}))
{
}

// The flag is stored as a number, true as 1 and false as 0.
Location& Location::singleUserReceipts(bool single) { return set("SURec", single ? 1 : 0); }
Location& Location::shortName(const QString& name) { return set("LocShort", name); }
Location& Location::stamp(const QString& sysDate, int dbId) { return set("SysDate", sysDate).set("dbid", dbId); }

void addLocation(db::Connection& connection, int locId, const QString& name)
{
    Location(locId, name).insert(connection);
}

void grantLocation(db::Connection& connection, const QString& userId, int locId, LocationRight right)
{
    // The enum's own value goes into LocType, so TransferTo is written as 2 and renumbering it
    // changes the seeded rows.
    TableRow(QStringLiteral("UserLocs"), {{"UserID", userId}, {"LocID", locId}, {"LocType", static_cast<int>(right)}})
        .insert(connection);
}

}  // namespace testsupport

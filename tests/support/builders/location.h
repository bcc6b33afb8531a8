#pragma once

#include "support/builders/table_row.h"

#include <QString>

namespace testsupport {

// A location (ICLOC): its id and name, the other columns NULL unless named.
class Location : public RowBuilder<Location> {
public:
    Location(int locId, db::Value name);

    Location& singleUserReceipts(bool single);
    Location& shortName(const QString& name);
    Location& stamp(const QString& sysDate, int dbId);
};

void addLocation(db::Connection& connection, int locId, const QString& name);

// A user's right to a location (UserLocs).
enum class LocationRight { Use = 0, TransferFrom = 1, TransferTo = 2 };
void grantLocation(db::Connection& connection, const QString& userId, int locId,
                   LocationRight right = LocationRight::Use);

}  // namespace testsupport

#pragma once

#include "platform/db/row_writer.h"

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace database {

// How a table spells the stamp columns of a saved row; an empty name means
// the table has no such column. Master rows carry SysDate and DbID (some
// tables spell it "dbid"), document headers AuditUser and AuditTime too.
struct StampColumns {
    QString sysDate = QStringLiteral("SysDate");
    QString dbId = QStringLiteral("DbID");
    QString auditUser{};
    QString auditTime{};
};

// The fields of a save with the row's stamps added: the saving day as
// "yyyymmdd", the company database's id (getDbId, read anew), the user
// saving and the moment of the save.
db::Fields stamped(db::Connection& connection, db::Fields fields, const StampColumns& columns = {},
                   const QString& user = {});
// The same with the database id the save has read already.
db::Fields stamped(std::int32_t dbId, db::Fields fields, const StampColumns& columns = {}, const QString& user = {});

}  // namespace database

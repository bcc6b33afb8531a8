/*
 * Clears a branch's days with one DELETE; if firstDay is after lastDay, BETWEEN matches nothing
 * and no row goes.
 */
#include "database/delete_pos_sales.h"

#include "platform/db/query.h"

namespace database {

void deletePosSales(db::Connection& connection, const QDate& firstDay, const QDate& lastDay, int locId)
{
    db::execute(connection, QStringLiteral("DELETE FROM MSale WHERE branchid = ? AND docdate BETWEEN ? AND ?"),
                {locId, firstDay, lastDay});
}

}  // namespace database

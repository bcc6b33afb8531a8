/*
 * Answers which item a code names and how many stock units a unit holds, reusing prepared
 * statements across calls.
 */
#include "docscreen/line_lookups.h"

#include "platform/db/query.h"

namespace docscreen {

LineLookups::LineLookups(db::Connection& connection)
    : items_(connection),
      units_(std::make_unique<db::Query>(connection, "SELECT Conver FROM ICUNIT WHERE ItemID = ? AND Unit = ?"))
{
}

LineLookups::~LineLookups() = default;

std::optional<database::FoundItem> LineLookups::item(const QString& code)
{
    return items_.find(code);
}

std::optional<core::Decimal> LineLookups::conversion(const QString& itemId, const QString& unit)
{
    units_->exec({itemId, unit});
    std::optional<core::Decimal> found;
    if (units_->next())
        found = units_->decimal("Conver");
    // Only the first row counts; the rest is read off so that the prepared statement is finished
    // before its next exec.
    units_->readToEnd();
    return found;
}

}  // namespace docscreen

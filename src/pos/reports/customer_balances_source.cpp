// The row source "sp_CustomerBalances;1" of "PSCUSBAL.rpt", its arguments
// in the order of the file's "@" parameters.
#include "core/error.h"
#include "database/debtor_balance.h"
#include "report/engine/procedure_catalog.h"

namespace pos {

namespace {

constexpr std::size_t kCustomerBalancesArguments = 5;

// The screen passes the day as "mm/dd/yyyy".
QDate asOfDate(const QString& text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    // Besides other formats this catches days that do not exist, such as 02/30/2024.
    if (!date.isValid())
        throw core::Error(QStringLiteral("@AsOfDate: \"%1\" is not a date in the form mm/dd/yyyy").arg(text));
    return date;
}

report::RowSet customerBalanceRows(db::Connection& connection, const std::vector<report::Value>& arguments)
{
    // Checked first because the arguments are taken by position below.
    if (arguments.size() != kCustomerBalancesArguments)
        throw core::Error(QStringLiteral("sp_CustomerBalances takes %1 arguments").arg(kCustomerBalancesArguments));
    // Numbers arrive as report values; a fraction is cut off, so 12.7 becomes 12.
    const auto whole = [&](std::size_t i) { return std::int64_t(arguments[i].toNumber().truncated()); };
    const database::CustomerBalanceRange range{
        asOfDate(arguments[0].toText()), whole(1),
        arguments[2].toText(), whole(3), whole(4)};
    report::RowSet set{{"CustID", "SubAccName", "Balance"}, {}};
    // Values go in the order of the column names above.
    for (const auto& r : database::sp_CustomerBalances(connection, range))
        set.rows.push_back({core::Decimal(r.customerId), r.subAccName, r.balance});
    return set;
}

// Initialising this constant registers the procedure, so nothing has to call it, but the object
// file must be part of the program. The value itself is not used.
[[maybe_unused]] const bool kCustomerBalancesAdded = [] {
    report::ProcedureCatalog::add(QStringLiteral("sp_CustomerBalances"), customerBalanceRows);
    return true;
}();

}  // namespace

}  // namespace pos

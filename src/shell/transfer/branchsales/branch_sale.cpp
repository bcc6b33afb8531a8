/*
 * Turns the rows staged in pos_sales for one location and day into a single sale document in
 * PSSALEH and PSSALED. saveBranchSale reads the rows, has branchSaleLine work out the figures of
 * each, adds them up for the header and hands both to the document store, which gives the number.
 * isAlreadyImported and lockBranchSales support the caller's day check: the lock has to be taken
 * first, in the same transaction, or another import could commit between the check and the save.
 * Nothing here commits or rolls back; that stays with the caller.
 */
#include "shell/transfer/branchsales/branch_sale.h"

#include "core/error.h"
#include "database/document_store.h"
#include "database/input_checks.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <initializer_list>
#include <vector>

namespace shell::transfer {

// A staged quantity of 4, amount 100, discount 5 and tax 10 give a rate of 25, a tax amount of 10
// and a total of 100 - 5 + 10 = 105.
BranchSaleLine branchSaleLine(const StagedLine& staged)
{
    BranchSaleLine line;
    // Guards the division. Without a quantity, rate and amount keep their default of 0, while the
    // tax below is still taken from the staged amount.
    if (!staged.quantity.isZero()) {
        line.rate = staged.amount / staged.quantity;
        line.amount = staged.amount;
    }
    // Multiplies before dividing and rounds once, to kPlaces with halves away from zero, so no
    // rounding of an intermediate result gets into the tax.
    line.taxAmount = core::Decimal::quotient({staged.amount, staged.taxPercent}, {core::Decimal(100)}, core::Decimal::kPlaces,
                                             core::Decimal::Rounding::HalfAwayFromZero);
    line.total = line.amount - staged.discount + line.taxAmount;
    return line;
}

// BETWEEN includes both ends, so passing the same day twice asks about that single day.
bool isAlreadyImported(db::Connection& connection, int locId, const QDate& firstDay, const QDate& lastDay)
{
    return db::scalar(connection, QStringLiteral("SELECT COUNT(*) FROM PSSALEH WHERE LocID = ? AND DocDate BETWEEN ? AND ?"),
                      {locId, firstDay, lastDay})
               .toLongLong()
           > 0;
}

namespace {

const database::DocumentTables kSaleTables{QStringLiteral("PSSALEH"), QStringLiteral("PSSALED")};

// The figures of a line or of the header, by the names the sale store gives them.
void refuseOutOfRange(std::initializer_list<std::pair<core::Decimal, QString>> figures)
{
    // The qualification is needed: inside this function the plain name finds this overload, which
    // hides the one of the database namespace.
    for (const auto& [value, field] : figures)
        database::refuseOutOfRange(value, field);
}

}  // namespace

// The key is built from the header table, its number column and the LocID, so imports of different
// locations normally do not wait for each other. PostgreSQL frees the lock when the transaction
// ends, so there is no unlock call, and outside a transaction it would be gone after the
// statement. On another backend this does nothing.
void lockBranchSales(db::Connection& connection, int locId)
{
    if (connection.backend() == db::Backend::PostgreSQL)
        db::execute(connection, QStringLiteral("SELECT pg_advisory_xact_lock(?)"),
                    {static_cast<long long>(database::numberScopeLockKey(
                        {kSaleTables.header, kSaleTables.numberColumn, {{QStringLiteral("LocID"), locId}}}))});
}

// All rows are read, computed and checked before the first write, so a refused figure, location or
// item leaves no part of a document behind.
std::int64_t saveBranchSale(db::Connection& connection, int locId, const QDate& day)
{
    db::Query staged(connection, QStringLiteral("SELECT itemid, stockunit, totalqty, totalamount, totaldisc, taxper"
                                                " FROM pos_sales WHERE branchid = ? AND docdate = ?"));
    staged.exec({locId, day});
    std::vector<db::Fields> lines;
    core::Decimal quantity, amount, discount, tax, total;
    std::vector<db::Value> items;
    while (staged.next()) {
        const StagedLine source{staged.decimal("totalqty"), staged.decimal("totalamount"), staged.decimal("totaldisc"),
                                staged.decimal("taxper")};
        const BranchSaleLine line = branchSaleLine(source);
        // Checked line by line, so the first row with a figure out of range ends the import. Rate,
        // amount, tax amount and total are checked as computed, since staged figures that fit can
        // still give a product or quotient that does not.
        refuseOutOfRange({{source.quantity, QStringLiteral("Quantity")},
                          {line.rate, QStringLiteral("Rate")},
                          {line.amount, QStringLiteral("Amount")},
                          {source.discount, QStringLiteral("Discount")},
                          {source.taxPercent, QStringLiteral("Tax")},
                          {line.taxAmount, QStringLiteral("Tax amount")},
                          {line.total, QStringLiteral("Amount")}});
        items.emplace_back(staged.text("itemid"));
        lines.push_back({{"ItemID", staged.text("itemid")}, {"Unit", staged.text("stockunit")},
                         {"conver", core::Decimal(1)}, {"Qty", source.quantity}, {"Rate", line.rate},
                         {"Amount", line.amount}, {"Disc", source.discount}, {"tax", source.taxPercent},
                         {"TaxAmt", line.taxAmount}, {"TotAmount", line.total}, {"SrNo", QString()},
                         {"EngNo", QString()}, {"Cost", core::Decimal(0)}, {"CostAmt", core::Decimal(0)},
                         {"DocDate", day}});
        // The header sums the line figures after their rounding, so its tax is the sum of the tax
        // amounts stored in the lines and not a percentage of the total amount.
        quantity += source.quantity;
        amount += line.amount;
        discount += source.discount;
        tax += line.taxAmount;
        total += line.total;
    }
    // Stands before the lookups, so a day without rows gets this message and not one about its
    // location or date.
    if (lines.empty())
        throw core::Error(QStringLiteral("No data found for import"));
    database::refuseInvalidDate(day, QStringLiteral("Document date"));
    database::refuseUnknownId(connection, database::locationLookup(), locId);
    database::refuseUnknownIds(connection, database::itemLookup(), items);
    // Sums need a check of their own: every line may fit its column while the total does not.
    refuseOutOfRange({{quantity, QStringLiteral("Total quantity")},
                      {amount, QStringLiteral("Total amount")},
                      {tax, QStringLiteral("Sales tax")},
                      {discount, QStringLiteral("Discount")},
                      {total, QStringLiteral("Bill amount")}});
    const db::Fields header = {{"DocDate", day},          {"TypeID", QStringLiteral("POS")},
                               {"CustID", 0},             {"PriceList", QString()},
                               {"Narration", QStringLiteral("POS Sales Data")},
                               {"OGP", QString()},        {"TotalQty", quantity},
                               {"Amount", amount},        {"tax", tax},
                               {"AddTax", core::Decimal(0)}, {"Disc", discount},
                               {"totamt", total}};
    // The callback ignores its argument and returns the lines built above. It holds them by
    // reference, so the content must not outlive this function.
    const database::DocumentContent content{header, [&](std::int64_t) { return lines; }, QString()};
    const std::optional<std::int64_t> number =
        database::saveDocumentWithin(connection, kSaleTables, {{{"LocID", locId}}, 0}, content);
    return number.value_or(0);
}

}  // namespace shell::transfer

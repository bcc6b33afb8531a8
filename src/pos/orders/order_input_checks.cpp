/*
 * Stops an order that must not be stored by throwing on the first failed check. The header is
 * checked before the lines and the lines before the totals, so the message names the earliest
 * problem. Refusals that checkOrder and checkLine return as values become exceptions here.
 */
#include "pos/orders/order_input_checks.h"

#include "core/error.h"
#include "database/input_checks.h"
#include "pos/orders/order_checks.h"
#include "pos/orders/order_document.h"
#include "pos/pricing/header_checks.h"
#include "pos/pricing/sale_line_figures.h"
#include "pos/pricing/transaction_type_check.h"

#include <algorithm>

namespace pos {

namespace {

// The type and customer as the screen checks them when they are left.
void refuseBadParties(db::Connection& connection, const OrderHeader& header)
{
    // Filled by the type check, then used to judge the customer. It comes from the database, so
    // the header's own customerEnabled flag is not relied on here.
    SaleKind kind;
    const TypeCheckResult type = checkTransactionType(connection, header.locId, header.typeId, kind);
    // The type check may fail without a message, and the exception then needs a text of its own.
    if (!type.passed)
        throw core::Error(type.message.isEmpty() ? QStringLiteral("Transaction type %1 not found.").arg(header.typeId)
                                                 : type.message);
    if (header.customerId == 0) {
        if (kind.customerEnabled)
            throw core::Error(QStringLiteral("Invalid Input. No customer has selected."));
        return;
    }
    // A type without customers names none; one with them, only its own.
    if (!kind.customerEnabled ||
        !checkCustomer(connection, kind, header.typeId, header.customerId, header.locId).passed)
        throw core::Error(QStringLiteral("Customer %1 not found.").arg(header.customerId));
}

}  // namespace

void refuseBadOrder(db::Connection& connection, const OrderDocument& order, const QString& user)
{
    const OrderHeader& header = order.header;
    database::refuseInvalidDate(header.docDate, QStringLiteral("Document date"));
    database::refuseUnknownId(connection, database::locationLookup(), header.locId);
    if (const auto refusal = checkOrder(connection, order, user))
        throw core::Error(refusal->message);
    refuseBadParties(connection, header);
    std::vector<db::Value> items;
    for (const SaleLine& line : order.lines) {
        // Skipped ahead of the line checks, so a half-filled line of quantity 0 does not block the
        // order. Of lines with quantities 2, 0 and 1, two item codes are collected.
        if (line.qty.isZero())
            continue;
        if (const auto refusal = checkLine(line, order.settings.serialRequired))
            throw core::Error(*refusal);
        refuseBadLineFigures(line);
        items.emplace_back(line.itemCode);
    }
    // The codes are looked up together after the loop, so a faulty line is reported before an
    // unknown item.
    database::refuseUnknownIds(connection, database::itemLookup(), items);
    // Lines of quantity 0 are not kept: without another the order would be a header alone.
    if (items.empty())
        throw core::Error(QStringLiteral("Invalid Operation. Empty document can not be saved."));
    const OrderTotals& totals = order.totals;
    // Single lines can pass and still add up to more than a column holds, so the sums get a range
    // check of their own.
    for (const auto& [value, field] : {std::pair{totals.quantity, "Total quantity"}, {totals.amount, "Total amount"},
                                       {totals.salesTax, "Sales tax"}, {totals.discount, "Discount"},
                                       {totals.promotion, "Promotion amount"}, {totals.billAmount, "Bill amount"}})
        database::refuseOutOfRange(value, field);
}

}  // namespace pos

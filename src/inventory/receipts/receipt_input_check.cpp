/*
 * Refuses a document whose dates, figures, items or units do not hold up, giving the reason as a
 * refusal. inputRefusal looks at dates and figures in memory first and goes to the database for
 * items and units after that. The shared checks throw, so the first one that fails ends the run.
 */
#include "inventory/receipts/receipt_input_check.h"

#include "core/error.h"
#include "database/input_checks.h"
#include "database/line_unit_check.h"

namespace inventory::receipts {

namespace {

using database::refuseOutOfRange;

void refuseBadFigures(const ReceiptDocument& document)
{
    refuseOutOfRange(document.header.freight, QStringLiteral("Freight"));
    for (const ReceiptLine& line : document.lines) {
        // The stock quantity is a product and can pass a limit that its factors keep: 1,000,000 ×
        // 1,000,000 is a million times either.
        for (const auto& [value, field] :
             {std::pair{line.quantity, "Quantity"}, {line.conversion, "Conversion"}, {line.rate, "Rate"},
              {line.amount, "Amount"}, {line.taxAmount, "Tax amount"}, {line.bags, "Bags"},
              {line.stockQuantity(), "Quantity"}})
            refuseOutOfRange(value, field);
        database::refuseNegative(line.quantity, QStringLiteral("Quantity"));
        database::refuseNegative(line.rate, QStringLiteral("Rate"));
    }
}

}  // namespace

std::optional<ReceiptRefusal> inputRefusal(db::Connection& connection, const ReceiptDocument& document)
{
    try {
        database::refuseInvalidDate(document.header.docDate, QStringLiteral("Document date"));
        database::refuseInvalidOptionalDate(document.header.billDate, QStringLiteral("Bill date"));
        refuseBadFigures(document);
        std::vector<db::Value> items;
        for (const ReceiptLine& line : document.lines)
            items.emplace_back(line.itemId);
        database::refuseUnknownIds(connection, database::itemLookup(), items);
        database::refuseForeignUnitsOf(connection, document.lines);
    } catch (const core::Error& error) {
        // core::Error alone becomes a refusal; another exception goes on to the caller.
        return ReceiptRefusal{error.description(), ReceiptRefusal::Icon::Exclamation};
    }
    return std::nullopt;
}

}  // namespace inventory::receipts

/*
 * Checks an order's dates, location, supplier, figures and item codes, in that order. A check that
 * throws ends the run, so the later ones are not reached and the user hears of one problem at a
 * time. The supplier is checked through the order store, the location and the items through
 * lookups on the connection.
 */
#include "purchasing/orders/order_input_checks.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "database/input_checks.h"
#include "purchasing/orders/order_store.h"

namespace purchasing::orders {

namespace {

void refuseBadSupplier(OrderStore& store, const OrderHeader& header)
{
    // An untouched mask becomes empty text and is still looked up, so the store's answer decides
    // whether an order without an account passes.
    const QString account = typedAccount(header.accountId);
    if (!store.vendorAccount(account))
        throw core::Error(
            QStringLiteral("Account Code not found in chart of account or Account code has not set to Vendor account."));
    // A number of 0 stands for no sub-account and skips the lookup. Any other number must exist
    // under this very account.
    const std::int64_t subAccId = core::leadingNumber(header.subAccId);
    if (subAccId != 0 && !store.supplier(account, subAccId))
        throw core::Error(QStringLiteral("Sub Ledger Code Code not found."));
}

void refuseBadFigures(const OrderDocument& document)
{
    using database::refuseOutOfRange;
    for (const OrderLine& line : document.lines) {
        // Naming std::pair in the first entry settles the type of the whole list, so the others
        // can be plain braces.
        for (const auto& [value, field] : {std::pair{line.qty, "Quantity"}, {line.conversion, "Conversion"},
                                           {line.rate, "Rate"}, {line.amount, "Amount"}, {line.taxPer, "Tax rate"},
                                           {line.taxAmount, "Tax amount"}})
            refuseOutOfRange(value, field);
        // Quantity and conversion can both be in range while their product is not, so the product
        // is tested by itself.
        refuseOutOfRange(line.qty * line.conversion, "Quantity");
        for (int k = 0; k < kTaxes; ++k) {
            refuseOutOfRange(line.taxPercents[k], "Tax rate");
            refuseOutOfRange(line.taxAmounts[k], "Tax amount");
        }
    }
    // Many lines that pass one by one can still add up to a total out of range.
    for (const auto& [value, field] : {std::pair{document.totalQty(), "Total quantity"},
                                       {document.totalAmount(), "Total amount"},
                                       {document.billAmount(), "Bill amount"}})
        refuseOutOfRange(value, field);
}

}  // namespace

void refuseBadOrderInput(db::Connection& connection, OrderStore& store, const OrderDocument& document)
{
    const OrderHeader& h = document.header;
    database::refuseInvalidDate(h.docDate, QStringLiteral("Document date"));
    // The arrival date is optional and is checked only when it is given.
    if (h.arrivalDate)
        database::refuseInvalidDate(*h.arrivalDate, QStringLiteral("Arrival date"));
    database::refuseUnknownId(connection, database::locationLookup(), h.locId);
    refuseBadSupplier(store, h);
    refuseBadFigures(document);
    // The codes are gathered first so that one call checks them all. Repeated codes are passed on
    // as they stand.
    std::vector<db::Value> items;
    for (const OrderLine& line : document.lines)
        items.emplace_back(line.itemId);
    database::refuseUnknownIds(connection, database::itemLookup(), items);
}

}  // namespace purchasing::orders

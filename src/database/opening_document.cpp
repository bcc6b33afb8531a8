/*
 * Saves opening stock or a count's adjustment as a posted receipt without a vendor. The input is
 * checked and totalled first, then handed as header fields and a line builder to saveDocument,
 * which writes it. Since every check here comes before that call, a refusal leaves the database
 * untouched.
 */
#include "database/opening_document.h"

#include "core/error.h"
#include "database/document_store.h"
#include "database/input_checks.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace database {

std::int64_t writeOpeningDocument(db::Connection& connection, const OpeningDocument& document)
{
    if (document.lines.empty())
        throw core::Error(QStringLiteral("Nothing to Save."));
    // The query selects a constant, so a valid result means just that the location's row exists.
    if (!db::scalar(connection, QStringLiteral("SELECT 1 FROM ICLOC WHERE LocID = ?"), {document.locId}).isValid())
        throw core::Error(QStringLiteral("Location does not exist."));
    refuseInvalidDate(document.docDate, QStringLiteral("Document date"));
    std::vector<db::Value> items;
    core::Decimal totalQty;
    core::Decimal totalAmount;
    // One pass gathers the item codes for a single existence check and adds up signed totals:
    // quantities 5 and -2 give 3.
    for (const OpeningLine& line : document.lines) {
        items.emplace_back(line.itemId);
        refuseOutOfRange(line.qty, QStringLiteral("Quantity of item %1").arg(line.itemId));
        refuseOutOfRange(line.rate, QStringLiteral("Rate of item %1").arg(line.itemId));
        refuseOutOfRange(line.amount, QStringLiteral("Amount of item %1").arg(line.itemId));
        totalQty = totalQty + line.qty;
        totalAmount = totalAmount + line.amount;
    }
    refuseUnknownIds(connection, {QStringLiteral("ItemID"), QStringLiteral("ICITEM"), QStringLiteral("ItemID")}, items);
    // Lines that each fit their column can still add up to an amount that does not, so the sum is
    // checked as well.
    refuseOutOfRange(totalAmount, QStringLiteral("Total amount"));

    const DocumentTables tables{QStringLiteral("ICRECH"), QStringLiteral("ICRECD"), QStringLiteral("DocNo"),
                                QStringLiteral("DocDate")};
    DocumentContent content;
    // With no vendor, order or tax, those fields get fixed blank or zero values, and the bill
    // amount equals the total amount.
    content.header = {{QStringLiteral("DocDate"), document.docDate},
                      {QStringLiteral("AccountID"), QStringLiteral("__-___-____")},
                      {QStringLiteral("SubAccID"), 0},
                      {QStringLiteral("PODocNo"), 0},
                      {QStringLiteral("ordno"), 0},
                      {QStringLiteral("TotalQty"), totalQty},
                      {QStringLiteral("TotalAmt"), totalAmount},
                      {QStringLiteral("InclTax"), 0},
                      {QStringLiteral("BillAmt"), totalAmount}};
    // The lambda captures `document` by reference, so it may run only while this function is
    // active. It ignores the number passed to it.
    content.lines = [&](std::int64_t) {
        std::vector<db::Fields> lines;
        lines.reserve(document.lines.size());
        for (const OpeningLine& line : document.lines)
            lines.push_back({{QStringLiteral("ItemID"), line.itemId},
                             {QStringLiteral("Unit"), line.unit},
                             {QStringLiteral("Conver"), line.conver},
                             {QStringLiteral("Qty"), line.qty},
                             {QStringLiteral("Rate"), line.rate},
                             {QStringLiteral("Amount"), line.amount},
                             {QStringLiteral("taxper"), 0},
                             {QStringLiteral("TaxAmt"), 0}});
        return lines;
    };
    content.user = document.auditUser;
    content.posted = true;
    // The key holds the location and 0 as number; the number returned is the one the receipt was
    // saved under.
    return *saveDocument(connection, tables, {{{QStringLiteral("LocID"), document.locId}}, 0}, content);
}

}  // namespace database

/*
 * Checks the stock rule for a transfer line without a database, with lambdas standing for the
 * stock queries. Quantities count in stock units, and what the document's other lines take of the
 * same item or serial is deducted before the line itself is judged. A table of cases covers the
 * refusals, and a second test covers the sums they rest on.
 */
#include "inventory/movements/transfers/transfer_line_check.h"

#include "support/decimal_literal.h"

#include <gtest/gtest.h>

namespace transfers_test {
namespace {

using inventory::transfers::LineRules;
using inventory::transfers::lineStockRefusal;
using inventory::transfers::TransferDocument;
using inventory::transfers::TransferLine;

// Stock units are quantity times conversion: "1" with "12" takes 12 pieces.
TransferLine stockLine(const char* item, const char* qty, const char* conversion = "1", const char* serial = "")
{
    TransferLine line;
    line.itemId = item;
    line.qty = dec(qty);
    line.conversion = dec(conversion);
    line.serialNo = serial;
    return line;
}

// An item "A" with 10 stock units at the from-location, serial "S" with 3.
TEST(TransferLineCheck, TheOtherLinesOfAnItemOrSerialTakeTheirShareFirst)
{
    const QString noStock = "Item has not in balance and Negative Inventory not allowed.";
    const QString noSerialStock = "This Serialized Item has not in balance.";
    // The rules are, in order, serialized item and negative stock allowed. 6 + 6 is over 10 and
    // refused, 6 + 4 just fits. An edited line leaves out its own written quantity, so 10 in place
    // of 6 fits. One serial on two lines takes 2 + 2 of 3 and is refused although negative stock
    // is allowed.
    const struct {
        const char* name;
        std::vector<TransferLine> written;
        TransferLine line;
        std::size_t row;  // the line's place; written.size() for a new one
        LineRules rules;
        QString refusal;
    } cases[] = {
        {"6 + 6 of 10", {stockLine("A", "6")}, stockLine("A", "6"), 1, {false, false}, noStock},
        {"6 + 4 of 10", {stockLine("A", "6")}, stockLine("A", "4"), 1, {false, false}, {}},
        {"a written line edited to 10", {stockLine("A", "6"), stockLine("B", "1")}, stockLine("A", "10"), 0,
         {false, false}, {}},
        {"another item's line", {stockLine("B", "9")}, stockLine("A", "10"), 1, {false, false}, {}},
        {"1 box of 12", {}, stockLine("A", "1", "12"), 0, {false, false}, noStock},
        {"negative stock allowed", {stockLine("A", "6")}, stockLine("A", "6"), 1, {false, true}, {}},
        {"a negative quantity", {stockLine("A", "10")}, stockLine("A", "-2"), 1, {false, false}, {}},
        {"no serial", {}, stockLine("A", "1"), 0, {true, true}, "Serial No. does not exist."},
        {"serial stock", {}, stockLine("A", "3", "1", "S"), 0, {true, false}, {}},
        {"one serial on two lines", {stockLine("A", "2", "1", "S")}, stockLine("A", "2", "1", "S"), 1, {true, true},
         noSerialStock},
    };
    // Serves as both stock queries; the flag tells whether the code is a serial or an item.
    const auto stockOf = [](const QString& code, bool serial) {
        return serial ? (code == "S" ? dec("3") : dec("0")) : (code == "A" ? dec("10") : dec("0"));
    };
    for (const auto& c : cases) {
        TransferDocument document;
        document.lines = c.written;
        // No value means the line is accepted, which matches the empty refusal in the table.
        const auto refused = lineStockRefusal(document, c.row, c.line, c.rules, stockOf, stockOf);
        EXPECT_EQ(refused.value_or(QString()), c.refusal) << c.name;
    }
}

TEST(TransferLineCheck, OtherLinesQtyLeavesOutTheGivenRowOnly)
{
    TransferDocument document;
    document.lines = {stockLine("A", "2", "12"), stockLine("B", "5"), stockLine("A", "1")};
    // Without row 2 the A lines give 2 x 12 = 24. Row 3 is past the end, so nothing is left out:
    // 24 + 1 = 25. totalQty ignores the conversion: 2 + 5 + 1 = 8.
    EXPECT_EQ(document.otherLinesQty("A", 2), dec("24"));
    EXPECT_EQ(document.otherLinesQty("A", 3), dec("25"));
    EXPECT_EQ(document.otherLinesQty("B", 1), dec("0"));
    EXPECT_EQ(document.totalQty(), dec("8"));
}

}  // namespace
}  // namespace transfers_test

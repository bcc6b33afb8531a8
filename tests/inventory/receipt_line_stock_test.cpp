/*
 * Tests the stock check for returns, both for a single line and for a whole document, without a
 * database. rules() supplies a made-up stock through a function, so the quantities in the cases
 * can be checked by hand. lineStockRefusal() weighs one line together with lines already written,
 * while firstShortage() goes through the whole list and reports a row that returnShortageMessage()
 * turns into text.
 */
#include "inventory/receipts/receipt_line_stock.h"
#include "support/decimal_literal.h"

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using inventory::receipts::ReceiptLine;
using inventory::receipts::ReturnStockRules;

// The other fields keep the defaults of ReceiptLine; the cases differ in item, quantity and serial
// alone.
ReceiptLine returned(const char* item, const char* quantity, const char* serial = "")
{
    ReceiptLine line;
    line.itemId = item;
    line.quantity = dec(quantity);
    line.serialNo = serial;
    return line;
}

// 4 of item A, 1 of serial S1 in stock.
ReturnStockRules rules(bool serials)
{
    // Codes other than these have stock too: 10 for another item, 0 for another serial. The second
    // flag stays false in every case here.
    return {{serials, false}, [](const QString& code, bool serial) {
                return serial ? (code == "S1" ? Decimal(1) : Decimal()) : (code == "A" ? Decimal(4) : Decimal(10));
            }};
}

TEST(ReturnLineStock, ALineIsCheckedWithTheWrittenLinesOfItsItemOrSerialOnly)
{
    const char* noStock = "Item has not in balance and Negative Inventory not allowed.";
    const char* noSerial = "This Serialized Item has not in balance.";
    // Written lines add to the line under test: 2 of A and 3 of "a" make 5 against 4, so item
    // codes match without regard to case. B is short as well, 11 against 10, but that is not held
    // against a line of A. With serials on, S1 is counted across items, so the second one exceeds
    // the 1 in stock.
    const struct {
        const char* name;
        ReceiptLine line;
        std::vector<ReceiptLine> others;
        bool serials;
        const char* refusal;  // "": written
    } cases[] = {
        {"4 against 4", returned("A", "4"), {}, false, ""},
        {"5 against 4", returned("A", "5"), {}, false, noStock},
        {"with a written line of its item", returned("A", "2"), {returned("a", "3")}, false, noStock},
        {"another item short is not its refusal", returned("A", "2"), {returned("B", "11")}, false, ""},
        {"its serial sent back before", returned("A", "1", "S1"), {returned("B", "1", "S1")}, true, noSerial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = inventory::receipts::lineStockRefusal(c.line, c.others, rules(c.serials));
        EXPECT_EQ(refusal.value_or(QString()).toStdString(), c.refusal);
    }
}

TEST(ReturnLineStock, TheSaveNamesTheLineItRefuses)
{
    const std::vector<ReceiptLine> lines{returned("B", "1"), returned("A", "3"), returned("A", "2")};
    const ReturnStockRules stock = rules(false);
    const auto shortage = costing::firstShortage(costing::stockTakes(lines), stock.rules, stock.stockOf);
    ASSERT_TRUE(shortage);
    EXPECT_EQ(shortage->row, 1u);
    EXPECT_EQ(inventory::receipts::returnShortageMessage(lines, *shortage),
              "Line 2, A: Item has not in balance and Negative Inventory not allowed.");
    // Taking exactly what is there, 4 of 4, is no shortage.
    EXPECT_FALSE(costing::firstShortage(costing::stockTakes(std::vector<ReceiptLine>{returned("A", "4")}), stock.rules,
                                        stock.stockOf));
}

}  // namespace

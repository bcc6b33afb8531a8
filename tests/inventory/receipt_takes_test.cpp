/*
 * Checks the arithmetic behind taking over lines and behind the stock check for returns, without a
 * database. An order line or a received line is paired with the quantities already moved, and the
 * functions scale it down to what is left. The last two tests turn lines into stock takes and look
 * for the first shortage, with lambdas standing in for the stock lookup. Quantities already
 * returned against a receipt are counted in stock units, the result in the unit of the line.
 */
#include "costing/stock_issue.h"
#include "inventory/receipts/receipt_takes.h"
#include "support/decimal_literal.h"

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using inventory::receipts::OrderLine;
using inventory::receipts::ReceiptLine;
using inventory::receipts::ReceivedLine;


// Builds a carton line whose 17 percent is split over two tax slots of 15 and 2. The slot amounts
// are fixed at 75 and 10, so they add up to the line's tax only when 85 is passed. The 3 bags are
// there to show whether a take carries them over.
ReceiptLine goods(const char* quantity, const char* conversion, const char* amount, const char* tax)
{
    ReceiptLine line;
    line.itemId = "01-01-01-0001";
    line.unit = "Ctn";
    line.quantity = dec(quantity);
    line.conversion = dec(conversion);
    line.amount = dec(amount);
    line.taxPercent = 17;
    line.taxAmount = dec(tax);
    line.taxPercents = {dec("15"), dec("2"), Decimal(), Decimal(), Decimal()};
    line.taxAmounts = {dec("75"), dec("10"), Decimal(), Decimal(), Decimal()};
    line.taxAccounts = {"04-001-0001", "04-001-0002", "", "", ""};
    line.bags = 3;
    return line;
}

// Still to come is ordered less received plus returned: 10 - 4 + 1 = 7. The amount, the tax and
// both tax slots are scaled by 7/10, so 500 gives 350, 85 gives 59.5, 75 gives 52.5 and 10 gives
// 7. Percents and accounts stay as they are, while the bags go to 0. A line received in full gives
// zeros throughout.
TEST(ReceiptTakes, AnOrderLineBringsWhatIsStillToCome)
{
    const struct {
        const char *received, *returned, *quantity, *amount, *tax, *tax1, *tax2;
    } cases[] = {
        {"4", "1", "7", "350", "59.5", "52.5", "7"},
        {"0", "0", "10", "500", "85", "75", "10"},
        {"10", "0", "0", "0", "0", "0", "0"},
        {"3", "0", "7", "350", "59.5", "52.5", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.received << " received, " << c.returned << " returned");
        const OrderLine order{goods("10", "1", "500", "85"), dec(c.received), dec(c.returned)};
        const ReceiptLine taken = inventory::receipts::outstandingLine(order);
        // The quantity is also available on its own and must agree with the one in the taken line.
        EXPECT_EQ(inventory::receipts::outstandingQuantity(order), dec(c.quantity));
        EXPECT_EQ(taken.quantity, dec(c.quantity));
        EXPECT_EQ(taken.amount, dec(c.amount));
        EXPECT_EQ(taken.taxAmount, dec(c.tax));
        EXPECT_EQ(taken.taxAmounts[0], dec(c.tax1));
        EXPECT_EQ(taken.taxAmounts[1], dec(c.tax2));
        EXPECT_EQ(taken.taxPercents[0], 15);
        EXPECT_EQ(taken.taxAccounts[1], "04-001-0002");
        EXPECT_EQ(taken.bags, 0);
    }
}

// The returned quantity is converted before it is subtracted: 10 cartons of 12 are 120 pieces,
// less 18 leaves 102, which is 8.5 cartons. The amount and tax follow at 8.5/10, so 1200 gives
// 1020 and 204 gives 173.4. A part of a carton is kept and not rounded away.
TEST(ReceiptTakes, AReceiptLineBringsWhatMayStillGoBackInStockUnits)
{
    const struct {
        const char *quantity, *conversion, *amount, *tax, *returned, *returnable, *returnAmount, *returnTax;
    } cases[] = {
        {"10", "1", "1000", "170", "5", "5", "500", "85"},       // two returns of 3 and 2
        {"10", "12", "1200", "204", "24", "8", "960", "163.2"},  // cartons, 24 pieces returned
        {"10", "12", "1200", "204", "18", "8.5", "1020", "173.4"},
        {"10", "1", "1000", "170", "10", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " x " << c.conversion << ", " << c.returned << " returned");
        const ReceivedLine received{goods(c.quantity, c.conversion, c.amount, c.tax), dec(c.returned)};
        const ReceiptLine taken = inventory::receipts::returnableLine(received);
        EXPECT_EQ(inventory::receipts::returnableQuantity(received), dec(c.returnable));
        EXPECT_EQ(taken.quantity, dec(c.returnable));
        EXPECT_EQ(taken.amount, dec(c.returnAmount));
        EXPECT_EQ(taken.taxAmount, dec(c.returnTax));
        // The line keeps its own unit and conversion, even where the earlier returns were made in
        // pieces.
        EXPECT_EQ(taken.conversion, dec(c.conversion));
        EXPECT_EQ(taken.taxPercents[1], 2);
        EXPECT_EQ(taken.taxAccounts[0], "04-001-0001");
    }
}

// Quantities are multiplied by their conversion and added up per item before they are compared
// with the stock. Upper and lower case count as the same item: 30 of A and 31 of a make 61 against
// 60, and the shortage is reported at the first of these lines, row 0. Different items are not
// added together, so 30 of A and 31 of B both pass against 60.
TEST(ReturnStock, EveryLineOfAnItemCountsAgainstItsStock)
{
    // Makes the lookup that firstShortage calls, with one figure for items and one for serial
    // numbers.
    const auto stockOf = [](Decimal items, Decimal serials) {
        return [=](const QString&, bool serial) { return serial ? serials : items; };
    };
    const auto lineOf = [](const char* item, const char* quantity, const char* conversion, const char* serial = "") {
        ReceiptLine line;
        line.itemId = item;
        line.quantity = dec(quantity);
        line.conversion = dec(conversion);
        line.serialNo = serial;
        return line;
    };
    const char* noStock = "Item has not in balance and Negative Inventory not allowed.";
    const char* noSerial = "This Serialized Item has not in balance.";
    const struct {
        const char* name;
        std::vector<ReceiptLine> lines;
        // Turns on the check by serial number. S1 on two lines asks for 2 where 1 is in stock, and
        // it is refused even though negative stock is allowed in that case.
        bool serials;
        bool allowNegative;
        const char* stock;
        int refusedLine;  // -1: passes
        const char* message;
    } cases[] = {
        {"60 pieces against 60", {lineOf("A", "5", "12")}, false, false, "60", -1, ""},
        {"60 pieces against 59", {lineOf("A", "5", "12")}, false, false, "59", 0, noStock},
        {"negative allowed", {lineOf("A", "5", "12")}, false, true, "59", -1, ""},
        {"two lines of one item", {lineOf("A", "30", "1"), lineOf("B", "1", "1"), lineOf("a", "31", "1")}, false,
         false, "60", 0, noStock},
        {"two items", {lineOf("A", "30", "1"), lineOf("B", "31", "1")}, false, false, "60", -1, ""},
        {"a serial sent back twice", {lineOf("A", "1", "1", "S1"), lineOf("A", "1", "1", "S1")}, true, true, "1", 0,
         noSerial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shortage = costing::firstShortage(costing::stockTakes(c.lines), {c.serials, c.allowNegative},
                                                     stockOf(dec(c.stock), dec(c.stock)));
        // The row is converted to int so that -1 can stand for no shortage.
        EXPECT_EQ(shortage ? int(shortage->row) : -1, c.refusedLine);
        EXPECT_EQ(shortage ? costing::shortageMessage(shortage->shortage).toStdString() : "", c.message);
    }
}

// With nothing returned yet, the take offers the full 10 cartons. They must count as 120 pieces in
// the stock check, so a stock of 100 is short and 120 is just enough; a lost conversion would
// count 10 and pass both.
TEST(ReturnStock, ATakenLineUntouchedIsCheckedAsATypedOne)
{
    const ReceivedLine received{goods("10", "12", "1200", "204"), dec("0")};
    const std::vector<ReceiptLine> lines{inventory::receipts::returnableLine(received)};
    const auto stock = [](Decimal units) { return [=](const QString&, bool) { return units; }; };
    EXPECT_TRUE(costing::firstShortage(costing::stockTakes(lines), {false, false}, stock(100)));
    EXPECT_FALSE(costing::firstShortage(costing::stockTakes(lines), {false, false}, stock(120)));
}

}  // namespace

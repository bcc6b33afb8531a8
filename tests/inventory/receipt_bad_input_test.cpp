/*
 * Calls the receipt store directly, without a screen, to pin down which documents save() turns
 * away and with which message. refusalOf() builds a two-line document, lets the case alter it,
 * saves it as user STORE and hands back the message. The second test sends variants that must be
 * accepted through the same helper, so a check that became too strict shows up as well. Refusals
 * come back as values in the result, and documents() confirms that no header or line row was left.
 */
#include "receipt_store_fixture.h"

#include <gtest/gtest.h>

#include "support/refusal_case.h"

#include <functional>
#include <limits>

namespace receipts_test {

namespace {

// The stock receipt store called as imports and tools call it: what it
// refuses, with its message and nothing written, and what it still takes.
class ReceiptBadInputTest : public ReceiptStoreTest {
protected:
    // The refusal's message, empty when the document was saved.
    QString refusalOf(DocumentType type, const std::function<void(ReceiptDocument&)>& change)
    {
        // The lines are set before the change runs, so a case can index lines[0] and lines[1] or
        // append more.
        ReceiptDocument document = receipt(type);
        document.lines = {line("01-01-01-0001", "6", "1", "100"), line("01-01-01-0002", "4", "1", "100")};
        change(document);
        const auto saved = store().save(document, "STORE");
        // A null QString compares equal to "", which is why the accepting test can expect an empty
        // literal.
        return saved.refusal ? saved.refusal->message : QString();
    }
    // Header and line rows are added together, so a save that wrote the header and then stopped at
    // a line would still be noticed.
    int documents() { return value("SELECT COUNT(*) FROM ICRECH").toInt() + value("SELECT COUNT(*) FROM ICRECD").toInt(); }
};

TEST_P(ReceiptBadInputTest, EachBadInputIsRefusedByNameAndNothingIsWritten)
{
    // Each case departs from an accepted document in one respect, so the message can be traced to
    // that change. The years 1 and 9999 are valid dates to QDate; refusing them takes a range
    // check in addition to isValid(). The largest 64-bit value goes in through fromUnits() as raw
    // units, the extreme the decimal can hold.
    const testsupport::RefusalCase<ReceiptDocument> cases[] = {
        {"an unknown item", [](ReceiptDocument& d) { d.lines[1].itemId = "09-09-09-0009"; },
         "Item 09-09-09-0009 not found."},
        {"no date", [](ReceiptDocument& d) { d.header.docDate = QDate(); }, "Document date is not a valid date."},
        {"the year 1", [](ReceiptDocument& d) { d.header.docDate = QDate(1, 1, 1); },
         "Document date is not a valid date."},
        {"the year 9999", [](ReceiptDocument& d) { d.header.docDate = QDate(9999, 12, 31); },
         "Document date is not a valid date."},
        {"a negative quantity", [](ReceiptDocument& d) { d.lines[1].quantity = dec("-4"); },
         "Quantity can not be less than zero."},
        {"a bill date of the year 1", [](ReceiptDocument& d) { d.header.billDate = QDate(1, 3, 9); },
         "Bill date is not a valid date."},
        {"a negative rate", [](ReceiptDocument& d) { d.lines[0].rate = dec("-1"); }, "Rate can not be less than zero."},
        {"a quantity of 9 x 10^11", [](ReceiptDocument& d) { d.lines[0].quantity = dec("900000000000"); },
         "Quantity is out of range."},
        {"an amount beyond the decimal's range",
         [](ReceiptDocument& d) { d.lines[0].amount = Decimal::fromUnits(std::numeric_limits<std::int64_t>::max()); },
         "Amount is out of range."},
        {"a unit the item does not have", [](ReceiptDocument& d) { d.lines[1].unit = "Box"; },
         "Unit Box with conversion 1 is not a unit of item 01-01-01-0002."},
        {"its carton at another conversion",
         [](ReceiptDocument& d) {
             // The item does have a Ctn, at a conversion of 12, as the accepting test below shows.
             // Unit and conversion are therefore checked as a pair, and a known unit name is not
             // enough.
             d.lines[0].unit = "Ctn";
             d.lines[0].conversion = dec("24");
         },
         "Unit Ctn with conversion 24 is not a unit of item 01-01-01-0001."},
        {"its stock unit at a conversion of 12", [](ReceiptDocument& d) { d.lines[0].conversion = dec("12"); },
         "Unit Pcs with conversion 12 is not a unit of item 01-01-01-0001."},
        {"a freight beyond the columns", [](ReceiptDocument& d) { d.header.freight = dec("1e11"); },
         "Freight is out of range."},
        // The screen's own checks still run in the save.
        {"location 99", [](ReceiptDocument& d) { d.header.locId = 99; }, "Location not found."},
        {"no vendor", [](ReceiptDocument& d) { d.header.accountId.clear(); }, "Empty supplier can not be allowed."},
        {"vendor entry 777", [](ReceiptDocument& d) { d.header.subAccId = 777; }, "Sub Ledger Code Code not found."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusalOf(DocumentType::Receipt, c.change), c.message) << c.what;
        // Counted inside the loop because the cases share one database: a row left by one case is
        // reported under that case's name.
        EXPECT_EQ(documents(), 0) << c.what;
    }
}

TEST_P(ReceiptBadInputTest, WhatTheScreenTakesTheStoreTakes)
{
    // The unaltered document has to pass; otherwise the refusals above could come from the
    // starting document and not from the changes.
    EXPECT_EQ(refusalOf(DocumentType::Receipt, [](ReceiptDocument&) {}), "");
    EXPECT_EQ(refusalOf(DocumentType::Opening,
                        [](ReceiptDocument& d) {
                            // The unit changes together with the item, since a unit is checked
                            // against the item on its own line.
                            d.lines[0].itemId = "01-01-01-0003";
                            d.lines[0].unit = "Kg";
                        }),
              "");
    // An empty bill date is accepted, while an empty document date is refused above. A bill date
    // is checked for its range when it is given.
    EXPECT_EQ(refusalOf(DocumentType::Receipt, [](ReceiptDocument& d) { d.header.billDate = QDate(); }), "");
    EXPECT_EQ(refusalOf(DocumentType::Receipt,
                        [](ReceiptDocument& d) {
                            // The unit is Ctn in the refusals above and CTN here: unit names match
                            // without regard to case.
                            d.lines[0].unit = "CTN";
                            d.lines[0].conversion = dec("12");
                        }),
              "");
    // Four saves, four headers. The opening is counted too, because it is stored in ICRECH like
    // the receipts.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECH").toInt(), 4);
}

TEST_P(ReceiptBadInputTest, AmongManyLinesTheFirstUnknownItemIsNamed)
{
    const QString message = refusalOf(DocumentType::Receipt, [](ReceiptDocument& d) {
        // These 40 lines follow the two from refusalOf(), so the indexes run from 0 to 41 and the
        // three changed below are all among the added ones.
        for (int i = 0; i < 40; ++i)
            d.lines.push_back(line(i % 2 ? "01-01-01-0001" : "01-01-01-0002", "1", "1", "100"));
        // Two unknown codes, one of them twice. The message must name the one that comes first in
        // line order, at index 30, whatever order the items are looked up in.
        d.lines[30].itemId = "09-09-09-0030";
        d.lines[35].itemId = "09-09-09-0035";
        d.lines[38].itemId = "09-09-09-0030";
    });
    EXPECT_EQ(message, "Item 09-09-09-0030 not found.");
    EXPECT_EQ(documents(), 0);
}

KESTRIX_BOTH_BACKENDS(ReceiptBadInputTest);

}  // namespace

}  // namespace receipts_test

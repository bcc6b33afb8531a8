/*
 * Runs a table of spoiled adjustments through the store's save and compares each refusal with its
 * exact message. Every case starts from the fixture's transfer of 500 between two customers and
 * applies one change to it. After each, PSADJ must still be empty, so a refusal that comes after a
 * row was written fails as well.
 */
#include "adjustment_fixture.h"

#include "core/error.h"
#include "support/refusal_case.h"

#include <gtest/gtest.h>

namespace {

// The adjustment store called as imports and tools call it: what it
// refuses, with its message and nothing written.
TEST_P(AdjustmentTest, EachBadAdjustmentIsRefusedByNameAndNothingIsWritten)
{
    // Cases that change the location set it on the adjustment and on its first side alike, so the
    // two still agree and only the unknown location is at fault. The transfer to the same customer
    // writes the type as hp against HP, so that comparison has to ignore case.
    const testsupport::RefusalCase<pos::Adjustment> cases[] = {
        {"amount 0", [](auto& a) { a.amount = {}; }, "Empty document can not be saved."},
        {"an amount of 10^11", [](auto& a) { a.amount = money("100000000000"); }, "Amount is out of range."},
        {"a principal beyond the columns", [](auto& a) { a.first.principal = money("12345678901234.5678"); },
         "Principal amount is out of range."},
        {"no date", [](auto& a) { a.date = QDate(); }, "Document date is not a valid date."},
        {"the year 1", [](auto& a) { a.date = QDate(1, 4, 1); }, "Document date is not a valid date."},
        {"the year 9999", [](auto& a) { a.date = QDate(9999, 4, 1); }, "Document date is not a valid date."},
        {"location 0", [](auto& a) { a.locId = a.first.location = 0; }, "Location 0 not found."},
        {"location 77", [](auto& a) { a.locId = a.first.location = 77; }, "Location 77 not found."},
        {"no type", [](auto& a) { a.first.typeId.clear(); }, "No transaction type has selected."},
        {"an unknown type", [](auto& a) { a.first.typeId = "CR"; }, "Transaction type CR not found."},
        {"no customer", [](auto& a) { a.first.customerId = 0; }, "No customer has selected."},
        {"an unknown customer", [](auto& a) { a.first.customerId = 777; }, "Customer code not found."},
        {"a receiver at location 77", [](auto& a) { a.second->location = 77; }, "Location 77 not found."},
        {"an unknown receiver", [](auto& a) { a.second->customerId = 778; }, "Customer code not found."},
        {"a transfer to the same customer", [](auto& a) { a.second = pos::AdjustmentSide{1, "hp", 3, {}, {}}; },
         "Customer accounts are not different."},
        {"a transfer without receiver", [](auto& a) { a.second.reset(); }, "No customer has selected."},
        {"a write-off naming a receiver", [](auto& a) { a.kind = pos::AdjustmentKind::WriteOff; },
         "Only a transfer names a second customer."},
    };
    for (const auto& c : cases) {
        pos::Adjustment adjustment = transferOf("500");
        c.change(adjustment);
        // Stays empty if save succeeds, which then fails the comparison, as no expected message is
        // empty.
        std::string refusal;
        try {
            store().save(adjustment, "ayesha");
        } catch (const core::Error& error) {
            refusal = error.description().toStdString();
        }
        EXPECT_EQ(refusal, c.message) << c.what;
        // Checked inside the loop, so that a row left behind shows up first under the case that
        // wrote it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ"), 0) << c.what;
    }
}

}  // namespace

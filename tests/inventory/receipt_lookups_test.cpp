/*
 * Checks the finder settings that the receipt screens' lookup functions build: caption, source,
 * filter, bound values and key columns. Each LookupCase pairs the result of one function with a
 * hand-written Lookup, and a single parameterized test compares the two. The functions are called
 * while the cases are being put together and get no database connection, so this covers the
 * settings and not the rows they would find.
 */
#include "inventory/receipts/receipt_lookups.h"

#include <gtest/gtest.h>

namespace receipts_test {

namespace {

using namespace inventory::receipts;

struct LookupCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    finder::Lookup lookup;
    finder::Lookup expected;
};

// Unwraps the values so that two lists can be compared by their contents and order.
std::vector<db::Value::Data> bound(const std::vector<db::Value>& values)
{
    std::vector<db::Value::Data> data;
    for (const db::Value& value : values)
        data.push_back(value.data());
    return data;
}

class ReceiptLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ReceiptLookupTest, NamesItsSourceFilterAndColumns)
{
    const finder::Lookup& got = GetParam().lookup;
    const finder::Lookup& want = GetParam().expected;
    // Compared field by field, so a failure shows which setting differs. Returns are looked up in
    // ICRETH, while openings use ICRECH. The document lookup filters by location even when it is
    // 0, whereas the order and item lookups have no filter and bind nothing.
    EXPECT_EQ(got.caption, want.caption);
    EXPECT_EQ(got.dataMember, want.dataMember);
    EXPECT_EQ(got.filter, want.filter);
    // Bound values are compared apart from the filter text: the unit lookup keeps "ItemID = ?" as
    // it stands and passes A'B as its one value.
    EXPECT_TRUE(bound(got.filterValues) == bound(want.filterValues));
    EXPECT_EQ(got.initKey, want.initKey);
    EXPECT_EQ(got.initKeyValue, want.initKeyValue);
    EXPECT_EQ(got.returnField, want.returnField);
}

// A quote in a typed code stays a bound value, never part of the filter.
INSTANTIATE_TEST_SUITE_P(
    Receipts, ReceiptLookupTest,
    ::testing::Values(
        LookupCase{"Location", locationLookup("2", nullptr), {"Locations", "ICLoc", {}, {}, 0, "2", 0}},
        LookupCase{"Vendor", vendorAccountLookup("02-001", nullptr),
                   {"Chart of Account", "GLAMF", "SLType IN (1,3)", {}, 0, "02-001", 0}},
        LookupCase{"Entry", vendorEntryLookup("02-001-0001", "4", nullptr),
                   {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {"02-001-0001"}, 1, "4", 1}},
        LookupCase{"Return", documentLookup(DocumentType::Return, 3, "12", nullptr),
                   {"Receipts", "ICRETH", "LocID = ?", {qint64(3)}, 1, "12", 1}},
        LookupCase{"Opening", documentLookup(DocumentType::Opening, 0, "", nullptr),
                   {"Receipts", "ICRECH", "LocID = ?", {qint64(0)}, 1, "", 1}},
        LookupCase{"Order", orderLookup("7", nullptr), {"PO Finder", "POVP", {}, {}, 0, "7", 1}},
        LookupCase{"Item", itemLookup("A'B", nullptr), {"Items", "ICItem", {}, {}, 0, "A'B", 0}},
        LookupCase{"Unit", unitLookup("A'B", "Pcs", nullptr),
                   {"Units", "ICUnit", "ItemID = ?", {"A'B"}, 1, "Pcs", 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace receipts_test

/*
 * Checks how a document's detail lines are summed by item segment and how each segment finds its
 * row of accounts in ICACCS. The summaries join the lines to the items seeded in SetUp, and the
 * account rows are then looked up by location and segment, one at a time, as a list, or together
 * with the summary. The combined reads are held against the separate ones, so both ways must
 * agree. A missing row, or an unset account on a line that is not zero, has to end in a
 * PostingFailure that carries the expected text.
 */
#include "posting_database_test.h"

#include "database/sales_detail_tax.h"
#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/rules/sale_segments.h"
#include "gl/accountposting/segment_account_row.h"
#include "gl/accountposting/segment_summary.h"
#include "gl/accountposting/unset_account.h"

namespace {

using gl::accountposting::PostingFailure;
using gl::accountposting::SegmentAccount;
using gl::accountposting::SegmentSummarySpec;
using Link = common::QvSegmentLinkOn;

class SegmentRowsTest : public PostingDatabaseTest {
protected:
    void SetUp() override
    {
        PostingDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two items share the first segment "01" but differ in the second, so grouping by segment
        // 1 gives two groups and grouping by segment 2 gives three.
        insertItem("01-01-01-0001", "01", "01-01", "01-01-01");
        insertItem("01-02-01-0002", "01", "01-02", "01-02-01");
        insertItem("02-01-01-0003", "02", "02-01", "02-01-01");
    }
    void insertAssemblyLine(int locId, int docNo, const QString& item, int type, const char* amount)
    {
        run("INSERT INTO ICASMD (DocNo, LocID, ItemID, TransType, Qty, Amount) VALUES (?, ?, ?, ?, 1, ?)",
            {docNo, locId, item, type, dec(amount)});
    }
};

TEST_P(SegmentRowsTest, SummaryGroupsLinesByTheLinkedSegment)
{
    // The last item is not among the seeded ones, so its 99 may not show up in any group.
    const char* lines[][2] = {{"01-01-01-0001", "10.004"}, {"01-02-01-0002", "10.004"},
                              {"02-01-01-0003", "5.5"},    {"09-09-09-0009", "99"}};
    for (const auto& line : lines)
        run("INSERT INTO ICCNSD (DocNo, ItemID, Qty, Cost, Amount) VALUES (7, ?, 2, 1.25, ?)",
            {line[0], dec(line[1])});
    // Another document with a seeded item: its 1000 would stand out in segment 01 if the key did
    // not limit the read.
    run("INSERT INTO ICCNSD (DocNo, ItemID, Qty, Cost, Amount) VALUES (8, '01-01-01-0001', 1, 1, 1000)");

    SegmentSummarySpec spec;
    spec.detailTable = "ICCNSD";
    spec.keyColumns = {"DocNo"};
    spec.keyValues = {7};
    // A sum may be a column or an expression over columns. Each line has Qty 2 and Cost 1.25, so
    // every line adds 2.5 to the second sum.
    spec.sums = {"Amount", "Qty * Cost"};
    const struct {
        Link link;
        std::vector<QString> segments;
        std::vector<const char*> amounts;
        // By segment 1 the two "01" items fall together: 10.004 + 10.004 = 20.008 and 2.5 + 2.5 =
        // 5. The summary keeps the third decimal; rounding is not its task.
        std::vector<const char*> qtyCosts;
    } cases[] = {{Link::SEGMENT_1, {"01", "02"}, {"20.008", "5.5"}, {"5", "2.5"}},
                 {Link::SEGMENT_2, {"01-01", "01-02", "02-01"}, {"10.004", "10.004", "5.5"}, {"2.5", "2.5", "2.5"}}};
    for (const auto& expected : cases) {
        const auto rows = gl::accountposting::segmentSummary(connection(), expected.link, spec);
        ASSERT_EQ(rows.size(), expected.segments.size());
        for (std::size_t index = 0; index < rows.size(); ++index) {
            EXPECT_EQ(rows[index].segment, expected.segments[index]);
            EXPECT_EQ(rows[index].sums[0], dec(expected.amounts[index])) << index;
            EXPECT_EQ(rows[index].sums[1], dec(expected.qtyCosts[index])) << index;
        }
    }
}

TEST_P(SegmentRowsTest, SummaryCanGroupByTypeAndLeaveOutZeroGroups)
{
    // Location 3 has 30 + 20 = 50 of type 9 in segment 01 and 50 of type 7 in segment 02. The
    // group of type 8 adds up to 0 and must be dropped, and the 70 belongs to location 4 although
    // its document number is the same.
    insertAssemblyLine(3, 1, "01-01-01-0001", 9, "30");
    insertAssemblyLine(3, 1, "01-02-01-0002", 9, "20");
    insertAssemblyLine(3, 1, "02-01-01-0003", 7, "50");
    insertAssemblyLine(3, 1, "02-01-01-0003", 8, "0");
    insertAssemblyLine(4, 1, "02-01-01-0003", 7, "70");

    // Key columns and values pair up by position: DocNo is 1 and LocID is 3. Swapping only one of
    // the lists would ask for another document.
    const SegmentSummarySpec spec{.detailTable = "ICASMD",
                                  .keyColumns = {"DocNo", "LocID"},
                                  .keyValues = {1, 3},
                                  .sums = {"Amount"},
                                  .alsoGroupedBy = "TransType",
                                  .nonZeroOnly = true};
    const auto rows = gl::accountposting::segmentSummary(connection(), Link::SEGMENT_1, spec);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].segment, "01");
    EXPECT_EQ(rows[0].group, 9);
    EXPECT_EQ(rows[0].sums[0], dec("50"));
    EXPECT_EQ(rows[1].segment, "02");
    EXPECT_EQ(rows[1].group, 7);
    EXPECT_EQ(rows[1].sums[0], dec("50"));
}

TEST_P(SegmentRowsTest, AccountRowIsFoundByLocationAndTrimmedSegment)
{
    insertSegmentAccounts(3, "01   ", "01-001-0001", "01-001-0002", "05-001-0003");
    insertSegmentAccounts(4, "01", "01-004-0001");

    // The stored segment is padded and the one asked for is not. Location 4 holds the same segment
    // with another account, so a lookup by segment alone could bring back the wrong row.
    const auto row = gl::accountposting::findSegmentAccountRow(connection(), 3, "01");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->account(SegmentAccount::AccRec, dec("1")), "01-001-0001");
    EXPECT_EQ(row->account(SegmentAccount::AccRet, dec("1")), "01-001-0002");
    EXPECT_EQ(row->account(SegmentAccount::AccCost, dec("1")), "05-001-0003");
    EXPECT_FALSE(gl::accountposting::findSegmentAccountRow(connection(), 3, "02"));
    EXPECT_FALSE(gl::accountposting::findSegmentAccountRow(connection(), 5, "01"));

    try {
        // The find function answers a missing row with an empty result, whereas this one throws,
        // and the failure's text is the one the caller passes in.
        gl::accountposting::segmentAccountRow(connection(), 3, "02", "No Stock Account code found for location 3");
        FAIL() << "a missing row must fail";
    } catch (const PostingFailure& failure) {
        EXPECT_EQ(failure.description(), "No Stock Account code found for location 3");
    }
}

TEST_P(SegmentRowsTest, ASalesSegmentsBringItsTaxesAsTheProcedureSumsThemOnPostgres)
{
    // Accounts that differ by case or a trailing space, blank ones, a NULL
    // amount, an item of no segment.
    const char* lines[][4] = {{"01-01-01-0001", "04-001-0002", "04-001-000a", "10.05"},
                              {"02-01-01-0003", "04-001-000A", "\t", "0.20"},
                              {"01-02-01-0002", "04-001-000a ", "04-001-0002", nullptr},
                              {"09-09-09-0009", "  ", "04-001-0003", "1.5"}};
    for (const auto& line : lines)
        run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Amount, CostAmt, taxacc1, taxacc2, taxamt1, taxamt2)"
            " VALUES (5, 3, ?, 10, 4, ?, ?, ?, 2)",
            {line[0], line[1], line[2], line[3] ? db::Value(dec(line[3])) : db::Value()});
    // Sale 6 uses an item of sale 5 at the same location, so reading it too would raise the first
    // segment's net amount from 20 to 21 and bring in one more tax account.
    run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Amount, CostAmt, taxacc1, taxamt1) VALUES (6, 3, '01-01-01-0001',"
        " 1, 1, '04-001-0009', 7)");
    insertSegmentAccounts(3, "01", "01-001-0001");
    const auto read =
        gl::accountposting::saleSegments(connection(), 3, 5, Link::SEGMENT_1, false, nullptr);
    // The taxes come along with the segments only on PostgreSQL. On another backend the result has
    // none, and the caller can tell that from an empty list.
    ASSERT_EQ(read.taxes.has_value(), backend() == db::Backend::PostgreSQL);
    ASSERT_EQ(read.segments.size(), 2u);
    EXPECT_EQ(read.segments[0].netAmount, dec("20"));
    EXPECT_EQ(read.segments[1].cost, dec("4"));
    const auto expected = database::sp_GetSalesDetailTax(connection(), 3, 5);
    ASSERT_EQ(expected.size(), 5u);
    // Where the read brings no taxes, the procedure's own list takes their place, so the loop
    // below compares two sources only on PostgreSQL.
    const auto& taxes = read.taxes ? *read.taxes : expected;
    ASSERT_EQ(taxes.size(), expected.size());
    for (std::size_t index = 0; index < taxes.size(); ++index) {
        EXPECT_EQ(taxes[index].payableAcc, expected[index].payableAcc) << index;
        EXPECT_EQ(taxes[index].taxAmt, expected[index].taxAmt) << index;
    }
    // Accounts are found by the index of their segment. Only segment 01 was given a row at
    // location 3, so the second has none, and the read still succeeds.
    EXPECT_TRUE(read.accounts.found(0).has_value());
    EXPECT_FALSE(read.accounts.found(1).has_value());
}

TEST_P(SegmentRowsTest, ASummaryBringsItsSegmentsRowsAtEachLocationAsTheAsksFindThem)
{
    insertSegmentAccounts(3, "01   ", "01-001-0001");
    insertSegmentAccounts(4, "02", "02-004-0001");
    for (const char* item : {"01-01-01-0001", "02-01-01-0003", "01-02-01-0002"})
        insertAssemblyLine(3, 9, item, 1, "2.5");
    const SegmentSummarySpec spec{.detailTable = "ICASMD",
                                  .keyColumns = {"DocNo", "LocID"},
                                  .keyValues = {9, 3},
                                  .sums = {"Amount"},
                                  .alsoGroupedBy = {},
                                  .nonZeroOnly = false};
    // The lines are all at location 3, yet accounts are wanted for 3 and 4. The location list is
    // therefore separate from the key that selects the document.
    const auto [summary, rows] =
        gl::accountposting::segmentSummaryWithAccounts(connection(), Link::SEGMENT_1, spec, {3, 4}, nullptr);
    const auto alone = gl::accountposting::segmentSummary(connection(), Link::SEGMENT_1, spec);
    // The combined read numbers its rows segment by segment, with the locations in turn inside
    // each: segment index times 2 plus location index. Segment 02 at location 4 is 1 * 2 + 1 = 3.
    // The list asked for here follows the same order so that the indexes match.
    const gl::accountposting::SegmentAccountRows asked(connection(), {{3, "01"}, {4, "01"}, {3, "02"}, {4, "02"}});
    ASSERT_EQ(summary.size(), 2u);
    for (std::size_t index = 0; index < summary.size(); ++index) {
        EXPECT_EQ(summary[index].segment, alone[index].segment);
        EXPECT_EQ(summary[index].sums, alone[index].sums);
    }
    const char* expected[] = {"01-001-0001", nullptr, nullptr, "02-004-0001"};
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        // Both reads must agree on whether the row exists before either result is dereferenced
        // further down.
        ASSERT_EQ(rows.found(index).has_value(), expected[index] != nullptr) << index;
        ASSERT_EQ(asked.found(index).has_value(), expected[index] != nullptr) << index;
        if (!expected[index])
            continue;
        EXPECT_EQ(rows.found(index)->account(SegmentAccount::AccRec, dec("1")), expected[index]) << index;
        EXPECT_EQ(rows.found(index)->locId(), asked.found(index)->locId()) << index;
        EXPECT_EQ(rows.found(index)->segment(), asked.found(index)->segment()) << index;
    }
}

TEST_P(SegmentRowsTest, ADocumentsRowsComeInOneReadInTheOrderAsked)
{
    insertSegmentAccounts(3, "01   ", "01-001-0001");
    insertSegmentAccounts(3, "02", "02-001-0001");
    insertSegmentAccounts(4, "01", "01-004-0001");

    // The order is neither by location nor by segment, two of the pairs have no row, and {4, "01"}
    // is asked for twice. Every request keeps its own index, so the repeated pair is answered at
    // both 0 and 5 and a missing one leaves an empty place instead of moving the rest up.
    const gl::accountposting::SegmentAccountRows rows(connection(),
                                                      {{4, "01"}, {3, "02"}, {5, "01"}, {3, "01"}, {4, "02"}, {4, "01"}});
    const char* expected[] = {"01-004-0001", "02-001-0001", nullptr, "01-001-0001", nullptr, "01-004-0001"};
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const auto& row = rows.found(index);
        ASSERT_EQ(row.has_value(), expected[index] != nullptr) << index;
        if (row) {
            EXPECT_EQ(row->account(SegmentAccount::AccRec, dec("1")), expected[index]) << index;
        }
    }
    try {
        // Index 2 is the pair {5, "01"}, which found nothing. The constructor accepted that; only
        // asking for the row as a required one throws.
        rows.row(2, "No Account code found for location 5");
        FAIL() << "a missing row must fail";
    } catch (const PostingFailure& failure) {
        EXPECT_EQ(failure.description(), "No Account code found for location 5");
    }
}

TEST_P(SegmentRowsTest, UnsetAccountFailsOnlyALineThatIsNotZero)
{
    for (const char* unset : {"", "   ", "__-___-____"}) {
        // Each round puts in the same location and segment again, so the row of the round before
        // has to go first.
        run("DELETE FROM ICACCS");
        insertSegmentAccounts(3, "01", "01-001-0001", unset);
        const auto row = gl::accountposting::segmentAccountRow(connection(), 3, "01", "missing");
        // For a zero amount the account comes back just as it is stored, spaces or mask included,
        // without a failure.
        EXPECT_EQ(row.account(SegmentAccount::AccRet, core::Decimal()), unset);
        try {
            // One cent, and a negative one, is enough: the check is for an amount other than zero,
            // not for one above it.
            row.account(SegmentAccount::AccRet, dec("-0.01"));
            FAIL() << "unset account '" << unset << "' must fail";
        } catch (const PostingFailure& failure) {
            EXPECT_EQ(failure.description(), "ICACCS.AccRet is not set for location 3, segment 01");
        }
    }
    EXPECT_FALSE(gl::accountposting::isUnsetAccount("01-001-0001"));
}

KESTRIX_BOTH_BACKENDS(SegmentRowsTest);

}  // namespace

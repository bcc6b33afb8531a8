/*
 * Fills the database with one document of each of five inventory kinds, posts them all in one run
 * and compares each resulting voucher, lines and header, with values written out by hand. The
 * amounts are picked so that rounding, merging and splitting of lines show in the result. A second
 * run then has to change nothing.
 */
#include "posting_database_test.h"
#include "support/builders/sub_account.h"

namespace {

class GoldenVouchersTest : public StockPostingTest {
protected:
    // The receipt of 1,000.00 with 17% tax, withholding 34.00 and freight
    // 50.00 outside the bill of 1,136.00, its lines in two segments.
    void insertWorkedReceipt()
    {
        // The blanks around this name, and around the narration below, are there to be trimmed:
        // the expected texts carry neither.
        testsupport::addSubAccount(connection(), "02-001-0001", 5, " Vendor One ");
        run("INSERT INTO ICRECH (LocID, DocNo, DocDate, AccountID, SubAccID, BillNo, BillAmt, whtax, InclTax, Freight,"
            " Narration, AuditUser, Posted) VALUES (3, 11, ?, '02-001-0001', 5, 'B-77', 1136, 34, 170, 50,"
            " ' fresh stock ', 'STORE', 0)",
            {day()});
        // The lines add up to 600 + 400 = 1000 and the tax to 102 + 68 = 170. The bill is 1000 +
        // 170 - 34 = 1136, so the freight of 50 appears in no expected line.
        const char* lines[][3] = {{"01-01-01-0001", "600", "102"}, {"02-01-01-0002", "400", "68"}};
        for (const auto& line : lines)
            run("INSERT INTO ICRECD (DocNo, LocID, ItemID, Qty, Amount, TaxAmt, TaxAmt1, TaxAcc1)"
                " VALUES (11, 3, ?, 1, ?, ?, ?, '02-002-0001')",
                {line[0], dec(line[1]), dec(line[2]), dec(line[2])});
    }
};

TEST_P(GoldenVouchersTest, EveryInventoryKindPostsItsVoucher)
{
    insertWorkedReceipt();
    // A return of 100 for goods that cost 80, which leaves 20 for a third line. This test adds no
    // sub-account 6, and two of the expected lines read "Sub Ledger not found." instead of a
    // document text.
    run("INSERT INTO ICRETH (LocID, DocNo, DocDate, AccountID, SubAccID, BillAmt, whtax, InclTax, AuditUser, Posted)"
        " VALUES (3, 4, ?, '02-001-0001', 6, 100, 0, 0, 'STORE', 0)",
        {day()});
    run("INSERT INTO ICRETD (DocNo, LocID, ItemID, Qty, Amount, CostAmt) VALUES (4, 3, '01-01-01-0001', 1, 100, 80)");
    run("INSERT INTO ICTRANH (FromLocID, DocNo, DocDate, ToLocID, AuditUser, Posted) VALUES (3, 9, ?, 4, 'MOVER', 0)",
        {day()});
    // 2 * 12 * 5.5 = 132 leaves location 3. The receiving side is expected in two lines, 2 * 5.5 =
    // 11 and the remaining 121.
    run("INSERT INTO ICTRAND (DocNo, FromLocID, ItemID, Unit, Conver, Qty, Cost, Amount)"
        " VALUES (9, 3, '01-01-01-0001', 'BOX', 12, 2, 5.5, 132)");
    // This sub-account must turn up on the debit line of the consumption voucher, and on no other
    // line of it.
    run("UPDATE ICCCNT SET SubAccID = 2 WHERE CCID = 'CC1'");
    // Shows where rounding happens: each 10.004 becomes 10.00 and the debit is their sum, 20.00.
    // Rounding the total of 20.008 instead would give 20.01 and a voucher that doesn't balance.
    insertConsumption(21, "CC1", {{"01-01-01-0001", "10.004"}, {"02-01-01-0002", "10.004"}});
    // The two lines of 30 and 20 share an item and must merge into a single -50, against the 50 of
    // the other item. The line with amount 0 must leave no voucher line.
    insertAssembly(2, {{"01-01-01-0001", 9, "30"}, {"01-01-01-0001", 9, "20"}, {"02-01-01-0002", 7, "50"},
                       {"02-01-01-0002", 8, "0"}});

    EXPECT_EQ(postAll(), QStringList());

    // The receipt has two texts: the one with the narration stands on the party and withholding
    // lines, the one with the vendor's name on the stock and tax lines.
    const QString receipt = "Doc No. 11 LocID 3 Party doc no. B-77 Dt: 17/12/2026\r\nfresh stock";
    const QString vendor = "Doc No. 11 LocID 3 Vendor One Party doc no. B-77 Dt: 17/12/2026";
    // The return has no bill number, which leaves two blanks before "Dt:".
    const QString returned = "Doc No. 4 LocID 3 Party doc no.  Dt: 17/12/2026";
    const QString out = "Stock Transfer to Loc 4 vide Doc. No. 9 Dt: 17/12/2026";
    const QString in = "Stock Transfer From Loc 3 vide Doc. No. 9 Dt: 17/12/2026";
    const QString consumed = "Consumed at Loc 3 vide Doc. No. 21 Dt: 17/12/2026";
    const QString assembled = "Doc No. 2 LocID 3 Assembly Dt: 17/12/2026";
    // One entry for each kind: the source table, the condition and values that find the document,
    // and the book, user and lines its voucher must have. The lines of each voucher add up to
    // zero, as in -1136 - 34 + 600 + 400 + 170.
    const struct {
        const char* table;
        const char* key;
        std::vector<db::Value> keyValues;
        const char* book;
        const char* user;
        std::vector<PostedLine> lines;
    } cases[] = {
        {"ICRECH", "LocID = ? AND DocNo = ?", {3, 11}, "PR", "STORE",
         {{"02-001-0001", 5, receipt, dec("-1136")},
          {"02-001-0009", 0, receipt, dec("-34")},
          {"01-001-0001", 0, vendor, dec("600")},
          {"01-001-0002", 0, vendor, dec("400")},
          {"02-002-0001", 0, vendor, dec("170")}}},
        {"ICRETH", "LocID = ? AND DocNo = ?", {3, 4}, "RT", "STORE",
         {{"02-001-0001", 6, returned, dec("100")},
          {"01-001-0101", 0, "Sub Ledger not found.", dec("-80")},
          {"05-001-0001", 0, "Sub Ledger not found.", dec("-20")}}},
        {"ICTRANH", "FromLocID = ? AND DocNo = ?", {3, 9}, "TR", "MOVER",
         {{"01-001-0001", 0, out, dec("-132")}, {"01-004-0001", 0, in, dec("11")}, {"01-004-0001", 0, in, dec("121")}}},
        {"ICCNSH", "DocNo = ?", {21}, "CN", "STORE",
         {{"01-001-0001", 0, consumed, dec("-10")},
          {"01-001-0002", 0, consumed, dec("-10")},
          {"06-001-0001", 2, consumed, dec("20")}}},
        {"ICASMH", "LocID = ? AND DocNo = ?", {3, 2}, "AS", "MAKER",
         {{"01-001-0001", 0, assembled, dec("-50")}, {"01-001-0002", 0, assembled, dec("50")}}},
    };
    for (const auto& expected : cases) {
        // Names the source table in a failure, since all five cases run through the same checks.
        SCOPED_TRACE(expected.table);
        const std::int64_t detId = linkOf(expected.table, expected.key, expected.keyValues);
        // Without a link there is no voucher to read, so the test stops here rather than fail on
        // each check below.
        ASSERT_NE(detId, 0);
        EXPECT_EQ(value(QString("SELECT Posted FROM ") + expected.table + " WHERE " + expected.key, expected.keyValues).toInt(), 1);
        // Compares whole lists, so the order of the lines counts as well as their content.
        EXPECT_EQ(voucherLines(detId), expected.lines);
        db::Query header(connection(), "SELECT BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, Posted, DbID, SysDate"
                                        " FROM GLTRH WHERE DetID = ?");
        header.exec({static_cast<long long>(detId)});
        ASSERT_TRUE(header.next());
        EXPECT_EQ(header.text("BookID"), expected.book);
        EXPECT_EQ(header.integer("ConfigID"), 0);
        // All five vouchers carry number 1 because each is the first in its own book.
        EXPECT_EQ(header.integer("DocNo"), 1);
        EXPECT_EQ(header.integer("DocMonth"), 12);
        EXPECT_EQ(header.date("DocDate"), day());
        EXPECT_EQ(header.text("AuditUser"), expected.user);
        // The source document is marked as posted, but the voucher made from it starts out
        // unposted.
        EXPECT_EQ(header.integer("Posted"), 0);
        EXPECT_EQ(header.integer("DbID"), 1);
        EXPECT_EQ(header.text("SysDate"), QDate::currentDate().toString("yyyyMMdd"));
        EXPECT_GT(detId, std::int64_t(1'000'000'000));
    }

    // A second run finds nothing left to post.
    EXPECT_EQ(postAll(), QStringList());
    // Still one voucher for each of the five documents.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 5);
}

KESTRIX_BOTH_BACKENDS(GoldenVouchersTest);

}  // namespace

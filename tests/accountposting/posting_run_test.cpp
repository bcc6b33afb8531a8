/*
 * Exercises a posting run from unposted documents to GLTRH and GLTRD rows, mostly with
 * consumptions and assemblies. The tests insert documents, run rules, and check the voucher, the
 * document's Posted flag and LinkDetID, and the messages. To post a document again they set its
 * Posted back to 0 and run once more, since the link decides which voucher is rewritten. Two kinds
 * of trouble are told apart: an unbalanced voucher is listed and the next document follows, while
 * a missing account ends that kind of document for the run.
 */
#include "posting_database_test.h"

#include "gl/accountposting/rules/assembly_posting_rule.h"
#include "gl/accountposting/rules/consumption_posting_rule.h"
#include "gl/accountposting/rules/receipt_posting_rule.h"
#include "gl/accountposting/rules/transfer_posting_rule.h"

namespace {

using gl::accountposting::AssemblyPostingRule;
using gl::accountposting::ConsumptionPostingRule;
using gl::accountposting::PostingRun;
using gl::accountposting::PostingRunEvents;
using gl::accountposting::ReceiptKind;
using gl::accountposting::ReceiptPostingRule;
using gl::accountposting::TransferPostingRule;

// Runs consumptions and reads voucher headers on top of the stock fixture, which has already
// written the options, items, accounts and cost centre CC1.
class PostingRunTest : public StockPostingTest {
protected:
    // Builds a new rule for each run, on the options the fixture keeps.
    QStringList postConsumptions()
    {
        ConsumptionPostingRule rule(options());
        return post({&rule});
    }
    struct Header {
        std::int64_t docNo;
        int month;
        QString book;
    };
    Header header(std::int64_t detId)
    {
        db::Query query(connection(), "SELECT DocNo, DocMonth, BookID FROM GLTRH WHERE DetID = ?");
        query.exec({static_cast<long long>(detId)});
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a method with a
        // result cannot do.
        EXPECT_TRUE(query.next());
        return {query.integer("DocNo"), static_cast<int>(query.integer("DocMonth")), query.text("BookID")};
    }
    std::int64_t consumptionLink(int docNo) { return linkOf("ICCNSH", "DocNo = ?", {docNo}); }
    int consumptionPosted(int docNo) { return value("SELECT Posted FROM ICCNSH WHERE DocNo = ?", {docNo}).toInt(); }
    // A voucher of another book (or number) that posting must leave alone.
    std::int64_t insertOtherVoucher(const QString& book, int docNo, const QDate& date)
    {
        // The id depends on the number alone: number 1 gives 1000000501. Two calls with the same
        // number in one test would therefore collide, whatever their book.
        const std::int64_t detId = 1'000'000'000 + 500 + docNo;
        run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, Posted, DbID) VALUES (?, ?, 0, ?, ?, ?, 1, 1)",
            {static_cast<long long>(detId), book, docNo, date.month(), date});
        run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Amount) VALUES (?, ?, '09-001-0001', 0, 5)",
            {static_cast<long long>(detId), static_cast<long long>(detId)});
        return detId;
    }
};

// The link survives the first run, so the second run finds the same voucher, replaces its lines
// and keeps its id and number.
TEST_P(PostingRunTest, RepostRewritesTheLinkedVoucherInPlace)
{
    insertConsumption(1, "CC1", {{"01-01-01-0001", "10"}});
    ASSERT_EQ(postConsumptions(), QStringList());
    const std::int64_t detId = consumptionLink(1);
    run("UPDATE ICCNSD SET Amount = 12 WHERE DocNo = 1");
    run("UPDATE ICCNSH SET Posted = 0 WHERE DocNo = 1");
    // Marks the voucher itself as posted, so that the 0 expected below can only come from the
    // second run.
    run("UPDATE GLTRH SET Posted = 1 WHERE DetID = ?", {static_cast<long long>(detId)});

    ASSERT_EQ(postConsumptions(), QStringList());
    EXPECT_EQ(consumptionLink(1), detId);
    EXPECT_EQ(header(detId).docNo, 1);
    EXPECT_EQ(value("SELECT Posted FROM GLTRH WHERE DetID = ?", {static_cast<long long>(detId)}).toInt(), 0);
    const auto lines = voucherLines(detId);
    ASSERT_EQ(lines.size(), 2U);
    // The stock line comes first with the amount taken out, the cost centre line second with the
    // opposite sign. Two lines in total also show that the old pair of 10 is gone.
    EXPECT_EQ(lines[0].amount, dec("-12"));
    EXPECT_EQ(lines[1].amount, dec("12"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 1);
}

// A link is followed only when it leads to a voucher of the document's own book. Document 1 points
// at an existing JV voucher, document 2 at an id that has no GLTRH row; both get new CN vouchers
// and new links.
TEST_P(PostingRunTest, ALinkToAnotherBookOrADeletedVoucherGetsANewVoucher)
{
    insertConsumption(1, "CC1", {{"01-01-01-0001", "10"}});
    insertConsumption(2, "CC1", {{"01-01-01-0001", "20"}});
    const std::int64_t journal = insertOtherVoucher("JV", 1, day());
    const std::int64_t deleted = 1'000'000'000 + 999;
    run("UPDATE ICCNSH SET LinkDetID = ? WHERE DocNo = 1", {static_cast<long long>(journal)});
    run("UPDATE ICCNSH SET LinkDetID = ? WHERE DocNo = 2", {static_cast<long long>(deleted)});

    ASSERT_EQ(postConsumptions(), QStringList());
    const std::int64_t first = consumptionLink(1);
    const std::int64_t second = consumptionLink(2);
    EXPECT_NE(first, journal);
    EXPECT_NE(second, deleted);
    EXPECT_EQ(header(first).book, "CN");
    // Numbers count within a book: JV already has a number 1 in this month, yet the first CN
    // voucher is also number 1.
    EXPECT_EQ(header(first).docNo, 1);
    EXPECT_EQ(header(second).docNo, 2);
    EXPECT_EQ(header(journal).book, "JV");
    // The journal voucher keeps its single line and its Posted of 1, so it was neither rewritten
    // nor reopened.
    EXPECT_EQ(voucherLines(journal).size(), 1U);
    EXPECT_EQ(value("SELECT Posted FROM GLTRH WHERE DetID = ?", {static_cast<long long>(journal)}).toInt(), 1);
}

// Voucher numbers run by month. The voucher starts as number 1 of December; January already has a
// CN number 1, so after the move it becomes number 2 of month 1 under the same id.
TEST_P(PostingRunTest, AVoucherMovedToAnotherMonthTakesThatMonthsNextNumber)
{
    insertConsumption(1, "CC1", {{"01-01-01-0001", "10"}});
    ASSERT_EQ(postConsumptions(), QStringList());
    const std::int64_t detId = consumptionLink(1);
    const QDate january(2027, 1, 5);
    insertOtherVoucher("CN", 1, january);
    run("UPDATE ICCNSH SET DocDate = ?, Posted = 0 WHERE DocNo = 1", {january});

    ASSERT_EQ(postConsumptions(), QStringList());
    EXPECT_EQ(consumptionLink(1), detId);
    EXPECT_EQ(header(detId).docNo, 2);
    EXPECT_EQ(header(detId).month, 1);
    // Still two lines: the move replaces the old lines and does not add a second pair.
    EXPECT_EQ(voucherLines(detId).size(), 2U);
}

// A repost that fails half way must leave the old voucher whole. The bill goes from 100 to 120
// before the account row is removed, so lines written by the failed run would differ from those
// saved in "before".
TEST_P(PostingRunTest, AFailingRepostLeavesVoucherAndDocumentAsTheyWere)
{
    run("INSERT INTO ICRECH (LocID, DocNo, DocDate, AccountID, SubAccID, BillAmt, whtax, InclTax, AuditUser, Posted)"
        " VALUES (3, 11, ?, '02-001-0001', 5, 100, 0, 0, 'STORE', 0)",
        {day()});
    run("INSERT INTO ICRECD (DocNo, LocID, ItemID, Qty, Amount) VALUES (11, 3, '02-01-01-0002', 1, 100)");
    ReceiptPostingRule receipts(ReceiptKind::Receipt, options());
    ASSERT_EQ(post({&receipts}), QStringList());
    const std::int64_t detId = linkOf("ICRECH", "LocID = 3 AND DocNo = 11", {});
    const auto before = voucherLines(detId);
    ASSERT_EQ(before.size(), 2U);

    run("UPDATE ICRECH SET Posted = 0, BillAmt = 120 WHERE DocNo = 11");
    run("UPDATE ICRECD SET Amount = 120 WHERE DocNo = 11");
    // Item 02-01-01-0002 lies in segment 02, so this takes away the account row its receipt line
    // needs at location 3.
    run("DELETE FROM ICACCS WHERE LocID = 3 AND SegID = '02'");
    EXPECT_EQ(post({&receipts}),
              QStringList{"No Receipt Account code found for location 3\r\rDoc. No.: 11\rLocation: 3\r"});
    EXPECT_EQ(voucherLines(detId), before);
    EXPECT_EQ(header(detId).docNo, 1);
    EXPECT_EQ(linkOf("ICRECH", "LocID = 3 AND DocNo = 11", {}), detId);
    // The document stays unposted, so a later run picks it up again once the account row is back.
    EXPECT_EQ(value("SELECT Posted FROM ICRECH WHERE DocNo = 11").toInt(), 0);
}

// Assembly 1 has a single type 9 line of 50 and sums to -50. Assembly 2 sums to -30 + 30 = 0 and
// is posted, although the one before it was refused.
TEST_P(PostingRunTest, UnbalancedVouchersAreListedAndTheNextDocumentIsPosted)
{
    insertAssembly(1, {{"01-01-01-0001", 9, "50"}});
    insertAssembly(2, {{"01-01-01-0001", 9, "30"}, {"02-01-01-0002", 7, "30"}});
    AssemblyPostingRule assemblies(options());
    EXPECT_EQ(post({&assemblies}), QStringList{"These documents were left unposted:\n"
                                               "Assemblies Doc. No. 1, Location 3: the voucher does not balance,"
                                               " difference -50.00"});
    EXPECT_EQ(value("SELECT Posted FROM ICASMH WHERE DocNo = 1").toInt(), 0);
    EXPECT_EQ(linkOf("ICASMH", "DocNo = 1", {}), 0);
    EXPECT_EQ(value("SELECT Posted FROM ICASMH WHERE DocNo = 2").toInt(), 1);
    // The one voucher is that of assembly 2; the refused document leaves no header behind.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 1);
}

// Two assemblies worth zero end differently. The first had a voucher from an earlier run, which is
// emptied, and the document counts as posted. The second never had one and stays unposted, without
// a message in either run.
TEST_P(PostingRunTest, AnAssemblyRevaluedToZeroEmptiesItsVoucher)
{
    insertAssembly(1, {{"01-01-01-0001", 9, "30"}, {"02-01-01-0002", 7, "30"}});
    insertAssembly(2, {{"01-01-01-0001", 9, "0"}});
    AssemblyPostingRule assemblies(options());
    ASSERT_EQ(post({&assemblies}), QStringList());
    const std::int64_t detId = linkOf("ICASMH", "DocNo = 1", {});
    run("UPDATE ICASMD SET Amount = 0 WHERE DocNo = 1");
    run("UPDATE ICASMH SET Posted = 0 WHERE DocNo = 1");

    ASSERT_EQ(post({&assemblies}), QStringList());
    EXPECT_EQ(value("SELECT Posted FROM ICASMH WHERE DocNo = 1").toInt(), 1);
    // The lines go, but the test still reaches them through the id saved before the revaluation.
    EXPECT_TRUE(voucherLines(detId).empty());
    EXPECT_EQ(value("SELECT Posted FROM ICASMH WHERE DocNo = 2").toInt(), 0);
}

// Cost centre NONE has no ICCCNT row. That failure ends the consumptions, so document 2 stays
// unposted although nothing is wrong with it, and the run goes on with the assemblies.
TEST_P(PostingRunTest, AFailureEndsItsKindAndTheRunGoesOn)
{
    insertConsumption(1, "NONE", {{"01-01-01-0001", "10"}});
    insertConsumption(2, "CC1", {{"01-01-01-0001", "10"}});
    insertAssembly(1, {{"01-01-01-0001", 9, "30"}, {"02-01-01-0002", 7, "30"}});
    ConsumptionPostingRule consumptions(options());
    AssemblyPostingRule assemblies(options());
    EXPECT_EQ(post({&consumptions, &assemblies}), QStringList{"No Account code found for cost center NONE"});
    EXPECT_EQ(consumptionPosted(1), 0);
    EXPECT_EQ(consumptionLink(1), 0);
    EXPECT_EQ(consumptionPosted(2), 0);
    EXPECT_EQ(value("SELECT Posted FROM ICASMH WHERE DocNo = 1").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 1);
    // Both lines belong to the assembly, so the failed consumption left none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 2);
}

// Each kind words its message in its own way, some with the document number and some with \r
// separators, and the tests fix the exact text. The documents use segment 02, whose account rows
// are deleted step by step.
TEST_P(PostingRunTest, AMissingAccountRowFailsWithItsKindsMessage)
{
    run("INSERT INTO ICTRANH (FromLocID, DocNo, DocDate, ToLocID, AuditUser, Posted) VALUES (3, 9, ?, 4, 'MOVER', 0)",
        {day()});
    run("INSERT INTO ICTRAND (DocNo, FromLocID, ItemID, Conver, Qty, Cost, Amount) VALUES (9, 3, '02-01-01-0002', 1, 1, 5, 5)");
    insertConsumption(1, "CC1", {{"02-01-01-0002", "10"}});
    insertAssembly(2, {{"02-01-01-0002", 9, "10"}, {"02-01-01-0002", 7, "10"}});
    run("INSERT INTO ICRETH (LocID, DocNo, DocDate, AccountID, SubAccID, BillAmt, whtax, InclTax, AuditUser, Posted)"
        " VALUES (3, 4, ?, '02-001-0001', 6, 10, 0, 0, 'STORE', 0)",
        {day()});
    run("INSERT INTO ICRETD (DocNo, LocID, ItemID, Qty, Amount, CostAmt) VALUES (4, 3, '02-01-01-0002', 1, 10, 10)");
    TransferPostingRule transfers(options());
    ConsumptionPostingRule consumptions(options());
    AssemblyPostingRule assemblies(options());
    ReceiptPostingRule returns(ReceiptKind::Return, options());
    // The order of the cases matters, because deletions add up. Location 4 goes first, while
    // location 3 still has its row. Once both are gone the transfer names location 3, so its
    // source location is reported ahead of its destination.
    const struct {
        const char* missing;
        gl::accountposting::PostingRule* rule;
        QString message;
    } cases[] = {
        {"LocID = 4", &transfers, "No Account code found for location 4 document 9"},
        {"LocID = 3", &transfers, "No Account code found for location 3 document 9"},
        {"LocID = 3", &consumptions, "No Account code found for location 3"},
        {"LocID = 3", &assemblies, "No Stock Account code found for location 3\r\rDoc. No.: 2\rLocation: 3\r"},
        {"LocID = 3", &returns, "No Return Account code found for location 3\r\rDoc. No.: 4\rLocation: 3\r"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.message.toStdString());
        // For the later cases the row of location 3 is already gone and this deletes nothing. The
        // document of a failed case stays unposted, which is why the transfer can be tried twice.
        run(QString("DELETE FROM ICACCS WHERE SegID = '02' AND ") + expected.missing);
        EXPECT_EQ(post({expected.rule}), QStringList{expected.message});
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 0);
}

// The cost centre row exists here, but its account is an unfilled pattern. That counts as not set,
// and the message names table and column, unlike the one for a missing row.
TEST_P(PostingRunTest, AnUnsetAccountOnALineFailsItsDocumentNamingTheColumn)
{
    run("UPDATE ICCCNT SET AccountID = '__-___-____'");
    insertConsumption(1, "CC1", {{"01-01-01-0001", "10"}});
    EXPECT_EQ(postConsumptions(), QStringList{"ICCCNT.AccountID is not set for cost center CC1"});
    EXPECT_EQ(consumptionPosted(1), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 0);
}

TEST_P(PostingRunTest, AKindWithoutABookIsNotPosted)
{
    // Has to come before the first call of options(), which would otherwise keep the book TR
    // written by the fixture.
    run("UPDATE ICSETUP SET TrBookID = ''");
    run("INSERT INTO ICTRANH (FromLocID, DocNo, DocDate, ToLocID, AuditUser, Posted) VALUES (3, 9, ?, 4, 'MOVER', 0)",
        {day()});
    TransferPostingRule transfers(options());
    // One message speaks for the whole kind, and the waiting transfer is neither posted nor listed
    // by number.
    EXPECT_EQ(post({&transfers}),
              QStringList{"Transfers are not posted: no book is set for them in the inventory options."});
    EXPECT_EQ(value("SELECT Posted FROM ICTRANH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 0);
}

// The stop is asked for while document 2 reports itself done. That document stays posted, document
// 3 is not started and the assemblies are not announced.
TEST_P(PostingRunTest, ProgressIsToldPerDocumentAndAStopEndsTheRunThere)
{
    for (int docNo = 1; docNo <= 3; ++docNo)
        insertConsumption(docNo, "CC1", {{"01-01-01-0001", "10"}});
    ConsumptionPostingRule consumptions(options());
    AssemblyPostingRule assemblies(options());
    // Built here and not through post(), because the callback needs the run object to stop it and
    // the test reads postedCount() afterwards.
    PostingRun posting(connection(), options());
    QStringList told;
    PostingRunEvents events;
    events.kindStarted = [&](const QString& status, int count) { told << status + " " + QString::number(count); };
    // Positions start at 1 and are told after the document, so position 2 means that two documents
    // are finished.
    events.documentDone = [&](int position) {
        told << QString::number(position);
        if (position == 2)
            posting.requestStop();
    };
    posting.run({&consumptions, &assemblies}, events);
    EXPECT_EQ(told, (QStringList{"Posting Consumptions... 3", "1", "2"}));
    EXPECT_EQ(posting.postedCount(), 2);
    EXPECT_EQ(consumptionPosted(3), 0);
}

// A kind whose linked vouchers take another user, as payment receipts do.
class OpenerConsumptionRule : public ConsumptionPostingRule {
public:
    using ConsumptionPostingRule::ConsumptionPostingRule;
    // Leaves the selection to the base rule and only fills in the user for linked vouchers, so the
    // ordinary auditUser stays in place for a first posting.
    std::vector<gl::accountposting::PostingDocument> unposted(db::Connection& company) override
    {
        auto documents = ConsumptionPostingRule::unposted(company);
        for (auto& document : documents)
            document.auditUserWhenLinked = QStringLiteral("OPENER");
        return documents;
    }
};

// On the first run there is no link and the voucher carries the document's own user, STORE. On the
// second the link exists and auditUserWhenLinked replaces it with OPENER.
TEST_P(PostingRunTest, ALinkedVoucherTakesTheUserGivenForIt)
{
    insertConsumption(1, "CC1", {{"01-01-01-0001", "10"}});
    OpenerConsumptionRule rule(options());
    ASSERT_EQ(post({&rule}), QStringList());
    const std::int64_t detId = consumptionLink(1);
    EXPECT_EQ(value("SELECT AuditUser FROM GLTRH WHERE DetID = ?", {static_cast<long long>(detId)}).toString(), "STORE");
    run("UPDATE ICCNSH SET Posted = 0 WHERE DocNo = 1");
    ASSERT_EQ(post({&rule}), QStringList());
    EXPECT_EQ(value("SELECT AuditUser FROM GLTRH WHERE DetID = ?", {static_cast<long long>(detId)}).toString(), "OPENER");
}

// The limit applies to the finished narration, not to the remark alone. The remark is 20 times 7 =
// 140 characters long, cut to 100 to be stored.
TEST_P(PostingRunTest, NarrationsAreCutToTheirFirstHundredCharacters)
{
    const QString remark = QString("remark ").repeated(20);
    run("INSERT INTO ICRECH (LocID, DocNo, DocDate, AccountID, SubAccID, BillAmt, whtax, InclTax, Narration, AuditUser,"
        " Posted) VALUES (3, 11, ?, '02-001-0001', 5, 100, 0, 0, ?, 'STORE', 0)",
        {day(), remark.left(100)});
    run("INSERT INTO ICRECD (DocNo, LocID, ItemID, Qty, Amount) VALUES (11, 3, '01-01-01-0001', 1, 100)");
    ReceiptPostingRule receipts(ReceiptKind::Receipt, options());
    ASSERT_EQ(post({&receipts}), QStringList());
    const auto lines = voucherLines(linkOf("ICRECH", "DocNo = 11", {}));
    ASSERT_EQ(lines.size(), 2U);
    // The opening text with its line break takes 50 characters, so 50 of the remark's 100 remain.
    // The double space after "no." is where the missing bill number would stand.
    EXPECT_EQ(lines[0].narration,
              ("Doc No. 11 LocID 3 Party doc no.  Dt: 17/12/2026\r\n" + remark.left(100).trimmed()).left(100));
}

// Gives each of 250 items an account of its own, so no two stock lines can be merged, and checks
// that a long voucher comes back in the order it was written.
TEST_P(PostingRunTest, AVoucherOfManyLinesKeepsThemInOrder)
{
    constexpr int kSegments = 250;
    // Moves the account link to the third segment, which is where the loop puts its S0001 to
    // S0250. Like other setup changes it has to precede options().
    run("UPDATE ICSETUP SET AccLinkOn = 2");
    run("INSERT INTO ICCNSH (DocNo, DocDate, CCID, LocID, AuditUser, Posted) VALUES (1, ?, 'CC1', 3, 'STORE', 0)", {day()});
    for (int segment = 1; segment <= kSegments; ++segment) {
        const QString item = QString("09-09-09-%1").arg(segment, 4, 10, QChar('0'));
        const QString segmentId = QString("S%1").arg(segment, 4, 10, QChar('0'));
        insertItem(item, "09", "09-09", segmentId);
        insertSegmentAccounts(3, segmentId, QString("01-100-%1").arg(segment, 4, 10, QChar('0')));
        run("INSERT INTO ICCNSD (DocNo, ItemID, Qty, Amount) VALUES (1, ?, 1, ?)", {item, segment});
    }
    ASSERT_EQ(postConsumptions(), QStringList());
    const auto lines = voucherLines(consumptionLink(1));
    ASSERT_EQ(lines.size(), std::size_t(kSegments + 1));
    // The amount of a line equals its segment number, so segment 1 is expected as -1 in lines[0]
    // and segment 250 as -250 in lines[249].
    for (int segment = 1; segment <= kSegments; ++segment)
        EXPECT_EQ(lines[segment - 1].amount, core::Decimal(-segment));
    // The cost centre line closes the voucher with the sum 250 * 251 / 2 = 31375.
    EXPECT_EQ(lines.back().amount, core::Decimal(kSegments * (kSegments + 1) / 2));
}

KESTRIX_BOTH_BACKENDS(PostingRunTest);

}  // namespace

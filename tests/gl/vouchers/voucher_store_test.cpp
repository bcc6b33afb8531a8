/*
 * Exercises the journal and defined book saves, and the store that finds and removes vouchers,
 * directly against the database without a screen. A test builds an entry with a fixture helper,
 * saves it, and reads back either the refusal text or the rows written. An entry without a detId
 * becomes a new voucher, while one with a detId changes the voucher of that id. Refusals come back
 * in the result, whereas a database failure is thrown. The defined book tests add a balancing line
 * to the picture, governed by the book's settings and its configuration.
 */
#include "voucher_test.h"

#include "database/voucher_ids.h"
#include "gl/vouchers/voucher_saves.h"
#include "gl/vouchers/voucher_store.h"
#include "platform/db/error.h"

namespace {

using gl::JournalEntry;
using gl::SaveResult;

class VoucherStoreTest : public VoucherTest {
protected:
    // The entry is a new voucher of 14 March 2026, since detId is left unset. Tests change single
    // fields afterwards to reach one check at a time.
    JournalEntry journal(std::vector<gl::VoucherLine> lines)
    {
        JournalEntry entry;
        entry.bookId = "JV";
        // Filled by position: date, month, year, configuration. Month and year are held apart from
        // the date, so the two can be made to disagree.
        entry.header = {QDate(2026, 3, 14), 3, 2026, 0};
        entry.user = "ayesha";
        entry.lines = std::move(lines);
        return entry;
    }

    SaveResult save(const JournalEntry& entry) { return gl::saveJournalVoucher(connection(), entry); }

    // Renders each line as "account/sub narration [cheque] amount" in the order of DetailID. A
    // null cheque number shows as "null", so it cannot be mistaken for an empty text.
    std::vector<std::string> storedLines(std::int64_t detId)
    {
        db::Query query(connection(), "SELECT AccountID, SubAccID, Narration, ChequeNo, Amount FROM GLTRD"
                                      " WHERE DetID = ? ORDER BY DetailID");
        // std::int64_t may be a plain long on some platforms; the cast gives Qt the 64-bit type it
        // has an overload for.
        query.exec({static_cast<long long>(detId)});
        std::vector<std::string> lines;
        while (query.next())
            lines.push_back(QString("%1/%2 %3 [%4] %5")
                                .arg(query.text("AccountID"))
                                .arg(query.integer("SubAccID"))
                                .arg(query.text("Narration"), query.isNull("ChequeNo") ? "null" : query.text("ChequeNo"),
                                     query.decimal("Amount").toPlainString())
                                .toStdString());
        return lines;
    }

    int headers() { return value("SELECT COUNT(*) FROM GLTRH").toInt(); }
};

TEST_P(VoucherStoreTest, AJournalVoucherIsNumberedStampedAndStoredWithoutItsEmptyLines)
{
    // Both texts are longer than what gets stored: the save cuts 150 characters of narration to
    // 100 and 60 of cheque number to 50.
    gl::VoucherLine cash = line(kCash, "150.25", "0", QString(150, u'n'));
    cash.chequeNo = QString(60, u'7');
    // The middle line has 5 on both sides and nets to zero, so it is left out, and the rest
    // balances at 150.25 each way.
    const SaveResult first = save(journal({cash, line(kBank, "5", "5"), line(kBank, "0", "150.25")}));
    ASSERT_TRUE(first.saved()) << first.refusal.toStdString();
    EXPECT_EQ(first.docNo, 1);
    // The id is built from the database id given to insertSetup, 7, times the band, plus 1 for the
    // first voucher.
    EXPECT_EQ(first.detId, 7 * database::kVoucherIdBand + 1);
    EXPECT_EQ(storedLines(first.detId),
              (std::vector<std::string>{"10-100-0001/0 " + std::string(100, 'n') + " [" + std::string(50, '7') +
                                            "] 150.25",
                                        "10-100-0002/0 Cash sales [null] -150.25"}));
    db::Query header(connection(), "SELECT * FROM GLTRH WHERE DetID = ?");
    header.exec({static_cast<long long>(first.detId)});
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.text("AuditUser"), "ayesha");
    EXPECT_EQ(header.integer("DbID"), 7);
    EXPECT_EQ(header.integer("Posted"), 0);
    // SysDate is held as text in year, month, day order, so 14 March 2026 would read 20260314.
    EXPECT_EQ(header.text("SysDate"), QDate::currentDate().toString("yyyyMMdd"));
    EXPECT_EQ(header.date("DocDate"), QDate(2026, 3, 14));

    EXPECT_EQ(save(journal({line(kCash, "1", "0"), line(kBank, "0", "1")})).docNo, 2);
    // The voucher lookup's list: number, date and user first, by period.
    db::Query listed(connection(), "SELECT * FROM GLVCHLIST WHERE BookID = 'JV' AND DocMonth = 3 AND ConfigID = 0"
                                   " AND DocYear = 2026 ORDER BY DocNo");
    listed.exec();
    ASSERT_TRUE(listed.next());
    // Column positions matter to the lookup, their letter case does not, so the names are compared
    // in lower case.
    EXPECT_EQ(listed.columnName(0).toLower(), "docno");
    EXPECT_EQ(listed.value(0).toInt(), 1);
    EXPECT_EQ(listed.columnName(2).toLower(), "audituser");
}

TEST_P(VoucherStoreTest, TheJournalChecksRefuseBeforeAnythingIsWritten)
{
    // Each case breaks one rule and keeps the others. A difference of one cent, 10 against 9.99,
    // already counts as out of balance, and the 2025 date has the right month but not the year
    // 2026 that journal() sets.
    const struct {
        QDate date;
        int month;
        std::vector<gl::VoucherLine> lines;
        const char* refusal;
    } cases[] = {
        {QDate(2026, 3, 1), 3, {line(kCash, "10", "0"), line(kBank, "0", "9.99")},
         "Out of balance voucher can not be saved."},
        {QDate(2026, 3, 1), 3, {}, "Empty voucher can not be saved."},
        {QDate(2026, 4, 1), 3, {line(kCash, "10", "0"), line(kBank, "0", "10")},
         "Month of document date is invalid. Please select correct date."},
        {QDate(2025, 3, 1), 3, {line(kCash, "10", "0"), line(kBank, "0", "10")},
         "Month of document date is invalid. Please select correct date."},
        {QDate(2026, 3, 1), 3, {line(kCash, "10", "0"), line(kBank, "0", "10", "")}, "Narration can not be blank."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        JournalEntry entry = journal(c.lines);
        entry.header.date = c.date;
        entry.header.month = c.month;
        EXPECT_EQ(save(entry).refusal, c.refusal);
    }
    // Checked once after the loop: if one of the refused entries had left a header behind, the
    // count would show it.
    EXPECT_EQ(headers(), 0);
}

TEST_P(VoucherStoreTest, AFailureOnTheThirdLineLeavesNothing)
{
    ASSERT_TRUE(save(journal({line(kCash, "1", "0"), line(kBank, "0", "1")})).saved());
    // Detail ids run on from the highest one. With n as the maximum, the next voucher takes n+1,
    // n+2 and n+3, so a row planted at n+3 lets two lines in and fails the third.
    const long long lastLine = value("SELECT MAX(DetailID) FROM GLTRD").toLongLong();
    // Another writer holds the id the third line would take.
    run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount) VALUES (?, 0, ?, 0)", {lastLine + 3, kCash});
    EXPECT_THROW(save(journal({line(kCash, "1", "0"), line(kCash, "2", "0"), line(kBank, "0", "3")})),
                 db::DatabaseError);
    EXPECT_EQ(headers(), 1);
    // Two lines of the first voucher plus the planted row make three, so the two lines already
    // inserted were rolled back along with their header.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 3);
}

TEST_P(VoucherStoreTest, ALoadedVoucherIsChangedUnderItsNumberAndSavedUnposted)
{
    const SaveResult saved = save(journal({line(kCash, "10", "0"), line(kBank, "0", "10")}));
    // Posted straight in the table, to have a posted voucher without going through a posting run.
    run("UPDATE GLTRH SET Posted = 1");
    gl::VoucherStore store(connection());
    // The key is book, configuration, month and year, followed by the document number.
    const auto loaded = store.find({"JV", 0, 3, 2026}, 1);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->posted);
    ASSERT_EQ(loaded->lines.size(), 2u);
    EXPECT_EQ(loaded->lines[0].debit, "10");
    // The stored amount is -10; loading turns it back into a positive figure on the credit side.
    EXPECT_EQ(loaded->lines[1].credit, "10");
    EXPECT_EQ(loaded->lines[1].subTitle, "NSL");
    EXPECT_EQ(loaded->lines[1].accountTitle, "Bank");

    JournalEntry entry = journal({line(kCash, "25", "0"), line(kDebtors, "0", "25")});
    entry.lines[1].subId = "4";
    // Setting the id turns the save into a change of the loaded voucher instead of a new one.
    entry.detId = loaded->detId;
    EXPECT_EQ(save(entry).refusal, "You are not authorized to edit posted vouchers.");
    entry.allowPostedEdit = true;
    // The lines are replaced as a whole, while id and number stay. The header goes back to
    // unposted, so the changed voucher has to be posted again.
    const SaveResult changed = save(entry);
    ASSERT_TRUE(changed.saved());
    EXPECT_EQ(changed.detId, saved.detId);
    EXPECT_EQ(changed.docNo, 1);
    EXPECT_EQ(value("SELECT Posted FROM GLTRH").toInt(), 0);
    EXPECT_EQ(storedLines(saved.detId),
              (std::vector<std::string>{"10-100-0001/0 Cash sales [null] 25", "12-100-0001/4 Cash sales [null] -25"}));

    // Number 1 exists in March 2026 alone; the same number in another month or another year has to
    // come back empty.
    EXPECT_FALSE(store.find({"JV", 0, 4, 2026}, 1).has_value());
    EXPECT_FALSE(store.find({"JV", 0, 3, 2025}, 1).has_value());
}

TEST_P(VoucherStoreTest, ALineWhoseAccountLeftTheChartLoadsUntitledAndStopsTheSave)
{
    const SaveResult saved = save(journal({line(kCash, "10", "0"), line(kBank, "0", "10")}));
    run("DELETE FROM GLAMF WHERE AccountID = ?", {kBank});
    const auto loaded = gl::VoucherStore(connection()).find({"JV", 0, 3, 2026}, 1);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->lines.size(), 2u);
    // The line is still returned, with an empty title, so a voucher does not lose a line on
    // loading when its account is gone.
    EXPECT_EQ(loaded->lines[1].accountTitle, "");
    JournalEntry entry = journal(loaded->lines);
    entry.detId = saved.detId;
    // Handing the loaded lines back unchanged is refused, and the two stored lines stay as they
    // were.
    EXPECT_EQ(save(entry).refusal, "Account code can not be blank.");
    EXPECT_EQ(storedLines(saved.detId).size(), 2u);
}

TEST_P(VoucherStoreTest, DeleteActsOnTheLoadedVoucherOnly)
{
    // Saved first, so that this voucher and the transferred one share book, configuration, number,
    // month and year and differ in their id.
    const SaveResult own = save(journal({line(kCash, "10", "0"), line(kBank, "0", "10")}));
    // A transferred voucher of another database under the same five values.
    run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, DbID, Posted)"
        " VALUES (3000000001, 'JV', 0, 1, 3, ?, 3, 1)",
        {QDate(2026, 3, 2)});
    gl::VoucherStore store(connection());
    // The second argument permits work on posted vouchers. The transferred one is posted, so it is
    // refused with false here and removed with true further down.
    EXPECT_EQ(store.remove(3000000001, false), "You are not authorized to edit posted vouchers.");
    EXPECT_EQ(store.remove(own.detId, false), "");
    EXPECT_EQ(store.remove(own.detId, false), "Document not found.");
    // The lines go together with their header; the transferred voucher has none of its own.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 0);
    EXPECT_EQ(store.remove(3000000001, true), "");
    EXPECT_EQ(headers(), 0);

    JournalEntry gone = journal({line(kCash, "1", "0"), line(kBank, "0", "1")});
    gone.detId = 3000000001;
    gone.allowPostedEdit = true;
    run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, DbID, Posted)"
        " VALUES (3000000001, 'JV', 0, 1, 3, ?, 3, 0)",
        {QDate(2026, 3, 2)});
    ASSERT_TRUE(save(journal({line(kCash, "1", "0"), line(kBank, "0", "1")})).saved());
    const SaveResult transferred = save(gone);  // changed here, still the origin's
    ASSERT_TRUE(transferred.saved()) << transferred.refusal.toStdString();
    // A change made here leaves DbID at 3 rather than stamping the local 7.
    EXPECT_EQ(value("SELECT DbID FROM GLTRH WHERE DetID = 3000000001").toInt(), 3);
    run("DELETE FROM GLTRD");
    run("DELETE FROM GLTRH");
    // An id that no longer exists is refused, not saved as a new voucher. Posting cannot be the
    // cause, as allowPostedEdit is still true.
    gone.detId = own.detId;
    EXPECT_EQ(save(gone).refusal, "Document not found.");
    EXPECT_EQ(headers(), 0);
}

// A defined book CP with configuration 1 on the bank account.
class DefinedBookSaveTest : public VoucherStoreTest {
protected:
    void SetUp() override
    {
        VoucherStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertBook("CP", "Cash Payment");
        run("INSERT INTO GLCONFIG (BookID, ConfigID, AccountID) VALUES ('CP', 1, ?)", {kBank});
    }

    // The restriction is written to the book row alone and not put in the entry, so the save has
    // to find it there. Without a configuration the entry carries configuration id 0 and no
    // account for a balancing line.
    gl::DefinedBookEntry entry(int normalEntry, bool restricted, bool configured, std::vector<gl::VoucherLine> lines)
    {
        // The update has to come before the read below, because the entry takes its normal entry
        // from the stored book.
        run("UPDATE GLBOOKS SET NormalEntry = ?, Restricted = ? WHERE BookID = 'CP'", {normalEntry, restricted ? 1 : 0});
        gl::DefinedBookStore books(connection());
        gl::DefinedBookEntry entry;
        entry.bookId = "CP";
        entry.normalEntry = books.heldNormalEntry("CP");
        if (configured)
            entry.configuration = books.configuration("CP", 1);
        entry.header = {QDate(2026, 3, 14), 3, 2026, configured ? 1 : 0};
        entry.user = "bilal";
        // At 120 characters this is longer than the 100 a journal line keeps, and the balancing
        // line is expected to hold all of it.
        entry.narration = QString(120, u'b');
        entry.lines = std::move(lines);
        return entry;
    }
};

TEST_P(DefinedBookSaveTest, NormalEntryRestrictionAndConfigurationDecide)
{
    const std::string netDebit = "Net debit balance is not allowed in this voucher type";
    const std::string netCredit = "Net credit balance is not allowed in this voucher type";
    const std::string noBook = "No defined book selected. Entry can not be saved.";
    const std::string outOf = "Out of balance document can not be saved.";
    const std::string saved = "";
    // One credit of 500 on cash: the balancing line would be a debit.
    const struct {
        int normalEntry;
        bool restricted;
        bool configured;
        std::string refusal;
    } cases[] = {
        {0, false, true, saved}, {1, false, true, saved},     {2, false, true, saved},  {3, false, true, saved},
        {0, true, true, saved},  {1, true, true, netCredit},  {2, true, true, saved},   {3, true, true, outOf},
        {0, false, false, noBook}, {1, false, false, noBook}, {2, false, false, noBook}, {3, false, false, outOf},
        {0, true, false, noBook}, {1, true, false, noBook},   {2, true, false, noBook},  {3, true, false, outOf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "normal entry " << c.normalEntry << (c.restricted ? " restricted" : "")
                                        << (c.configured ? " configured" : ""));
        // entry() runs as an argument, so the book row already has this case's settings when the
        // save begins.
        const SaveResult result = gl::saveDefinedBookVoucher(
            connection(), entry(c.normalEntry, c.restricted, c.configured, {line(kCash, "0", "500")}));
        EXPECT_EQ(result.refusal.toStdString(), c.refusal);
        // Saved vouchers pile up over the loop, so the lines are read by the id just returned. The
        // credit of 500 is stored as -500, and the bank takes +500 to balance it.
        if (result.saved())
            EXPECT_EQ(storedLines(result.detId),
                      (std::vector<std::string>{"10-100-0001/0 Cash sales [null] -500",
                                                "10-100-0002/0 " + std::string(120, 'b') + " [null] 500"}));
    }
    // The mirror case: a net debit is refused under 0, which let the net credit through.
    const SaveResult debit =
        gl::saveDefinedBookVoucher(connection(), entry(0, true, true, {line(kCash, "500", "0")}));
    EXPECT_EQ(debit.refusal.toStdString(), netDebit);
}

TEST_P(DefinedBookSaveTest, WithoutAConfigurationBalancedLinesAreStoredAlone)
{
    // Normal entry 3 without a configuration works like a journal: 75 against 75 balances, so no
    // third line is added.
    const SaveResult result = gl::saveDefinedBookVoucher(
        connection(), entry(3, false, false, {line(kCash, "0", "75"), line(kDebtors, "75", "0")}));
    ASSERT_TRUE(result.saved()) << result.refusal.toStdString();
    EXPECT_EQ(storedLines(result.detId).size(), 2u);
    EXPECT_EQ(value("SELECT ConfigID FROM GLTRH").toInt(), 0);
}

TEST_P(DefinedBookSaveTest, TheBalancingLineMakesTheStoredVoucherSumToZero)
{
    // 33.333 is stored as 33.33, and the balancing line follows the stored figures: 100.10 - 33.33
    // = 66.77, written as a credit.
    const SaveResult result = gl::saveDefinedBookVoucher(
        connection(), entry(2, false, true, {line(kCash, "100.10", "0"), line(kDebtors, "0", "33.333")}));
    ASSERT_TRUE(result.saved()) << result.refusal.toStdString();
    EXPECT_EQ(storedLines(result.detId),
              (std::vector<std::string>{"10-100-0001/0 Cash sales [null] 100.1",
                                        "12-100-0001/0 Cash sales [null] -33.33",
                                        "10-100-0002/0 " + std::string(120, 'b') + " [null] -66.77"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE ConfigID = 1 AND DocNo = 1").toInt(), 1);
    // The sum is rounded in SQL, as a backend that adds in binary floating point could leave a
    // tiny remainder.
    EXPECT_EQ(value("SELECT ROUND(SUM(Amount), 2) FROM GLTRD").toString().toDouble(), 0.0);
}

TEST_P(DefinedBookSaveTest, TheLastUsedConfigurationIsMarkedPerBook)
{
    insertBook("BR", "Bank Receipt");
    run("INSERT INTO GLCONFIG (BookID, ConfigID, AccountID, LastUsed) VALUES ('CP', 5, ?, 0), ('BR', 1, ?, 1)",
        {kCash, kCash});
    gl::DefinedBookStore books(connection());
    // Neither row of CP is marked yet, and 0 stands for no last used configuration.
    EXPECT_EQ(books.lastUsedConfigId("CP"), 0);
    books.markConfigUsed("CP", 1);
    books.markConfigUsed("CP", 5);
    EXPECT_EQ(books.lastUsedConfigId("CP"), 5);
    // Marking 5 has to clear the mark on 1, or the book would have two. The mark on BR stays,
    // since the clearing is limited to one book.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLCONFIG WHERE BookID = 'CP' AND LastUsed = 1").toInt(), 1);
    EXPECT_EQ(books.lastUsedConfigId("BR"), 1);
    const auto config = books.configuration("CP", 1);
    ASSERT_TRUE(config);
    // The description is the title of the configuration's account, here the bank.
    EXPECT_EQ(config->description(), "Bank");
    EXPECT_FALSE(books.configuration("CP", 9).has_value());
}

KESTRIX_BOTH_BACKENDS(VoucherStoreTest);
// The derived fixture is a suite of its own and needs its own instantiation; it does not run the
// tests of its base again.
KESTRIX_BOTH_BACKENDS(DefinedBookSaveTest);

}  // namespace

/*
 * Imports vouchers from sheets built in memory into a company database and checks the stored
 * headers and lines. Three methods are covered: rows grouped by DocID, one voucher for each row,
 * and a whole sheet as a single voucher. The fixture supplies the accounts, the sub-account and
 * the book that the rows refer to. A refused sheet must leave both voucher tables empty and name
 * the sheet, row and column at fault.
 */
#include "support/backend_fixture.h"
#include "support/builders/account.h"
#include "support/builders/company_options.h"
#include "support/builders/sub_account.h"
#include "support/sheet_builder.h"

#include "core/error.h"
#include "database/voucher_import.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

using database::VoucherImport;
using database::VoucherImportMethod;
using Cells = std::vector<std::vector<QVariant>>;

// The heading lists spell the same columns in different case, such as BookID and BOOKID, so they
// also prove that columns are found regardless of case. Messages use the importer's own spelling:
// "docdate" is reported even where the sheet says DocDate.
const QStringList kDocIdHeadings{"DocID", "BookID", "docdate", "AccountID", "SubAccID", "Narration", "Amount", "ChequeNo"};
const QStringList kEachLineHeadings{"BOOKID", "DocDate", "accountid", "SubAccID", "OthAccountID", "OthSubAccID",
                                    "Narration", "Amount", "ChequeNo"};
const QStringList kSingleHeadings{"AccountID", "SubAccID", "Narration", "Amount", "ChequeNo"};

const QString kCash = QStringLiteral("01-001-0001");
const QString kBank = QStringLiteral("01-001-0002");
const QString kDebtors = QStringLiteral("03-001-0001");

QVariant text(const char* value)
{
    return QString::fromUtf8(value);
}

class VoucherImportTest : public testsupport::CompanyDatabaseTest {
protected:
    // A skip or a fatal failure inside the base SetUp returns only from that function, so it has
    // to be asked for here before the connection is used.
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The DbID decides the range of the voucher ids; with 7 the first header gets 7000000001.
        testsupport::CompanyOptions().dbId(7).insert(connection());
        testsupport::Account(kCash, "Cash").insert(connection());
        testsupport::Account(kBank, "Bank").insert(connection());
        // Debtors is the only account here with a sub-ledger, and 4 is its only member; the
        // refusal of sub-ledger 5 rests on that.
        testsupport::Account(kDebtors, "Debtors").subLedger(true).insert(connection());
        testsupport::addSubAccount(connection(), kDebtors, 4, "A customer");
        run("INSERT INTO GLBOOKS (BookID, BookName) VALUES ('CP', 'Cash payments')");
    }

    // Returns the number of vouchers made, not of rows read. singleJvDate serves the SingleJV
    // method; DocIdBased takes its dates from the rows, which the test below shows by expecting 2
    // April rather than the default of 15 April.
    int importSheet(VoucherImportMethod method, const QStringList& headings, const Cells& rows,
                    QDate singleJvDate = QDate(2026, 4, 15))
    {
        const VoucherImport import(connection(), {.method = method,
                                                  .docDate = singleJvDate,
                                                  .posted = true,
                                                  .auditUser = QStringLiteral("clerk")});
        return import.run(testsupport::makeSheet(QStringLiteral("Vouchers"), headings, rows));
    }

    // A table name can not be bound as a parameter, so it is put into the SQL text; pass only
    // fixed names.
    int count(const char* table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(); }
};

TEST_P(VoucherImportTest, DocIdGroupsOnlyConsecutiveRowsAndTakesTheFirstRowsBookAndDate)
{
    const QDate april(2026, 4, 2);
    // Rows 1 and 2 share DocID 5 and form one voucher, whose book and date come from row 1, so the
    // JV and 9 May of row 2 are ignored. Row 4 has no DocID and continues voucher 6. The last row
    // repeats 5 but is not adjacent to the first group, so it opens a third voucher. Each group
    // sums to zero.
    const Cells rows{
        {5, text("CP"), april, kCash, 0, text("a"), 10.5, text("C1")},
        {5, text("JV"), QDate(2026, 5, 9), kDebtors, 4, text("b"), -10.5, text("")},
        {6, text("JV"), april, kBank, 0, text("c"), 0, QVariant()},
        {QVariant(), text("JV"), april, kCash, 0, text("d"), 0, QVariant()},
        {5, text("CP"), april, kBank, 0, text("e"), 0, QVariant()},
    };
    EXPECT_EQ(importSheet(VoucherImportMethod::DocIdBased, kDocIdHeadings, rows), 3);
    db::Query vouchers(connection(), QStringLiteral("SELECT h.BookID, h.DocNo, h.DocDate, h.AuditUser, h.Posted, h.DbID, "
                                                    "(SELECT COUNT(*) FROM GLTRD d WHERE d.DetID = h.DetID) AS Lines "
                                                    "FROM GLTRH h ORDER BY h.DetID"));
    vouchers.exec();
    struct Expected {
        QString book;
        int number;
        int lines;
    };
    // Ordered by DetID, which follows the order in the sheet. Numbers run separately for each
    // book, so the second CP voucher gets 2 although a JV voucher lies between them.
    const std::vector<Expected> expected{{"CP", 1, 2}, {"JV", 1, 2}, {"CP", 2, 1}};
    for (const Expected& voucher : expected) {
        ASSERT_TRUE(vouchers.next());
        EXPECT_EQ(vouchers.text("BookID"), voucher.book);
        EXPECT_EQ(vouchers.integer("DocNo"), voucher.number);
        EXPECT_EQ(vouchers.integer("Lines"), voucher.lines);
        EXPECT_EQ(vouchers.date("DocDate"), april);
        EXPECT_EQ(vouchers.text("AuditUser"), "clerk");
        EXPECT_TRUE(vouchers.flag("Posted"));
        EXPECT_EQ(vouchers.integer("DbID"), 7);
    }
    EXPECT_FALSE(vouchers.next());
    EXPECT_EQ(value("SELECT MIN(DetID) FROM GLTRH").toLongLong(), 7'000'000'001LL);
    EXPECT_EQ(value("SELECT SubAccID FROM GLTRD WHERE Narration = 'b'").toInt(), 4);
    EXPECT_EQ(value("SELECT ChequeNo FROM GLTRD WHERE Narration = 'a'").toString(), "C1");
}

TEST_P(VoucherImportTest, EachLineGivesBalancedVouchersUnderConsecutiveNumbers)
{
    // Each row makes two lines: the amount on AccountID and its negation on OthAccountID. Both
    // dates lie in June and "cp" means the book CP, so the two vouchers share one number series
    // and get 1 and 2.
    const Cells rows{
        {text("CP"), QDate(2026, 6, 1), kCash, 0, kDebtors, 4, text("one"), 1234.56, QVariant()},
        {text("cp"), QDate(2026, 6, 30), kBank, 0, kCash, 0, text("two"), -0.12, QVariant()},
    };
    EXPECT_EQ(importSheet(VoucherImportMethod::EachLine, kEachLineHeadings, rows), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE BookID = 'CP' AND DocNo IN (1, 2)").toInt(), 2);
    EXPECT_EQ(value("SELECT Amount FROM GLTRD WHERE Narration = 'one' AND AccountID = ?", {kDebtors}).toString(), "-1234.56");
    EXPECT_EQ(value("SELECT SubAccID FROM GLTRD WHERE Narration = 'one' AND AccountID = ?", {kDebtors}).toInt(), 4);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD WHERE Narration = 'two'").toInt(), 2);
    // Rounding removes the tiny remainder that a sum may leave where a backend keeps amounts as
    // floating point.
    EXPECT_EQ(value("SELECT ROUND(SUM(Amount), 2) FROM GLTRD").toDouble(), 0.0);
}

TEST_P(VoucherImportTest, SingleJvNumbersRunAfterRunInTheChosenMonth)
{
    const Cells rows{{kCash, 0, text("x"), 3.33, QVariant()}, {kBank, 0, text("y"), -3.33, QVariant()}};
    // The same sheet is imported twice: the second run must take number 2 instead of colliding
    // with the first, and each run adds two lines, which makes four.
    importSheet(VoucherImportMethod::SingleJV, kSingleHeadings, rows);
    importSheet(VoucherImportMethod::SingleJV, kSingleHeadings, rows);
    EXPECT_EQ(value("SELECT MAX(DocNo) FROM GLTRH WHERE BookID = 'JV' AND DocMonth = 4").toInt(), 2);
    EXPECT_EQ(count("GLTRD"), 4);
}

// One sheet that must be refused, with the complete message expected. The name only labels the
// case in the test output.
struct Refusal {
    const char* name;
    VoucherImportMethod method;
    QStringList headings;
    Cells rows;
    const char* message;
};

const QDate kDay(2026, 4, 2);

// Built at program start in the order of the file, so the accounts, headings and kDay must be
// defined above. The headings are row 1, so the first data row is reported as row 2. An imbalance
// is reported where its voucher begins: 10 and -9.99 leave 0.01 at row 2. A DocID of 0 counts as
// none. The lone 1.005 would not balance either, but its decimals are reported first. Text that is
// no date and a date in an impossible year get different messages.
const Refusal kRefusals[] = {
    {"Unbalanced", VoucherImportMethod::SingleJV, kSingleHeadings,
     {{kCash, 0, text("x"), 10, QVariant()}, {kBank, 0, text("y"), -9.99, QVariant()}},
     "Sheet Vouchers, row 2, column Amount: the voucher that begins on this row sums to 0.01, not to zero."},
    {"UnknownAccountOnTheLastRow", VoucherImportMethod::SingleJV, kSingleHeadings,
     {{kCash, 0, text("x"), 10, QVariant()}, {text("09-999-9999"), 0, text("y"), -10, QVariant()}},
     "Sheet Vouchers, row 3, column AccountID: the account \"09-999-9999\" does not exist."},
    {"UnknownSubLedger", VoucherImportMethod::SingleJV, kSingleHeadings,
     {{kDebtors, 5, text("x"), 10, QVariant()}, {kCash, 0, text("y"), -10, QVariant()}},
     "Sheet Vouchers, row 2, column SubAccID: the sub-ledger 5 of account 03-001-0001 does not exist."},
    {"UnknownBook", VoucherImportMethod::DocIdBased, kDocIdHeadings,
     {{1, text("ZZ"), kDay, kCash, 0, text("x"), 0, QVariant()}},
     "Sheet Vouchers, row 2, column BookID: the book \"ZZ\" does not exist."},
    {"RowBeforeTheFirstDocId", VoucherImportMethod::DocIdBased, kDocIdHeadings,
     {{0, text("JV"), kDay, kCash, 0, text("x"), 0, QVariant()}},
     "Sheet Vouchers, row 2, column DocID: the row comes before the first DocID."},
    {"ThreeDecimals", VoucherImportMethod::SingleJV, kSingleHeadings, {{kCash, 0, text("x"), 1.005, QVariant()}},
     "Sheet Vouchers, row 2, column Amount: 1.005 has more than 2 decimals."},
    {"NoDate", VoucherImportMethod::EachLine, kEachLineHeadings,
     {{text("JV"), text("soon"), kCash, 0, kBank, 0, text("x"), 1, QVariant()}},
     "Sheet Vouchers, row 2, column docdate: \"soon\" is no date."},
    {"TheYear1", VoucherImportMethod::EachLine, kEachLineHeadings,
     {{text("JV"), QDate(1, 4, 2), kCash, 0, kBank, 0, text("x"), 1, QVariant()}},
     "Sheet Vouchers, row 2, column docdate: \"0001-04-02\" is not a valid date."},
    {"TheYear9999", VoucherImportMethod::DocIdBased, kDocIdHeadings,
     {{1, text("JV"), QDate(9999, 4, 2), kCash, 0, text("x"), 0, QVariant()}},
     "Sheet Vouchers, row 2, column docdate: \"9999-04-02\" is not a valid date."},
    {"NoAmount", VoucherImportMethod::SingleJV, kSingleHeadings, {{kCash, 0, text("x"), text("ten"), QVariant()}},
     "Sheet Vouchers, row 2, column Amount: \"ten\" is no number."},
    {"MissingOtherAccountColumn", VoucherImportMethod::EachLine,
     {"BookID", "docdate", "AccountID", "SubAccID", "Narration", "Amount", "ChequeNo"},
     {{text("JV"), kDay, kCash, 0, text("x"), 1, QVariant()}},
     "Sheet Vouchers, row 1, column OthAccountID: the sheet has no such column."},
};

TEST_P(VoucherImportTest, AFaultAnywhereRefusesTheRunNamingItsPlaceAndWritesNothing)
{
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        try {
            importSheet(refusal.method, refusal.headings, refusal.rows);
            ADD_FAILURE() << "imported";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description().toStdString(), refusal.message);
        }
        // Checked after each case, since all of them share one database: a leftover header or line
        // would otherwise be blamed on a later case. The unknown account on the last row matters
        // most here, as the row before it is valid.
        EXPECT_EQ(count("GLTRH"), 0);
        EXPECT_EQ(count("GLTRD"), 0);
    }
}

TEST_P(VoucherImportTest, ASingleJvDateOutsideTheYearsADocumentMayCarryIsRefused)
{
    // The rows balance and their accounts exist, so only the date can be the reason for a refusal.
    const Cells rows{{kCash, 0, text("x"), 3.33, QVariant()}, {kBank, 0, text("y"), -3.33, QVariant()}};
    for (const QDate& date : {QDate(), QDate(1, 4, 15), QDate(9999, 4, 15)}) {
        try {
            importSheet(VoucherImportMethod::SingleJV, kSingleHeadings, rows, date);
            ADD_FAILURE() << "imported on " << date.toString(Qt::ISODate).toStdString();
        } catch (const core::Error& error) {
            // The message names no row or column, because this date comes from the options and not
            // from the sheet.
            EXPECT_EQ(error.description(), "Document date is not a valid date.");
        }
    }
    EXPECT_EQ(count("GLTRH"), 0);
}

KESTRIX_BOTH_BACKENDS(VoucherImportTest);

}  // namespace

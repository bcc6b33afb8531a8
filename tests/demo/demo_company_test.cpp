/*
 * Runs the demo company builder on a database that starts with little more than a company record,
 * then checks the general ledger's set-up through its stores and with plain SQL. The second test
 * edits what the builder wrote, runs it again and compares text snapshots of the tables, so it
 * catches both added rows and overwritten changes. The fixture does not build anything itself:
 * each test has to call the builder first.
 */
#include "demo_database_test.h"

#include "demo/demo_company.h"
#include "gl/books/book_store.h"
#include "gl/options/company_options_store.h"
#include "gl/setup/account_store.h"
#include "gl/setup/optional_code_store.h"
#include "gl/subledgers/party_store.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DemoCompanyTest : public demo_test::DemoDatabaseTest {
protected:
    // Every row the demo writes, as text, to tell whether a second run
    // changed anything.
    QStringList rows()
    {
        QStringList rows;
        // The queries over lists are ordered, because without ORDER BY a database may return the
        // same rows in another order and the snapshots would differ. GLSetup holds the single
        // company record and needs none.
        for (const char* sql : {"SELECT Seg1ID, SegmentName FROM GLSEG1 ORDER BY Seg1ID",
                                "SELECT Seg2ID, SegmentName FROM GLSEG2 ORDER BY Seg2ID",
                                "SELECT OptID, OptName FROM GLOPT ORDER BY OptID",
                                "SELECT AccountID, AccountName, OptFld FROM GLAMF ORDER BY AccountID",
                                "SELECT AccountID, SubAccID, SubAccName FROM GLAMFSL ORDER BY AccountID, SubAccID",
                                "SELECT BookID, BookName FROM GLBOOKS ORDER BY BookID",
                                "SELECT BookID, ConfigID, AccountID FROM GLCONFIG ORDER BY BookID, ConfigID",
                                "SELECT CompanyID, Seg1Name, Seg2Name, ClosingAcc, Address1 FROM GLSetup"}) {
            db::Query query(connection(), QLatin1String(sql));
            query.exec();
            while (query.next()) {
                QStringList values;
                // Takes whatever columns the query names, so a column added to the SQL above joins
                // the comparison by itself.
                for (int column = 0; column < query.columnCount(); ++column)
                    values << query.value(column).toString();
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }
};

TEST_P(DemoCompanyTest, NamesTheSegmentsAndGivesEveryGeneralLedgerScreenRows)
{
    demo::buildDemoCompany(connection());

    const auto options = gl::CompanyOptionsStore(connection()).load();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->segmentOneName, QStringLiteral("Main Group"));
    EXPECT_EQ(options->segmentTwoName, QStringLiteral("Sub Group"));
    EXPECT_EQ(options->companyName, QStringLiteral("Demo Company"));
    EXPECT_EQ(options->dbId, 7);
    // The closing account must be one of those the store offers as closing accounts, not just a
    // filled-in text.
    const auto closing = gl::CompanyOptionsStore(connection()).closingAccounts();
    EXPECT_TRUE(std::any_of(closing.begin(), closing.end(),
                            [&](const auto& account) { return account.first == options->closingAccount; }))
        << options->closingAccount.toStdString();

    gl::AccountStore accounts(connection());
    gl::PartyStore parties(connection());
    const struct {
        const char* account;
        int partyKind;
        const char* firstParty;
    } controls[] = {{"01-002-0001", 2, "Harbour View Hotel"}, {"02-001-0001", 1, "Atlas Wholesale Supplies"}};
    // Each control account must be marked as a sub-ledger of its kind, 2 for 01-002-0001 and 1 for
    // 02-001-0001, and its party number 1 must exist with a credit above 0.
    for (const auto& c : controls) {
        const auto account = accounts.load(QLatin1String(c.account));
        ASSERT_TRUE(account) << c.account;
        EXPECT_TRUE(account->subLedger) << c.account;
        EXPECT_EQ(account->subLedgerType, c.partyKind) << c.account;
        EXPECT_TRUE(parties.controlAccountName(QLatin1String(c.account))) << c.account;
        const auto party = parties.load(QLatin1String(c.account), 1);
        ASSERT_TRUE(party) << c.account;
        EXPECT_EQ(party->name, QLatin1String(c.firstParty));
        EXPECT_GT(*party->credit, core::Decimal(0));
    }
    const auto rent = accounts.load(QStringLiteral("03-002-0002"));
    // Fatal, because the next line dereferences both the account and its optional code.
    ASSERT_TRUE(rent && rent->optionalCode);
    EXPECT_EQ(gl::OptionalCodeStore(connection()).name(*rent->optionalCode), QStringLiteral("Shop Floor"));
    const auto cashPayments = gl::BookStore(connection()).load(QStringLiteral("CP"));
    ASSERT_TRUE(cashPayments);
    EXPECT_EQ(cashPayments->name, QStringLiteral("Cash Payments"));
    const QString bankReceipts =
        value(QStringLiteral("SELECT AccountID FROM GLCONFIG WHERE BookID = ? AND ConfigID = 1"), {"BR"}).toString();
    EXPECT_EQ(bankReceipts, QStringLiteral("01-001-0002"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM TMPDV v JOIN TMPH h ON h.LineID = v.LineID"
                    " WHERE h.Title = 'Cash and Bank' AND v.Detail = 1 AND v.AccountName <> ''").toInt(),
              2);
}

TEST_P(DemoCompanyTest, ASecondRunAddsNothingAndKeepsWhatTheCompanyChanged)
{
    demo::buildDemoCompany(connection());
    // Three changes such as a company would make: a segment title, party names and an optional
    // code. The second goes by sub-account number alone, so it renames party 1 under both control
    // accounts.
    run(QStringLiteral("UPDATE GLSetup SET Seg1Name = ?"), {QStringLiteral("Head")});
    run(QStringLiteral("UPDATE GLAMFSL SET SubAccName = ? WHERE SubAccID = 1"), {QStringLiteral("Renamed")});
    run(QStringLiteral("UPDATE GLOPT SET OptName = ? WHERE OptID = 2"), {QStringLiteral("Warehouse")});
    // Taken after the edits, so an equal list shows that the second run put none of the old names
    // back.
    const QStringList before = rows();
    demo::buildDemoCompany(connection());
    EXPECT_EQ(rows(), before);
}

KESTRIX_BOTH_BACKENDS(DemoCompanyTest);

}  // namespace

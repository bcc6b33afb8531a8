/*
 * Builds the demo company in a fresh database and checks the business it leaves behind: sales,
 * orders, receipts, assemblies and adjustments, down to the vouchers they post. Some tests count
 * rows with plain SQL, while others go through the trial balance and the printed reports, so the
 * same postings are seen from both ends. SetUp does the building, so a test that calls the builder
 * again is making a second run.
 */
#include "demo_database_test.h"

#include "database/trial_balance.h"
#include "demo/demo_company.h"
#include "platform/db/query.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The demo company's day of business, posted to accounts by the demo.
class DemoBusinessTest : public demo_test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            demo::buildDemoCompany(connection());
    }

    int count(const char* sql, const std::vector<db::Value>& values = {})
    {
        return value(QLatin1String(sql), values).toInt();
    }

    // The dates reach a year past today, and the blank account mask at both ends leaves the
    // accounts unlimited: the tests find rows of groups 01 to 04 in the result.
    std::vector<database::TrialBalanceRow> trialBalance(int level)
    {
        database::TrialRange range;
        range.fromDate = QDate(2000, 1, 1);
        range.toDate = QDate::currentDate().addYears(1);
        range.fromAccount = QStringLiteral("__-___-____");
        range.toAccount = QStringLiteral("__-___-____");
        return database::TrialBalance(connection(), level, 1, range);
    }
};

TEST_P(DemoBusinessTest, SellsCashCreditAndHireAtTheShopFromStockThere)
{
    const int shop = count("SELECT CurrentLocID FROM ICSETUP");
    EXPECT_NE(shop, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ICLOC WHERE LocID = ?", {shop}), 1);
    // A cash sale names no customer; the others do.
    for (const auto& [type, customer] : {std::pair{"CASH", "="}, {"CRED", "<>"}, {"HIRE", "<>"}}) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM ICTRTYP WHERE TypeID = ?", {type}), 1) << type;
        EXPECT_EQ(count("SELECT COUNT(*) FROM PSCOLL WHERE LocID = ? AND TypeID = ?", {shop, type}), 1) << type;
        // The comparison is put into the text because a bound parameter can stand for a value but
        // not for an operator. For CASH the condition reads CustID = 0, for the other two CustID
        // <> 0.
        EXPECT_GE(value(QStringLiteral("SELECT COUNT(*) FROM PSSALEH WHERE LocID = ? AND TypeID = ? AND CustID %1 0")
                            .arg(QLatin1String(customer)),
                        {shop, type})
                      .toInt(),
                  1)
            << type;
    }
    EXPECT_GT(count("SELECT COUNT(*) FROM PSINSTLD WHERE LocID = ?", {shop}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ICRECH WHERE LocID <> ?", {shop}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ICRETH WHERE LocID = ?", {shop}), 1);
}

TEST_P(DemoBusinessTest, RaisesARequisitionOrdersItAndReceivesPartOfTheOrder)
{
    const int shop = count("SELECT CurrentLocID FROM ICSETUP");
    EXPECT_EQ(count("SELECT COUNT(*) FROM REQH WHERE LocID = ? AND Completed = 0", {shop}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM REQD WHERE LocID = ? AND QIH > 0 AND QtyReq > 0", {shop}), 3);
    // The inner query has no condition, so it counts on REQH holding one requisition. When no
    // order names it the result is 0, which the next line rejects.
    const int order = count("SELECT DocNo FROM POH WHERE LocID = ? AND ReqNo = (SELECT DocNo FROM REQH)", {shop});
    EXPECT_NE(order, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM POD WHERE LocID = ? AND DocNo = ? AND Amount > 0", {shop, order}), 3);
    // Part of it came in: the order stays pending.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ICRECH WHERE LocID = ? AND PODocNo = ?", {shop, order}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM POVP WHERE LocID = ? AND DocNo = ?", {shop, order}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM POSTAT WHERE LocID = ? AND DocNo = ? AND Received > 0", {shop, order}), 1);
}

TEST_P(DemoBusinessTest, LeavesNoDocumentOrVoucherUnpostedOrOutOfBalance)
{
    // A payment header with a total of 0 may stay unposted, and so may a voucher of book JV, which
    // is counted separately below.
    for (const char* sql : {"SELECT COUNT(*) FROM ICRECH WHERE Posted = 0", "SELECT COUNT(*) FROM ICRETH WHERE Posted = 0",
                            "SELECT COUNT(*) FROM PSSALEH WHERE Posted = 0", "SELECT COUNT(*) FROM ICTRANH WHERE Posted = 0",
                            "SELECT COUNT(*) FROM PSPYRECH WHERE Posted = 0 AND TotalAmt <> 0",
                            "SELECT COUNT(*) FROM ICCNSH WHERE Posted = 0",
                            "SELECT COUNT(*) FROM GLTRH WHERE Posted = 0 AND BookID <> 'JV'"})
        EXPECT_EQ(count(sql), 0) << sql;
    // The journal vouchers are left for the user to post.
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLTRH WHERE Posted = 0 AND BookID = 'JV'"), 3);
    // Empty tables would satisfy the loop above, so each kind of document must also exist. The
    // last query pairs a row of type 0 with the type 1 row whose DocNo it names.
    for (const char* sql : {"SELECT COUNT(*) FROM ICRECH WHERE AccountID <> '__-___-____'",
                            "SELECT COUNT(*) FROM ICRETH", "SELECT COUNT(*) FROM PSSALEH",
                            "SELECT COUNT(*) FROM ICTRANH WHERE LinkDetID <> 0",
                            "SELECT COUNT(*) FROM PSPYRECH WHERE TotalAmt <> 0",
                            "SELECT COUNT(*) FROM ICCNSH WHERE ConsType = 0 AND LinkDetID <> 0",
                            "SELECT COUNT(*) FROM ICCNSH WHERE ConsType = 1 AND LinkDetID <> 0",
                            "SELECT COUNT(*) FROM ICNSGPH h JOIN ICNSGPH o ON o.TypeID = 1 AND o.gptype = 1"
                            " AND o.DocNo = h.gpdocno WHERE h.TypeID = 0"})
        EXPECT_GT(count(sql), 0) << sql;
    // Sums each voucher by itself, since two errors of opposite sign would cancel in a total over
    // the whole table. The derived table has a name because several SQL dialects demand one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT DetID FROM GLTRD GROUP BY DetID"
                    " HAVING ROUND(SUM(Amount), 2) <> 0) AS unbalanced"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM GLTRH WHERE Posted = 1"), 10);
}

TEST_P(DemoBusinessTest, TheTrialBalanceBalancesAndItsCustomersOweMoney)
{
    // Amounts are signed, debit above zero and credit below, so the closing balances of a balanced
    // ledger add up to 0. An empty report would do so too, which is why the debit total must also
    // be above 0.
    core::Decimal debit, credit, closing;
    for (const database::TrialBalanceRow& row : trialBalance(3)) {
        debit += row.debit;
        credit += row.credit;
        closing += row.amount;
    }
    EXPECT_GT(debit, core::Decimal(0));
    EXPECT_EQ(debit, credit);
    EXPECT_EQ(closing, core::Decimal(0));

    QStringList owing;
    // At level 11 the rows carry sub-accounts. Those with sub-account 0 name no customer and are
    // skipped, and a positive amount is a debit, money owed to the company.
    for (const database::TrialBalanceRow& row : trialBalance(11))
        if (row.subAccId != 0 && row.amount > core::Decimal(0))
            owing << row.code + QLatin1Char('/') + QString::number(row.subAccId);
    // The credit and the hire customer, on the hire sale's two accounts too.
    EXPECT_GE(owing.size(), 2) << owing.join(QLatin1Char(' ')).toStdString();
}

TEST_P(DemoBusinessTest, EveryAccountOfTheTrialBalanceStandsOnTheSideOfItsKind)
{
    // By the chart's main groups: assets and expenses in debit, liabilities,
    // capital and revenue in credit; sales returns stand against sales.
    const auto debitSide = [](const QString& code) {
        // The one exception within group 04: this account is expected in debit.
        if (code == QLatin1String("04-001-0002"))
            return true;
        return code.startsWith(QLatin1String("01")) || code.startsWith(QLatin1String("03"));
    };
    QStringList wrongSide;
    for (const database::TrialBalanceRow& row : trialBalance(3)) {
        // A zero balance stands on neither side, and the comparison below would take it for a
        // credit.
        if (row.amount.isZero())
            continue;
        // A credit account such as 02-001-0001 at 25.00 gives true against false and is listed; at
        // -25.00 both are false and it passes.
        if ((row.amount > core::Decimal(0)) != debitSide(row.code))
            wrongSide << row.code + u' ' + row.name + u' ' + row.amount.toString(2);
    }
    EXPECT_TRUE(wrongSide.isEmpty()) << wrongSide.join(u'\n').toStdString();

    // The kinds the demo's day must show, each on its side.
    const std::vector<database::TrialBalanceRow> accounts = trialBalance(3);
    // An account absent from the report gives 0, which fails the check for above 0 as well as the
    // one for below 0, so a missing row is caught too.
    const auto closing = [&](const char* code) {
        for (const database::TrialBalanceRow& row : accounts)
            if (row.code == QLatin1String(code))
                return row.amount;
        return core::Decimal();
    };
    for (const char* debit : {"01-001-0001", "01-001-0002", "01-002-0001", "01-003-0001", "03-001-0001"})
        EXPECT_GT(closing(debit), core::Decimal(0)) << debit;
    for (const char* credit : {"02-001-0001", "02-002-0001", "02-003-0001", "04-001-0001"})
        EXPECT_LT(closing(credit), core::Decimal(0)) << credit;
}

TEST_P(DemoBusinessTest, AssemblesFromABillOfMaterialsAtCost)
{
    EXPECT_EQ(count("SELECT COUNT(*) FROM ICBOMH"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ICBOMD WHERE Qty < 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ICASMH h JOIN ICBOMH b ON b.BomID = h.BomID"), 1);
    for (const int type : {7, 8, 9})
        EXPECT_GE(count("SELECT COUNT(*) FROM ICASMD WHERE TransType = ?", {type}), 1) << type;
    // The type 7 amounts must add up to those of type 9, the components, so assembling neither
    // adds nor loses value. The check above 0 keeps two empty sums from passing as equal; type 8
    // takes no part in the comparison.
    const double components = value("SELECT SUM(Amount) FROM ICASMD WHERE TransType = 9").toDouble();
    EXPECT_GT(components, 0);
    EXPECT_DOUBLE_EQ(value("SELECT SUM(Amount) FROM ICASMD WHERE TransType = 7").toDouble(), components);
}

TEST_P(DemoBusinessTest, ASecondRunPostsAndAddsNothing)
{
    const auto counts = [this] {
        std::vector<int> rows;
        for (const char* sql : {"SELECT COUNT(*) FROM GLTRH", "SELECT COUNT(*) FROM GLTRD", "SELECT COUNT(*) FROM PSSALEH",
                                "SELECT COUNT(*) FROM ICTRAND", "SELECT COUNT(*) FROM ICCNSH", "SELECT COUNT(*) FROM ICNSGPH",
                                "SELECT COUNT(*) FROM ICBOMH", "SELECT COUNT(*) FROM ICASMH", "SELECT COUNT(*) FROM PSCUSP",
                                "SELECT COUNT(*) FROM Complaints"})
            rows.push_back(count(sql));
        return rows;
    };
    const std::vector<int> before = counts();
    demo::buildDemoCompany(connection());
    EXPECT_EQ(counts(), before);
}

TEST_P(DemoBusinessTest, KeepsAPaymentPromiseOfAnOwingHireCustomerAndAnAnsweredClaim)
{
    // The joins go from the promise to the account that collects for its sale type, and on to the
    // customer's sub-account there. A promise whose customer has no such sub-account would drop
    // out and leave the count at 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSCUSP p JOIN PSCOLL c ON c.LocID = p.CustLocID AND c.TypeID = p.TypeID "
                    "JOIN GLAMFSL s ON s.AccountID = c.AccountID AND s.SubAccID = p.CustID "
                    "WHERE p.TypeID = 'HIRE' AND p.DueBal > 0 AND p.PromDate > p.docdate"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Complaints WHERE HoStatus = 1 AND Complete = 0 AND hoRemarks <> ''"), 1);
}

TEST_P(DemoBusinessTest, WritesOffDiscountsAndTransfersBetweenTwoHireCustomersAndPostsThem)
{
    const int shop = count("SELECT CurrentLocID FROM ICSETUP");
    for (int kind : {0, 1})
        EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ WHERE LocID = ? AND TransType = ? AND TrTypeID1 = 'HIRE'", {shop, kind}),
                  1)
            << kind;
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ WHERE LocID = ? AND TransType = 2 AND TrTypeID1 = 'HIRE'"
                    " AND TrTypeID2 = 'HIRE' AND CustID1 <> CustID2",
                    {shop}),
              1);
    // The two parts must add up to Amount1 on the first side and again on the second. A null
    // second side counts as 0 and passes.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ WHERE ROUND(PrAmt1 + RtAmt1 - Amount1, 2) <> 0"
                    " OR ROUND(COALESCE(PrAmt2 + RtAmt2 - Amount1, 0), 2) <> 0"),
              0);
    // A null link counts as missing. Compared with 0 directly it would give null, and the row
    // would slip through uncounted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ WHERE Posted = 0 OR COALESCE(LinkDetID, 0) = 0"), 0);
}

// The customer ledger screen's discounts and transfers of today at the shop.
TEST_P(DemoBusinessTest, TheDiscountAndTransferReportsListTheDemosAdjustments)
{
    const int shop = count("SELECT CurrentLocID FROM ICSETUP");
    // The customer of the discount is expected again as the second customer in the transfer
    // report's row; CustID1 of the transfer is the first.
    const int owing = count("SELECT CustID1 FROM PSADJ WHERE TransType = 1");
    const int other = count("SELECT CustID1 FROM PSADJ WHERE TransType = 2");
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    // With shop 1, other 5 and owing 3 the transfer row reads
    // 1-HIRE-5|500.00|500.00|0.00|1-HIRE-3|. The closing bar keeps customer 3 from matching
    // customer 30.
    const struct {
        const char* file;
        QString row;
    } reports[] = {{"PSCUSDISC.rpt", QStringLiteral("%1-HIRE-%2|100.00|").arg(shop).arg(owing)},
                   {"PSCUSTRF.rpt", QStringLiteral("%1-HIRE-%2|500.00|500.00|0.00|%1-HIRE-%3|").arg(shop).arg(other).arg(owing)}};
    for (const auto& r : reports) {
        report::ReportDocument document(
            report::readReportFile(QCoreApplication::applicationDirPath() + "/reports/" + r.file));
        const std::pair<const char*, QVariant> parameters[] = {
            {"FROMDATE", today},  {"TODATE", today},     {"FROMLOCID", shop}, {"TOLOCID", shop},
            {"FROMTYPEID", "HIRE"}, {"TOTYPEID", "HIRE"}, {"FROMCUS", 1},      {"TOCUS", 999999}};
        for (const auto& [name, value] : parameters)
            document.setParameter(name, value);
        document.run(connection());
        // The expected rows are written with the same bar, so a match means that these texts
        // follow each other directly in the report.
        const QString drawn = document.allTexts().join(u'|');
        EXPECT_TRUE(drawn.contains(r.row)) << r.file << ": " << drawn.toStdString();
    }
}

KESTRIX_BOTH_BACKENDS(DemoBusinessTest);

}  // namespace

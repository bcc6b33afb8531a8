/*
 * Runs the purchase order, sales order and empty stock reports and compares the texts they draw.
 * Each test stores its orders and stock documents first, then passes a report file and its
 * parameters through drawn(), which previews the report and joins the texts with "|". Because the
 * joined text keeps the drawing order, one long expected string checks the values, their columns
 * and the grouping together. The figures are chosen so that ordered, delivered and outstanding
 * quantities differ, and so that boxes and pieces cannot be confused.
 */
#include "support/builders/collection_type.h"
#include "support/builders/item.h"
#include "support/builders/location.h"
#include "support/builders/sub_account.h"
#include "support/decimal_literal.h"
#include "support/ledger_documents.h"
#include "support/report_previews.h"
#include "support/settings_database_test.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// The order status and empty stock reports over a company with three
// items (two of segment 2 "01-01", one of "01-02") at locations 1 and 2.
class OrderAndStockReportsTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        // The inserts below need the database that the base SetUp prepares, so a skip or failure
        // there must end this one too.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The report files are looked up in the reports folder beside the test program.
        setMachineValue("Reports", QCoreApplication::applicationDirPath() + "/reports");
        run("INSERT INTO GLSetup (CompanyID, CompanyName, DbID) VALUES ('C01', 'Kestrel Traders', 1)");
        testsupport::addLocation(connection(), 1, "Main Store");
        testsupport::addLocation(connection(), 2, "Shop");
        using testsupport::Item;
        Item("01-01-01-0001").description("Basmati Rice").stockUnit("Pcs").insert(connection());
        Item("01-01-02-0001").description("Brown Rice").stockUnit("Pcs").insert(connection());
        Item("01-02-01-0001").description("Corn Oil").stockUnit("Pcs").insert(connection());
        // Segment 2 is the first five characters of the code: 01-01-02-0001 belongs to 01-01 and
        // 01-02-01-0001 to 01-02. The report by segment takes its groups from this column.
        run("UPDATE ICITEM SET seg2id = SUBSTR(ItemID, 1, 5)");
        run("INSERT INTO ICSEG2 (Seg2ID, Seg2Name, Seg1ID) VALUES ('01-01', 'Rice', '01'), ('01-02', 'Oils', '01')");
    }

    void TearDown() override
    {
        // Members are destroyed only after TearDown has finished, so the previews are released by
        // hand while the database they were drawn from is still there.
        previews_.reset();
        SettingsDatabaseTest::TearDown();
    }

    // Purchase order 1-5 (Ravi Traders): 10 rice received in full; 4 boxes
    // of 6 oil, 12 oil received and 6 returned. Order 2-7: 3 rice, nothing
    // in. Order 1-6 lies after March.
    void purchaseOrders()
    {
        testsupport::addSubAccount(connection(), "02-001-0001", 1, "Ravi Traders");
        run("INSERT INTO POH (LocID, DocNo, DocDate, AccountID, SubAccID) VALUES (1, 5, ?, '02-001-0001', 1),"
            " (1, 6, ?, '02-001-0001', 1), (2, 7, ?, '02-001-0001', 1)",
            {QDate(2026, 3, 1), QDate(2026, 5, 1), QDate(2026, 3, 10)});
        run("INSERT INTO POD (LocID, DocNo, ItemID, Unit, Conver, Qty, Rate, Amount) VALUES"
            " (1, 5, '01-01-01-0001', 'Pcs', 1, 10, 100, 1000), (1, 5, '01-02-01-0001', 'Box', 6, 4, 600, 2400),"
            " (1, 6, '01-01-01-0001', 'Pcs', 1, 1, 100, 100), (2, 7, '01-01-01-0001', 'Pcs', 1, 3, 100, 300)");
        testsupport::LedgerDocuments documents(connection());
        documents.receipt(1, 1, QDate(2026, 3, 4), "01-01-01-0001", dec("10"), dec("1"), dec("100"));
        // The oil is ordered in boxes of 6 but received and returned in single pieces, so the
        // report has to convert: 12 pieces are 2 boxes and the 6 returned are 1 box.
        documents.receipt(1, 1, QDate(2026, 3, 4), "01-02-01-0001", dec("12"), dec("1"), dec("100"));
        documents.purchaseReturn(1, 1, QDate(2026, 3, 6), "01-02-01-0001", dec("6"), dec("1"), dec("100"));
        // Without a WHERE this ties every receipt and return to order 5, which is right only while
        // the documents added above are the only ones.
        run("UPDATE ICRECH SET PODocNo = 5");
        run("UPDATE ICRETH SET PODocNo = 5");
    }

    // Sales order 1-31 (Asif Traders, CASH): 10 rice, 2 boxes of 6 oil,
    // 5 brown rice; sale 1-1 delivered 6 rice and both boxes. Order 2-32:
    // 4 rice, nothing delivered.
    void salesOrders()
    {
        testsupport::CollectionType(1, "CASH", "02-001-0002").insert(connection());
        testsupport::addSubAccount(connection(), "02-001-0002", 7, "Asif Traders");
        // Order 32 has customer 0, for whom no account is added, so the report shows an empty name
        // for it.
        run("INSERT INTO PSOrdH (LocID, DocNo, docdate, TypeID, CustID) VALUES (1, 31, ?, 'CASH', 7), (2, 32, ?, 'CASH', 0)",
            {QDate(2026, 3, 5), QDate(2026, 3, 6)});
        run("INSERT INTO PSOrdD (LocID, DocNo, ItemID, Unit, Conver, Qty, Rate, Amount) VALUES"
            " (1, 31, '01-01-01-0001', 'Pcs', 1, 10, 100, 1000), (1, 31, '01-02-01-0001', 'Box', 6, 2, 600, 1200),"
            " (1, 31, '01-01-02-0001', 'Pcs', 1, 5, 80, 400), (2, 32, '01-01-01-0001', 'Pcs', 1, 4, 100, 400)");
        testsupport::LedgerDocuments documents(connection());
        documents.sale(1, 1, QDate(2026, 3, 8), "01-01-01-0001", dec("6"), dec("1"), dec("90"));
        // Here the last figures are 2 boxes, 6 pieces to a box and the rate, so the delivery is in
        // the same unit as the order line.
        documents.sale(1, 1, QDate(2026, 3, 8), "01-02-01-0001", dec("2"), dec("6"), dec("90"));
        // Both sale lines belong to order 31. Order 32 gets no delivery and stays fully
        // outstanding.
        run("UPDATE PSSALEH SET OrdNo = 31");
        run("UPDATE PSSALED SET Unit = 'Pcs' WHERE ItemID <> '01-02-01-0001'");
        // The unit has to match the quantities stored above: the oil was sold by the box,
        // everything else by the piece.
        run("UPDATE PSSALED SET Unit = 'Box' WHERE ItemID = '01-02-01-0001'");
    }

    // Drawn texts of an orders report for March, "|" between them.
    QString ordersReport(const char* file, double fromLoc = 1, double toLoc = 99999, double fromDoc = 1,
                         double toDoc = 99999999)
    {
        // The dates are fixed to March, while the location and order ranges default to limits wide
        // enough for all the orders stored here.
        common::ReportLaunch launch;
        launch.reportSource = file;
        launch.parameters = {{"FromDate", QDate(2026, 3, 1)}, {"ToDate", QDate(2026, 3, 31)}, {"FromLoc", fromLoc},
                             {"ToLoc", toLoc},                {"FromDoc", fromDoc},              {"ToDoc", toDoc}};
        return drawn(launch);
    }

    QString drawn(const common::ReportLaunch& launch)
    {
        const QStringList texts = previews_->preview(connection(), launch);
        // Messages are joined into the comparison so that a failure prints them. The check does
        // not end the test, so the drawn texts are still returned and compared.
        EXPECT_EQ(prompts().messages().join(";").toStdString(), "");
        return texts.join(u'|');
    }

    std::unique_ptr<testsupport::ReportPreviews> previews_ = std::make_unique<testsupport::ReportPreviews>();
};

TEST_P(OrderAndStockReportsTest, PurchaseOrdersStatusShowsWhatCameInAndWhatIsToCome)
{
    purchaseOrders();
    const QString all = ordersReport("POSTAT.rpt");
    // The last figure is ordered less received plus returned. For the oil that is 4 - 2 + 1 = 3
    // boxes, so the line is Pending, and for the rice 10 - 10 + 0 = 0, so it is Completed.
    EXPECT_TRUE(all.contains("Kestrel Traders|Purchase Orders Status from 01-Mar-2026 to 31-Mar-2026")) << all.toStdString();
    EXPECT_TRUE(all.contains("Location 1 Main Store|Order No. 5|01-Mar-2026|Ravi Traders|"
                             "01-01-01-0001|Basmati Rice|Pcs|10.00|10.00|0.00|0.00|Completed|"
                             "01-02-01-0001|Corn Oil|Box|4.00|2.00|1.00|3.00|Pending|"
                             "Location 2 Shop|Order No. 7|10-Mar-2026|Ravi Traders|"
                             "01-01-01-0001|Basmati Rice|Pcs|3.00|0.00|0.00|3.00|Pending"))
        << all.toStdString();
    // Order 6 is dated 1 May, past the end of the period, although its location and number are
    // within the ranges.
    EXPECT_FALSE(all.contains("Order No. 6")) << all.toStdString();

    const struct {
        double fromLoc, toLoc, fromDoc, toDoc;
        // Each range lets one order through, by location or by number. The last asks for location
        // 0 alone, which has no orders, so no order heading may appear.
        const char* shown;
    } ranges[] = {{2, 2, 1, 99999999, "Order No. 7"}, {1, 99999, 5, 5, "Order No. 5"}, {0, 0, 1, 99999999, ""}};
    for (const auto& r : ranges) {
        const QString some = ordersReport("POSTAT.rpt", r.fromLoc, r.toLoc, r.fromDoc, r.toDoc);
        EXPECT_EQ(some.count("Order No."), QString(r.shown).isEmpty() ? 0 : 1) << some.toStdString();
        if (!QString(r.shown).isEmpty()) {
            EXPECT_TRUE(some.contains(r.shown)) << some.toStdString();
        }
    }
}

TEST_P(OrderAndStockReportsTest, SalesOrdersShowDeliveredAndOutstandingPerLineItemAndSegment)
{
    salesOrders();
    const QString lines = ordersReport("PSORDD.rpt");
    // The last two figures of a line are delivered and outstanding: 6 of 10 rice leaves 4, both
    // boxes of oil leave 0, and none of the 5 brown rice leaves 5. The order total is 1,000 +
    // 1,200 + 400 = 2,600.
    EXPECT_TRUE(lines.contains("Location 1 Main Store|Order No. 31|05-Mar-2026|CASH|Asif Traders|"
                               "01-01-01-0001|Basmati Rice|Pcs|10.00|100.00|1,000.00|6.00|4.00|"
                               "01-02-01-0001|Corn Oil|Box|2.00|600.00|1,200.00|2.00|0.00|"
                               "01-01-02-0001|Brown Rice|Pcs|5.00|80.00|400.00|0.00|5.00|Order Total|2,600.00|"
                               "Location 2 Shop|Order No. 32|06-Mar-2026|CASH||"
                               "01-01-01-0001|Basmati Rice|Pcs|4.00|100.00|400.00|0.00|4.00|Order Total|400.00"))
        << lines.toStdString();
    const QString onlyShop = ordersReport("PSORDD.rpt", 1, 99999, 32, 32);
    EXPECT_FALSE(onlyShop.contains("Order No. 31")) << onlyShop.toStdString();
    EXPECT_TRUE(onlyShop.contains("Order No. 32")) << onlyShop.toStdString();

    // In stock units: the boxes of oil count 6 each.
    const QString items = ordersReport("PSORDDS.rpt");
    // The lines are added up per item over both orders. Rice is 10 + 4 = 14 ordered, 6 delivered
    // and 8 left, for 1,000 + 400 = 1,400. The oil's 2 boxes become 12 pieces, while its amount
    // stays 1,200.
    EXPECT_TRUE(items.contains("01-01-01-0001|Basmati Rice|Pcs|14.00|6.00|8.00|1,400.00|"
                               "01-01-02-0001|Brown Rice|Pcs|5.00|0.00|5.00|400.00|"
                               "01-02-01-0001|Corn Oil|Pcs|12.00|12.00|0.00|1,200.00|Total|3,000.00"))
        << items.toStdString();
    const QString segments = ordersReport("PSORDDS2.rpt");
    // Segment 01-01 adds both kinds of rice: 14 + 5 = 19 ordered, 6 delivered, 13 left and 1,400 +
    // 400 = 1,800. The total must equal that of the report by item.
    EXPECT_TRUE(segments.contains("01-01|Rice|19.00|6.00|13.00|1,800.00|01-02|Oils|12.00|12.00|0.00|1,200.00|"
                                  "Total|3,000.00"))
        << segments.toStdString();
    // No order lies at locations 3 to 9, so no segment may be listed.
    EXPECT_FALSE(ordersReport("PSORDDS2.rpt", 3, 9).contains("Rice"));
}

TEST_P(OrderAndStockReportsTest, EmptyStocksListsWhatRanOutAndMovedInThePeriod)
{
    // The location number is one above the upper limit of 999 that the report is given below.
    testsupport::addLocation(connection(), 1000, "Far Depot");
    testsupport::LedgerDocuments documents(connection());
    // Rice runs out at 1 on 10 March; brown rice at 2 in February; oil
    // stays at 1 and goes below zero at 2; the depot lies above 999.
    documents.receipt(1, 1, QDate(2026, 2, 1), "01-01-01-0001", dec("10"), dec("1"), dec("100"));
    // The sale is 5 units of 2 pieces, which uses up exactly the 10 pieces received.
    documents.sale(1, 1, QDate(2026, 3, 10), "01-01-01-0001", dec("5"), dec("2"), dec("100"));
    // The 5 oil at location 1 are never sold there, so stock has to be judged per location: oil is
    // listed for the shop and not for the main store.
    documents.receipt(1, 2, QDate(2026, 1, 5), "01-02-01-0001", dec("5"), dec("1"), dec("100"));
    documents.receipt(2, 3, QDate(2026, 1, 10), "01-01-02-0001", dec("3"), dec("1"), dec("80"));
    documents.sale(2, 2, QDate(2026, 2, 10), "01-01-02-0001", dec("3"), dec("1"), dec("80"));
    // No oil was received at location 2, so this sale takes its balance to -2.
    documents.sale(2, 3, QDate(2026, 3, 15), "01-02-01-0001", dec("2"), dec("1"), dec("100"));
    // The depot's rice comes in and goes out within March and ends at 0, so the location limit
    // alone keeps it off the report.
    documents.receipt(1000, 4, QDate(2026, 3, 1), "01-01-01-0001", dec("1"), dec("1"), dec("100"));
    documents.sale(1000, 4, QDate(2026, 3, 2), "01-01-01-0001", dec("1"), dec("1"), dec("100"));

    // The item codes span the whole range, which leaves the dates, the locations and the
    // description to decide what is listed. The locations are passed as 16-bit integers.
    const auto emptyStocks = [&](QDate from, QDate to, const char* description) {
        common::ReportLaunch launch;
        launch.reportSource = "ESTK.rpt";
        launch.reportTitle = "Empty Stocks";
        launch.parameters = {{"FROMDATE", from},
                             {"TODATE", to},
                             {"FROMITEM", "00-00-00-0000"},
                             {"TOITEM", "99-99-99-9999"},
                             {"FROMLOC", QVariant::fromValue(std::int16_t{0})},
                             {"TOLOC", QVariant::fromValue(std::int16_t{999})},
                             {"DESCP", description}};
        return drawn(launch);
    };
    const QString march = emptyStocks(QDate(2026, 3, 1), QDate(2026, 3, 31), "");
    EXPECT_TRUE(march.contains("Empty Stocks as of 31-Mar-2026")) << march.toStdString();
    // Each line shows the balance and the day of the last movement, and each location ends with
    // its number of items. A balance below zero counts as empty, as the -2.00 shows.
    EXPECT_TRUE(march.contains("Location 1 Main Store|01-01-01-0001|Basmati Rice|Pcs|0.00|10-Mar-2026|Items|1|"
                               "Location 2 Shop|01-02-01-0001|Corn Oil|Pcs|-2.00|15-Mar-2026|Items|1"))
        << march.toStdString();
    // Brown rice stands at 0 as well, but it last moved on 10 February, before the period begins.
    EXPECT_FALSE(march.contains("Brown Rice")) << march.toStdString();
    EXPECT_FALSE(march.contains("Far Depot")) << march.toStdString();

    // Starting in February brings in the brown rice sold on the 10th. The description matches part
    // of the name whatever its case, so "RICE" finds both kinds of rice and leaves out the oil,
    // although that is still at -2.
    const QString fromFebruary = emptyStocks(QDate(2026, 2, 1), QDate(2026, 3, 31), "RICE");
    EXPECT_TRUE(fromFebruary.contains("Basmati Rice")) << fromFebruary.toStdString();
    EXPECT_TRUE(fromFebruary.contains("Location 2 Shop|01-01-02-0001|Brown Rice|Pcs|0.00|10-Feb-2026")) << fromFebruary.toStdString();
    EXPECT_FALSE(fromFebruary.contains("Corn Oil")) << fromFebruary.toStdString();

    // Before the sale the rice was still in stock.
    EXPECT_FALSE(emptyStocks(QDate(2026, 3, 1), QDate(2026, 3, 9), "").contains("Basmati Rice"));
}

KESTRIX_BOTH_BACKENDS(OrderAndStockReportsTest);

}  // namespace

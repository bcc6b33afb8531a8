/*
 * Draws the stock report files over the fixture ledger and checks the drawn texts, joined with
 * bars, against literal rows. The helpers consolidated, sheet and summary fill in the parameters
 * of their files and leave to the tests only what varies; the ageing and activity tests set up
 * their own launches, and the ageing test also calls its query directly. Tests that need other
 * data change the database before they draw. The expected totals follow from the fixture's
 * movements, so a change there changes these literals.
 */
#include "stock_ledger_fixture.h"

#include "database/stock_aging.h"

namespace {

using Entries = common::VReport::Entries;

QVariant whole(int value)
{
    return QVariant::fromValue<std::int32_t>(value);
}
QVariant shortValue(int value)
{
    return QVariant::fromValue<std::int16_t>(static_cast<std::int16_t>(value));
}

// The stock, summary, ageing and activity files over the fixture ledger.
class StockReportsTest : public StockLedgerFixture {
protected:
    // The period starts on 01/02, so January's documents make up the opening columns. The location
    // bounds are variants because a test also passes fractions. The 9 is the number of heading
    // texts that body strips from each page.
    QString consolidated(const char* file, const char* fromItem, bool noZero, bool noGroups,
                         const QVariant& fromLoc = whole(0), const QVariant& toLoc = whole(99999))
    {
        return body(file,
                    {{"FROMDATE", QDate(2026, 2, 1)},
                     {"TODATE", QDate(2026, 12, 31)},
                     {"FROMITEM", fromItem},
                     {"TOITEM", "99-99-99-9999"},
                     {"FROMLOC", fromLoc},
                     {"TOLOC", toLoc},
                     {"DESCP", ""},
                     {"NOZERO", noZero},
                     {"NOGRP", noGroups}},
                    9)
            .join(u'|');
    }
    // A mask with nothing filled in leaves no item out as a lower bound, even though an underscore
    // sorts after the digits in ASCII. Rows are kept by their stock, so a large negative fromQty
    // also keeps the empty ones.
    QString sheet(const char* file, const QDate& asOf, double fromQty, int headings)
    {
        return body(file,
                    {{"TODATE", asOf},
                     {"FROMITEM", "__-__-__-____"},
                     {"TOITEM", "99-99-99-9999"},
                     {"FROMLOC", whole(0)},
                     {"TOLOC", whole(99999)},
                     {"FROMQTY", fromQty},
                     {"TOQTY", 999999999.0}},
                    headings)
            .join(u'|');
    }
    QString summary(int docType, int showValue, const char* description = "")
    {
        const QString title = showValue ? "Value Wise" : "Quantitative";
        return body("ICSTKCT.rpt",
                    {{"FROMDATE", QDate(2026, 2, 1)},
                     {"TODATE", QDate(2026, 2, 28)},
                     {"FROMITEM", "__-__-__-____"},
                     {"TOITEM", "99-99-99-9999"},
                     {"FROMLOC", whole(0)},
                     {"TOLOC", whole(999999)},
                     {"DESCP", description},
                     {"SHOWVAL", shortValue(showValue)},
                     {"DOCTYPE", shortValue(docType)}},
                    2, {{"ReportFor", title}})
            .join(u'|');
    }
};

TEST_P(StockReportsTest, ConsolidatedStockInItsThreeForms)
{
    // After the location come four pairs of units and value: opening, in, out and closing. Main
    // Store opens with 10 - 2 = 8 worth 40, takes in 12 at 4 = 48, gives out 5 + 1 = 6 worth 30
    // and closes at 14 worth 58. At the Shop the returned sale counts as incoming, so in is 5 + 1
    // = 6 and out stays 2.
    const char* rice = "01-01-01-0001|Basmati Rice|1|8.00|40.00|12.00|48.00|6.00|30.00|14.00|58.00"
                       "|01-01-01-0001|Basmati Rice|2|0.00|0.00|6.00|30.00|2.00|10.00|4.00|20.00";
    const char* oil = "01-02-01-0001|Olive Oil|1|4.00|12.00|0.00|0.00|2.00|6.00|2.00|6.00"
                      "|01-02-01-0002|Corn Oil|1|0.00|0.00|2.00|6.00|0.00|0.00|2.00|6.00";
    const char* lawn = "02-01-01-0001|Cotton Lawn|1|2.00|80.00|0.00|0.00|1.00|40.00|1.00|40.00";
    const char* khaddar = "|02-01-01-0002|Khaddar|2|3.00|6.00|1.00|2.00|4.00|8.00|0.00|0.00";
    const char* grand = "|Grand Total|17.00|138.00|21.00|86.00|15.00|94.00|23.00|130.00";
    // The second case starts at group 02 and leaves out Khaddar, whose 3 + 1 - 4 closes at zero.
    // ICCONSS adds an item's locations into one row, so rice takes in 12 + 6 = 18; ICCONSeg2 adds
    // up the second group level, where oil closes at 2 + 2 = 4.
    const struct {
        const char* file;
        const char* fromItem;
        bool noZero, noGroups;
        QString drawn;
    } cases[] = {
        {"ICCONS.rpt", "__-__-__-____", false, false,
         QString("01 Food|01-01 Rice|") + rice + "|Total Rice|8.00|40.00|18.00|78.00|8.00|40.00|18.00|78.00|01-02 Oil|"
             + oil + "|Total Oil|4.00|12.00|2.00|6.00|2.00|6.00|4.00|12.00"
             + "|Total Food|12.00|52.00|20.00|84.00|10.00|46.00|22.00|90.00|02 Cloth|02-01 Cotton|" + lawn + khaddar
             + "|Total Cotton|5.00|86.00|1.00|2.00|5.00|48.00|1.00|40.00"
             + "|Total Cloth|5.00|86.00|1.00|2.00|5.00|48.00|1.00|40.00" + grand},
        {"ICCONS.rpt", "02-__-__-____", true, true,
         QString(lawn) + "|Grand Total|2.00|80.00|0.00|0.00|1.00|40.00|1.00|40.00"},
        {"ICCONSS.rpt", "__-__-__-____", false, false,
         QString("01-01-01-0001|Basmati Rice|8.00|40.00|18.00|78.00|8.00|40.00|18.00|78.00"
                 "|01-02-01-0001|Olive Oil|4.00|12.00|0.00|0.00|2.00|6.00|2.00|6.00"
                 "|01-02-01-0002|Corn Oil|0.00|0.00|2.00|6.00|0.00|0.00|2.00|6.00"
                 "|02-01-01-0001|Cotton Lawn|2.00|80.00|0.00|0.00|1.00|40.00|1.00|40.00"
                 "|02-01-01-0002|Khaddar|3.00|6.00|1.00|2.00|4.00|8.00|0.00|0.00")
             + grand},
        {"ICCONSeg2.rpt", "__-__-__-____", false, false,
         QString("01-01|Rice|8.00|40.00|18.00|78.00|8.00|40.00|18.00|78.00|01-02|Oil|4.00|12.00|2.00|6.00|2.00|6.00"
                 "|4.00|12.00|02-01|Cotton|5.00|86.00|1.00|2.00|5.00|48.00|1.00|40.00")
             + grand},
    };
    for (const auto& c : cases)
        EXPECT_EQ(consolidated(c.file, c.fromItem, c.noZero, c.noGroups), c.drawn) << c.file << " " << c.fromItem;
}

// The location bounds take the whole locations between them, a bound with
// a fraction too.
TEST_P(StockReportsTest, ConsolidatedStockOfTheLocationsBetweenItsBounds)
{
    const QString shop = consolidated("ICCONS.rpt", "__-__-__-____", false, true, whole(2), whole(2));
    EXPECT_TRUE(shop.contains("|Basmati Rice|2|")) << qPrintable(shop);
    EXPECT_TRUE(shop.contains("|Khaddar|2|")) << qPrintable(shop);
    // Units and values print with two decimals, so a bare 1 between bars can only be a location.
    EXPECT_FALSE(shop.contains("|1|")) << qPrintable(shop);
    EXPECT_EQ(consolidated("ICCONS.rpt", "__-__-__-____", false, true, 1.5, 2.5), shop);
    EXPECT_EQ(consolidated("ICCONS.rpt", "__-__-__-____", false, true, 2.0, 2.9), shop);
    // No location lies between 1.1 and 1.9, which leaves only the grand total. Rounding the bounds
    // would turn them into 1 and 2 and bring both stores in.
    EXPECT_TRUE(consolidated("ICCONS.rpt", "__-__-__-____", false, true, 1.1, 1.9).startsWith("Grand Total"));
}

// Codes compare without case: a lower-case code sorts among the others as
// its upper case would.
TEST_P(StockReportsTest, ConsolidatedStockInTheCodesOrderWithoutCase)
{
    testsupport::LedgerDocuments d(connection());
    int docNo = 9;
    // Stored with B before a, so neither the insertion order nor a binary comparison, where B (66)
    // precedes a (97), gives the expected order.
    for (const char* code : {"02-01-01-000B", "02-01-01-000a"}) {
        run("INSERT INTO ICITEM (ItemID, Descp, seg1id, seg2id, stockunit) VALUES (?, ?, '02', '02-01', 'Pcs')",
            {QString(code), QStringLiteral("Item %1").arg(code)});
        d.receipt(1, docNo++, QDate(2026, 3, 1), code, dec("1"), dec("1"), dec("1"));
    }
    const QString drawn = consolidated("ICCONS.rpt", "__-__-__-____", false, false);
    EXPECT_LT(drawn.indexOf("|Khaddar|"), drawn.indexOf("|02-01-01-000a|")) << qPrintable(drawn);
    EXPECT_LT(drawn.indexOf("|02-01-01-000a|"), drawn.indexOf("|02-01-01-000B|")) << qPrintable(drawn);
    EXPECT_LT(drawn.indexOf("|02-01-01-000B|"), drawn.indexOf("|Total Cotton|")) << qPrintable(drawn);
}

// Tenths add up in binary with a remainder on SQLite: the sums are rounded
// to four places, so a stock received in tenths and issued whole is zero,
// and left out with the zero closings.
TEST_P(StockReportsTest, ConsolidatedStockOfTenthsClosesAtZero)
{
    testsupport::LedgerDocuments d(connection());
    run("INSERT INTO ICITEM (ItemID, Descp, seg1id, seg2id, stockunit) VALUES ('02-01-01-0003', 'Muslin', '02',"
        " '02-01', 'Pcs')");
    d.receipt(1, 20, QDate(2026, 3, 1), "02-01-01-0003", dec("0.1"), dec("1"), dec("1"));
    d.receipt(1, 21, QDate(2026, 3, 2), "02-01-01-0003", dec("0.2"), dec("1"), dec("1"));
    d.consumption(1, 20, QDate(2026, 3, 3), "02-01-01-0003", dec("0.3"), dec("1"), dec("1"));
    const QString drawn = consolidated("ICCONS.rpt", "02-__-__-____", false, true);
    EXPECT_TRUE(drawn.contains("|02-01-01-0003|Muslin|1|0.00|0.00|0.30|0.30|0.30|0.30|0.00|0.00|")) << qPrintable(drawn);
    // In binary 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which the two printed decimals above would
    // hide. Leaving out the zero closings shows whether the closing is exactly zero.
    EXPECT_FALSE(consolidated("ICCONS.rpt", "02-__-__-____", true, true).contains("Muslin"));
}

// An item without a description (imported or transferred so) is in every
// range of descriptions that an empty description is in: the totals hold
// Khaddar's stock.
TEST_P(StockReportsTest, AnItemWithoutADescriptionStaysInTheStockReports)
{
    // A comparison with NULL is not true in SQL, so a plain filter on the description would drop
    // Khaddar, and the opening total would fall from 17.00 and 138.00 to 14.00 and 132.00.
    run("UPDATE ICITEM SET Descp = NULL WHERE ItemID = '02-01-01-0002'");
    const QString grand = "|Grand Total|17.00|138.00|21.00|86.00|15.00|94.00|23.00|130.00";
    // The reports are drawn while this array is built, so the update has to come first.
    const struct {
        const char* name;
        QString drawn;
        QString expected;
    } cases[] = {
        {"ICCONS.rpt", consolidated("ICCONS.rpt", "__-__-__-____", false, false), grand},
        {"ICCONSS.rpt", consolidated("ICCONSS.rpt", "__-__-__-____", false, false), grand},
        {"ICCONSeg2.rpt", consolidated("ICCONSeg2.rpt", "__-__-__-____", false, false), grand},
        {"ICSTKCT.rpt", summary(1, 0), "02-01-01-0002|"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.drawn.contains(c.expected)) << c.name << ": " << qPrintable(c.drawn);
}

TEST_P(StockReportsTest, TheSheetCountsTheStockAtItsDateAndTheOtherValuesItAtTheLastPurchaseRate)
{
    // 28/02 leaves out the receipt of 01/03 and its rate; Corn Oil was
    // never bought; Khaddar's last receipt was at location 2.
    EXPECT_EQ(sheet("ICSTKSHT.rpt", QDate(2026, 2, 28), -999999999, 5),
              "1|Main Store|01-01-01-0001|Basmati Rice|Pcs|2.00|01-02-01-0001|Olive Oil|Pcs|2.00"
              "|01-02-01-0002|Corn Oil|Pcs|2.00|02-01-01-0001|Cotton Lawn|Pcs|1.00"
              "|2|Shop|01-01-01-0001|Basmati Rice|Pcs|4.00|02-01-01-0002|Khaddar|Pcs|0.00");
    // The lower bound of 2 leaves out Cotton Lawn with 1 and Khaddar with 0. The Shop got its rice
    // by transfer, yet the 4 left there are valued at the 5 of Main Store's receipt: 4 x 5 = 20.
    EXPECT_EQ(sheet("ICCSLPR.rpt", QDate(2026, 2, 28), 2, 6),
              "1|Main Store|01-01-01-0001|Basmati Rice|Pcs|2.00|5.00|10.00|01-02-01-0001|Olive Oil|Pcs|2.00|3.00|6.00"
              "|01-02-01-0002|Corn Oil|Pcs|2.00|0.00|0.00|Location Total|16.00"
              "|2|Shop|01-01-01-0001|Basmati Rice|Pcs|4.00|5.00|20.00|Location Total|20.00");
    // One day later the 12 at 4 count too: 2 + 12 = 14 units, all valued at the new rate, 14 x 4 =
    // 56. The bound of 5 leaves out the Shop's 4.
    EXPECT_EQ(sheet("ICCSLPR.rpt", QDate(2026, 3, 1), 5, 6),
              "1|Main Store|01-01-01-0001|Basmati Rice|Pcs|14.00|4.00|56.00|Location Total|56.00");
}

TEST_P(StockReportsTest, TheSummaryOfEachKindOrTheStock)
{
    // Kind 0 is the stock on 28/02 with January counted in; the other kinds here add up February's
    // movements, issues negative. Kind 3 is the transfer as it arrives, 5 x 5 = 25, and kind 5 the
    // same transfer as it leaves. Kind 6 nets the sale of 2 and the return of 1 to -1; "rice"
    // matches inside Basmati Rice whatever its case.
    const struct {
        int docType, showValue;
        const char* description;
        const char* drawn;
    } cases[] = {
        {0, 0, "",
         "01-01-01-0001|Basmati Rice|1|Main Store|2.00|2|Shop|4.00|Item Total|6.00|01-02-01-0001|Olive Oil|1|Main Store"
         "|2.00|Item Total|2.00|01-02-01-0002|Corn Oil|1|Main Store|2.00|Item Total|2.00|02-01-01-0001|Cotton Lawn|1"
         "|Main Store|1.00|Item Total|1.00|02-01-01-0002|Khaddar|2|Shop|0.00|Item Total|0.00|Grand Total|11.00"},
        {1, 0, "", "02-01-01-0002|Khaddar|2|Shop|1.00|Item Total|1.00|Grand Total|1.00"},
        {3, 1, "", "01-01-01-0001|Basmati Rice|2|Shop|25.00|Item Total|25.00|Grand Total|25.00"},
        {5, 0, "", "01-01-01-0001|Basmati Rice|1|Main Store|-5.00|Item Total|-5.00|Grand Total|-5.00"},
        {6, 0, "rice", "01-01-01-0001|Basmati Rice|2|Shop|-1.00|Item Total|-1.00|Grand Total|-1.00"},
        {7, 1, "", "01-02-01-0002|Corn Oil|1|Main Store|6.00|Item Total|6.00|Grand Total|6.00"},
        {8, 0, "", "01-02-01-0002|Corn Oil|1|Main Store|1.00|Item Total|1.00|Grand Total|1.00"},
        {9, 0, "", "01-02-01-0001|Olive Oil|1|Main Store|-2.00|Item Total|-2.00|Grand Total|-2.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(summary(c.docType, c.showValue, c.description), c.drawn) << c.docType;
}

TEST_P(StockReportsTest, TheStockAgesByItsLatestReceipts)
{
    // The date is text with the month first, so this is 2 March and the receipt of 01/03 counts.
    // Of Main Store's 14 rice, those 12 are one day old; the other 2 date from 10/01, 51 days
    // back, and fall in the second period. Khaddar's zero is below the FromQty of 1.
    EXPECT_EQ(body("ICSTKAG.rpt",
                   {{"@AsOfDate", "03/02/2026"},
                    {"@FromItem", "__-__-__-____"},
                    {"@ToItem", "99-99-99-9999"},
                    {"@FromLoc", whole(0)},
                    {"@ToLoc", whole(99999)},
                    {"FromQty", 1.0},
                    {"ToQty", 999999999.0},
                    {"@Descp", ""},
                    {"@A1", whole(30)},
                    {"@A2", whole(60)},
                    {"@A3", whole(90)},
                    {"@A4", whole(120)}},
                   9)
                  .join(u'|'),
              "01-01-01-0001|Basmati Rice|1|14.00|12.00|2.00|0.00|0.00|0.00|01-01-01-0001|Basmati Rice|2|4.00|4.00"
              "|0.00|0.00|0.00|0.00|01-02-01-0001|Olive Oil|1|2.00|0.00|2.00|0.00|0.00|0.00|01-02-01-0002|Corn Oil|1"
              "|2.00|2.00|0.00|0.00|0.00|0.00|02-01-01-0001|Cotton Lawn|1|1.00|0.00|1.00|0.00|0.00|0.00"
              "|Grand Total|23.00|18.00|5.00|0.00|0.00|0.00");

    // At the Shop the 4 left are the return of 12/02 and three of the five
    // transferred in on 01/02, which 30 days leave in the first period and
    // 31 move on. Location 1's receipt of 10/01 is partly issued.
    const struct {
        // A bound belongs to the period it ends: on 30/05 the receipt of 01/03 is exactly 90 days
        // old and stays in the third period, while the 2 left from 10/01, at 140 days, go past 120
        // into the fifth.
        QDate asOf;
        int location;
        const char* periods;
    } cases[] = {
        {QDate(2026, 3, 3), 2, "4.00: 4.00 0.00 0.00 0.00 0.00"},
        {QDate(2026, 3, 4), 2, "4.00: 1.00 3.00 0.00 0.00 0.00"},
        {QDate(2026, 2, 28), 1, "2.00: 0.00 2.00 0.00 0.00 0.00"},
        {QDate(2026, 5, 30), 1, "14.00: 0.00 0.00 12.00 0.00 2.00"},
    };
    for (const auto& c : cases) {
        database::StockAgingRequest request;
        request.asOfDate = c.asOf;
        request.fromItem = request.toItem = "01-01-01-0001";
        request.fromLocation = request.toLocation = c.location;
        request.bounds = {30, 60, 90, 120};
        const auto rows = database::sp_StockAging(connection(), request);
        // Has to be an ASSERT: front on an empty result is undefined, and this ends the test
        // before reaching it.
        ASSERT_EQ(rows.size(), 1u);
        QString periods = rows.front().stock.format(2) + ":";
        for (const core::Decimal& units : rows.front().periods)
            periods += " " + units.format(2);
        EXPECT_EQ(periods, c.periods) << c.asOf.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(StockReportsTest, TheActivitiesOfTheFormulasRows)
{
    const auto activities = [&](int sumOnly, const QString& selection) {
        common::ReportLaunch launch;
        launch.reportSource = "ICTRAN.rpt";
        launch.parameters = {{"FROMDATE", QDate(2026, 2, 1)}, {"TODATE", QDate(2026, 2, 28)},
                             {"SUMONLY", whole(sumOnly)}, {"DISPTYPE", whole(0)}};
        launch.selection = common::ReportLaunch::Selection::Replace;
        launch.selectionFormula = selection;
        const QStringList texts = preview(launch);
        // Cuts the six texts before the first row and the last two. Unlike body it looks for no
        // page breaks, so the rows have to fit on one page.
        return texts.mid(6, texts.size() - 8).join(u'|');
    };
    run("UPDATE PSSALEH SET AuditUser = 'O''Brien' WHERE LocID = 2");
    const QString shop = "{ICLEDG.LocID} in 2 to 2 and {ICLedg.DocDate} IN {?FROMDATE} TO {?TODATE}";
    // The location condition keeps out Main Store's sale of Cotton Lawn. The total adds the values
    // of the three Shop documents: -10 - 8 + 5 = -13. The doubled quote stands for a single one,
    // as it does in the SQL above.
    EXPECT_EQ(activities(0, shop + " and {ICLedg.DocDesc}='Sale' and {ICLedg.AuditUser}='O''Brien'"),
              "10-Feb-2026||01-01-01-0001|Basmati Rice|-2.00|-10.00|Sale 2-1|O'Brien|-2.00|-10.00"
              "||02-01-01-0002|Khaddar|-4.00|-8.00|Sale 2-3|O'Brien|-4.00|-8.00"
              "|12-Feb-2026||01-01-01-0001|Basmati Rice|1.00|5.00|Sale 2-2|O'Brien|1.00|5.00|Grand Total|-13.00");
    EXPECT_EQ(activities(1, shop + " and {ICLedg.DocDesc}='Receipt'"),
              "15-Feb-2026|Receipt 2-2|tester|1.00|2.00|Grand Total|2.00");
}

// GoogleTest runs a TEST_P only once its suite is instantiated with values, so the tests above
// depend on this line.
KESTRIX_BOTH_BACKENDS(StockReportsTest);

}  // namespace

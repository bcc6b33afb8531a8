/*
 * Checks the sales analysis screen: the parameters it passes, the unit in which quantities are
 * counted, and the line of criteria on the drawn report. SetUp adds a carton unit, group names and
 * one more sale to the base rows before it opens the screen that the tests share. The first test
 * compares the launch as text; the other two draw the recorded launches and search the cells
 * joined by '|'.
 */
#include "sales_report_test.h"

#include "pos/reports/sales_analysis_dialog.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using uidriver::click;

namespace {

class SalesAnalysisTest : public SalesReportTest {
protected:
    void SetUp() override
    {
        SalesReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Rice also by the carton of 12; 22 more pieces make 24 sold in all.
        testsupport::addUnit(connection(), "01-01-01-0001", "Ctn", dec("12"));
        // Group names for the analysis. The soap's second-level group, 03-01, gets no name.
        run("INSERT INTO ICSEG1 (Seg1ID, Seg1Name) VALUES ('01', 'Food'), ('03', 'Toiletries')");
        run("INSERT INTO ICSEG2 (Seg2ID, Seg2Name, Seg1ID) VALUES ('01-01', 'Grain', '01'), ('01-02', 'Oils', '01')");
        // The groups are the leading parts of the item code: 01-01-01-0001 belongs to 01 and
        // 01-01, which is Food and Grain.
        run("UPDATE ICITEM SET seg1id = SUBSTR(ItemID, 1, 2), seg2id = SUBSTR(ItemID, 1, 5)");
        run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, AddTax) VALUES (1, 4, ?, 'CASH', 7, 0)",
            {QDate(2026, 3, 20)});
        run("INSERT INTO PSSALED (LocID, DocNo, ItemID, Unit, conver, Qty, Rate, Amount, Disc, TaxAmt)"
            " VALUES (1, 4, '01-01-01-0001', 'Pcs', 1, 22, 100, 2200, 10, 5)");
        screen_ = openRecording<pos::SalesAnalysisDialog>("QvPSRPTS.ctlSalesAnalysis", "SALES ANALYSIS");
        ASSERT_TRUE(screen_);
    }

    pos::SalesAnalysisDialog* screen_ = nullptr;
};

TEST_P(SalesAnalysisTest, PrintPassesTheRangesWithDatesDayFirst)
{
    pos::SalesAnalysisDialog* d = screen_;
    // The start date reads the same in either order, so only the end date tells day first from
    // month first.
    const QString ranges = "PSSLANLS.rpt | Sales Analysis Report | @FROMDATE=01/01/2026:QString, @TODATE="
                           + QDate::currentDate().toString("dd/MM/yyyy")
                           + ":QString, @FROMTYPE=:QString, @TOTYPE=ZZZZ:QString, @FROMCUST=0:int, @TOCUST=999999:int,"
                             " @FROMDOC=0:int, @TODOC=999999:int, @FROMLOC=0:int, @TOLOC=99999:int,"
                             " @FROMITEM=__-__-__-____:QString, @TOITEM=99-99-99-9999:QString, ";
    EXPECT_EQ(printed(d->cmdPrint), ranges + "@REPUNIT=:QString, DESCR=:QString, RPTTITLE=:QString, SHCRT=1:short, DESCRBY=0:short | own");
    EXPECT_EQ(d->cboFilter->count(), 4);
    // Only the unit loses its surrounding spaces; the description and the title are passed just as
    // typed.
    retype(d->txtUOM, " Ctn ");
    retype(d->txtDescr, " gr ");
    retype(d->txtRptTitle, " March ");
    d->cboFilter->setCurrentIndex(2);
    // A check box reacts only over its mark and label, so the click is aimed near the left edge
    // instead of the middle of the widget. It clears a box that starts checked, and SHCRT goes
    // from 1 to 0.
    click(d->chkShCrt, Qt::LeftButton, QPoint(6, d->chkShCrt->height() / 2));
    EXPECT_EQ(printed(d->cmdPrint),
              ranges + "@REPUNIT=Ctn:QString, DESCR= gr :QString, RPTTITLE= March :QString, SHCRT=0:short, DESCRBY=2:short | own");

    retype(d->txtSubAccID[1], "");
    expectStopped(d->cmdPrint, "Type mismatch", "SALES ANALYSIS");
}

TEST_P(SalesAnalysisTest, TheAnalysisCountsInTheReportingUnitWhereTheItemHasIt)
{
    pos::SalesAnalysisDialog* d = screen_;
    d->dtpToDate->setDate(QDate(2026, 12, 31));
    const auto drawn = [&] {
        click(d->cmdPrint);
        return preview(launches_.back()).join(u'|');
    };
    // No unit is typed yet, so everything is counted in stock units. The rice amounts come to 200
    // + 100 - 100 + 2200 = 2,400.
    const QString pieces = drawn();
    // 2 + 1 - 1 + 22 pieces of rice; the soap and the oil in their stock unit.
    EXPECT_TRUE(pieces.contains("01-01-01-0001|Basmati Rice|24.00|Pcs|2,400.00|10.00|5.00")) << pieces;
    EXPECT_TRUE(pieces.contains("01-02-01-0001|Corn Oil|3.00|Pcs|150.00")) << pieces;

    // A preview's viewer takes the keyboard: the boxes are set directly.
    d->txtUOM->setText("Ctn");
    // 24 pieces at 12 to the carton make 2.00, and the amount does not change. Oil has no carton,
    // so it stays at 3.00 pieces.
    const QString cartons = drawn();
    EXPECT_TRUE(cartons.contains("01-01-01-0001|Basmati Rice|2.00|Ctn|2,400.00")) << cartons;
    EXPECT_TRUE(cartons.contains("01-02-01-0001|Corn Oil|3.00|Pcs")) << cartons;

    // Filter 2 looks for the text in the second-level group name, ignoring case: "gra" finds Grain
    // but not Oils.
    d->cboFilter->setCurrentIndex(2);
    d->txtDescr->setText("gra");
    const QString grain = drawn();
    EXPECT_TRUE(grain.contains("Grain|01-01-01-0001")) << grain;
    EXPECT_FALSE(grain.contains("Corn Oil")) << grain;
}

// The criteria line shows an item bound left blank as nothing, not as its
// mask; a bound typed in part stays as typed.
TEST_P(SalesAnalysisTest, TheCriteriaShowABlankItemBoundAsNothing)
{
    pos::SalesAnalysisDialog* d = screen_;
    // A null leaves the box as the previous case left it, while an empty text clears it. The third
    // case therefore has to wipe the 0101 typed in the second.
    const struct {
        const char* fromItem;
        const char* toItem;
        const char* criteria;
    } cases[] = {
        {nullptr, nullptr, "items  to 99-99-99-9999, unit"},
        {"0101", nullptr, "items 01-01-__-____ to 99-99-99-9999, unit"},
        {"", "", "items  to , unit"},
    };
    // Every print typed first: a preview's viewer would take the keyboard.
    for (const auto& c : cases) {
        if (c.fromItem)
            retype(d->txtItemID[0], c.fromItem);
        if (c.toItem)
            retype(d->txtItemID[1], c.toItem);
        click(d->cmdPrint);
    }
    // Launches are matched to cases by position, so the counts must agree before either is
    // indexed.
    ASSERT_EQ(launches_.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].criteria);
        const QString drawn = preview(launches_[i]).join(u'|');
        EXPECT_TRUE(drawn.contains(cases[i].criteria)) << drawn;
        EXPECT_FALSE(drawn.contains("__-__-__-____")) << drawn;
    }
}

KESTRIX_BOTH_BACKENDS(SalesAnalysisTest);

}  // namespace

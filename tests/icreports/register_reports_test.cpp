/*
 * Runs the report files themselves over the fixture ledger and compares the texts they draw,
 * joined by bars, with sums that can be checked by hand. SetUp adds vendors, tax classes and a
 * second transfer to the base fixture, and the helpers build launches with the parameters that the
 * dialogs send. Gate passes and cost centres are added only by the tests that need them. Changing
 * a fixture row therefore shifts totals in several tests at once.
 */
#include "stock_ledger_fixture.h"

#include "inventory/reports/print_values.h"
#include "inventory/reports/purchase_register_dialog.h"

#include <QDir>
#include <QMap>

namespace {

using inventory::long32;

// The register, document, transfer, gate pass, consumption and history
// files over the fixture ledger, whose documents get vendors, cost centres
// and gate passes here. Receipt 1-3 (Olive Oil) becomes an opening.
class RegisterReportsTest : public StockLedgerFixture {
protected:
    void SetUp() override
    {
        StockLedgerFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the statements below would run on a fixture that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO GLAMF (AccountID, AccountName) VALUES ('02-001-0001', 'Creditors'), ('05-001-0001', 'Stores')");
        run("INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName) VALUES ('02-001-0001', 1, 'Ravi Traders'),"
            " ('02-001-0001', 2, 'Zafar Sons'), ('05-001-0001', 3, 'Kitchen')");
        // The order of these updates matters: all receipts get vendor 1 first, then location 2 is
        // moved to vendor 2, and last receipt 1-3 loses its vendor, which keeps it out of the
        // purchase register.
        run("UPDATE ICRECH SET AccountID = '02-001-0001', SubAccID = 1");
        run("UPDATE ICRECH SET SubAccID = 2 WHERE LocID = 2");
        run("UPDATE ICRECH SET AccountID = '__-___-____', SubAccID = 0 WHERE LocID = 1 AND DocNo = 3");
        run("UPDATE ICRETH SET AccountID = '02-001-0001', SubAccID = 1");
        // Only Cotton Lawn ends up in class B, so a range of A to A leaves out exactly the lawn
        // lines.
        run("UPDATE ICITEM SET Stax = 'A'");
        run("UPDATE ICITEM SET Stax = 'B' WHERE ItemID = '02-01-01-0001'");
        // A transfer the other way, from location 2 to 1, so that the transfer reports have two
        // documents to separate.
        testsupport::LedgerDocuments(connection())
            .transfer(2, 1, 1, QDate(2026, 2, 3), "02-01-01-0002", dec("1"), dec("1"), dec("2"));
    }

    // The default takes every class used here. The text starts with "and" because it is added
    // behind the selection the file already has.
    QString registerOf(const char* file, const QString& taxClasses = " and {ICITEMV.Stax} in 'A' to 'Z'")
    {
        common::ReportLaunch launch;
        launch.reportSource = file;
        // Dates go as month-first text and numbers as 32-bit integers, the same types that the
        // register dialog sends.
        launch.parameters = {{"FROMDATE", "01/01/2026"}, {"TODATE", "12/31/2026"},
                             {"FROMACCID", "__-___-____"}, {"TOACCID", "99-999-9999"},
                             {"FROMSUBACCID", long32(0)}, {"TOSUBACCID", long32(999999)},
                             {"FROMDOC", long32(0)}, {"TODOC", long32(999999)},
                             {"FROMLOC", long32(0)}, {"TOLOC", long32(99999)},
                             {"FROMITEM", "__-__-__-____"}, {"TOITEM", "99-99-99-9999"}};
        launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
        launch.selectionFormula = taxClasses;
        return drawn(launch, 6);
    }

    // An empty field shows up as two bars in a row, and a report without any lines gives empty
    // text.
    QString drawn(const common::ReportLaunch& launch, int headings) { return body(launch, headings).join(u'|'); }

    QString document(const char* file, int loc, int from, int to, int headings)
    {
        common::ReportLaunch launch;
        launch.reportSource = file;
        launch.parameters = {{"FROMDOC", long32(from)}, {"TODOC", long32(to)}, {"LOCID", long32(loc)}};
        return drawn(launch, headings);
    }

    // Outward returnable passes 1 (5 rice, 2 oil) and 2 (3 rice); inward
    // pass 7 brings back 5 rice of pass 1, inward 8 the 3 of pass 2 in
    // a unit of 3.
    void gatePasses()
    {
        // The headers below refer to this party as number 1, so it has to be the row that gets
        // that number.
        run("INSERT INTO ICNSGPP (PartyName) VALUES ('Repair Shop')");
        // The last column of an inward pass names the outward pass whose goods it returns: 7
        // belongs to 1 and 8 to 2. Pass 3 is outward but not returnable.
        run("INSERT INTO ICNSGPH (TypeID, DocNo, docdate, partyid, gptype, gpdocno) VALUES"
            " (1, 1, ?, 1, 1, 0), (1, 2, ?, 1, 1, 0), (1, 3, ?, 1, 0, 0), (0, 7, ?, 1, 0, 1), (0, 8, ?, 1, 0, 2)",
            {QDate(2026, 3, 1), QDate(2026, 3, 2), QDate(2026, 3, 2), QDate(2026, 3, 5), QDate(2026, 3, 6)});
        // The columns start with DocNo and TypeID, the reverse of the header insert above. Pass 8
        // returns one box with a conversion of 3, which is 3 pieces.
        run("INSERT INTO ICNSGPD (DocNo, TypeID, ItemID, Unit, Conver, Qty) VALUES"
            " (1, 1, '01-01-01-0001', 'Pcs', 1, 5), (1, 1, '01-02-01-0001', 'Pcs', 1, 2),"
            " (2, 1, '01-01-01-0001', 'Pcs', 1, 3), (3, 1, '02-01-01-0002', 'Pcs', 1, 1),"
            " (7, 0, '01-01-01-0001', 'Pcs', 1, 5), (8, 0, '01-01-01-0001', 'Box', 3, 1)");
    }
    // For returnable outward passes status 0 takes all, 1 the completed and 2 the pending ones.
    QString passDetails(int type, int gpType, int status, const char* description = "")
    {
        common::ReportLaunch launch;
        launch.reportSource = "icnsgpd.rpt";
        launch.parameters = {{"FROMDATE", QDate(2026, 1, 1)}, {"TODATE", QDate(2026, 12, 31)},
                             {"FROMITEM", "__-__-__-____"}, {"TOITEM", "99-99-99-9999"},
                             {"DESCP", description}, {"TYPEID", long32(type)},
                             {"GPTYPE", long32(gpType)}, {"STATUS", long32(status)}};
        return drawn(launch, 4);
    }
};

TEST_P(RegisterReportsTest, ThePurchaseRegisterTotalsTheVendorsReceiptsWithoutOpenings)
{
    const QString rice = "1|Main Store|1|10-Jan-2026|02-001-0001|Ravi Traders|01-01-01-0001|Basmati Rice|10.00|5.00"
                         "|50.00|Document Total|10.00|50.00|2|01-Mar-2026|02-001-0001|Ravi Traders|01-01-01-0001"
                         "|Basmati Rice|12.00|4.00|48.00|Document Total|12.00|48.00";
    // Receipt 4 has two lines of one piece at 40.00, both of class B.
    const QString lawn = "|4|20-Jan-2026|02-001-0001|Ravi Traders|02-01-01-0001|Cotton Lawn|1.00|40.00|40.00"
                         "|02-01-01-0001|Cotton Lawn|1.00|40.00|40.00|Document Total|2.00|80.00";
    const QString shop = "|2|Shop|1|05-Jan-2026|02-001-0001|Zafar Sons|02-01-01-0002|Khaddar|3.00|2.00|6.00"
                         "|Document Total|3.00|6.00|2|15-Feb-2026|02-001-0001|Zafar Sons|02-01-01-0002|Khaddar|1.00"
                         "|2.00|2.00|Document Total|1.00|2.00|Location Total|4.00|8.00";
    // Location 1 adds up to 10 + 12 + 2 = 24 pieces and 50 + 48 + 80 = 178.00; the shop's 4 pieces
    // and 8.00 make 28 and 186.00.
    EXPECT_EQ(registerOf("ICRec.rpt"),
              rice + lawn + "|Location Total|24.00|178.00" + shop + "|Grand Total|28.00|186.00");
    // Without the lawn each total falls by 2 pieces and 80.00: 178 becomes 98 and 186 becomes 106.
    EXPECT_EQ(registerOf("ICRec.rpt", " and {ICITEMV.Stax} in 'A' to 'A'"),
              rice + "|Location Total|22.00|98.00" + shop + "|Grand Total|26.00|106.00");
}

TEST_P(RegisterReportsTest, TheReturnRegisterAndTheReturnSlipAreTwoReports)
{
    // The two file names in this test differ only in letter case, so a lookup of report files that
    // ignored case would print the wrong one.
    EXPECT_EQ(registerOf("ICRet.rpt"),
              "1|Main Store|1|15-Jan-2026|02-001-0001|Ravi Traders|01-01-01-0001|Basmati Rice|2.00|5.00|10.00"
              "|Document Total|2.00|10.00|Location Total|2.00|10.00|Grand Total|2.00|10.00");
    EXPECT_EQ(document("ICRET.rpt", 1, 1, 99999, 6),
              "No. 1-1|15-Jan-2026|Vendor: 02-001-0001 Ravi Traders|Bill No.: |01-01-01-0001|Basmati Rice||2.00"
              "|5.00|10.00|Total|2.00|10.00|Prepared By|Approved By");
    common::ReportLaunch slip;
    slip.reportSource = "ICRET.rpt";
    EXPECT_TRUE(preview(slip).contains("Purchase Return Slip"));
    slip.reportSource = "ICRet.rpt";
    slip.parameters = {{"FROMDATE", "01/01/2026"}, {"TODATE", "12/31/2026"}};
    // The dates arrive as month-first text and are printed with the month's name, so the file has
    // to turn the text into a date first.
    EXPECT_TRUE(preview(slip).contains("Purchase Return Register from 01-Jan-2026 to 31-Dec-2026"));
}

TEST_P(RegisterReportsTest, EveryTwoReportNamesDifferBeyondLetterCase)
{
    // Names that equal another one without regard to case, in name order.
    QMap<QString, QStringList> byLowerName;
    // Names that differ only in case fall under one lower-case key and collect in one list.
    for (const QString& name : QDir(QCoreApplication::applicationDirPath() + "/reports").entryList(QDir::Files))
        byLowerName[name.toLower()] << name;
    QStringList clashing;
    for (QStringList names : byLowerName) {
        if (names.size() < 2)
            continue;
        // The sort respects case, and capitals come before small letters, so ICRET.rpt stands
        // ahead of ICRet.rpt however the folder lists them.
        names.sort();
        clashing << names;
    }
    // This pair is the only one allowed; a new report file whose name repeats another one in
    // different case fails here.
    EXPECT_EQ(clashing, QStringList({"ICRET.rpt", "ICRet.rpt"}));
}

TEST_P(RegisterReportsTest, EachPrintAppendsTheTaxClassesToTheFilesOwnSelectionOnce)
{
    // Opened without the recorder, so that the print button runs the real report.
    auto* d = qobject_cast<inventory::PurchaseRegisterDialog*>(
        testsupport::openHostedScreen(host_, "QvICRPTS.ctlICRec", "PURCHASE REGISTER", connection()));
    ASSERT_TRUE(d);
    const auto printedItems = [&](const char* from, const char* to) {
        // The viewer of a print takes the focus: the boxes are set directly.
        d->txtFromSTax->setText(from);
        d->txtToSTax->setText(to);
        click(d->cmdPrint);
        const common::VReport* report = d->launcher().report();
        // No report gives an empty list, which fails the comparison instead of crashing the test.
        if (!report || !report->document())
            return QStringList();
        previews_->keep(report->viewer());
        // The pattern is anchored at both ends, so only texts that are an item number and nothing
        // else are counted.
        return report->document()->allTexts().filter(QRegularExpression("^\\d\\d-\\d\\d-\\d\\d-\\d{4}$"));
    };
    d->dtpFromDate->setDate(QDate(2026, 1, 1));
    // Class B gives the two lawn lines of receipt 1-4.
    EXPECT_EQ(printedItems("B", "B"), QStringList({"02-01-01-0001", "02-01-01-0001"}));
    // Two lines each of rice, lawn and Khaddar. Had the second formula been added to the first
    // print's, the B to B range would still hold and only two lines would come.
    EXPECT_EQ(printedItems("A", "Z").size(), 6);
}

TEST_P(RegisterReportsTest, TheTransferNotePrintsEachTransferOnItsOwnPage)
{
    common::ReportLaunch launch;
    // The parameters are changed by position further down, where index 6 is FROMLOC2, so their
    // order here must be kept.
    launch.parameters = {{"FROMDATE", "01/01/2026"}, {"TODATE", "12/31/2026"}, {"FROMDOC", long32(0)},
                         {"TODOC", long32(999999)}, {"FROMLOC1", long32(0)}, {"TOLOC1", long32(99999)},
                         {"FROMLOC2", long32(0)}, {"TOLOC2", long32(99999)}, {"FROMITEM", "__-__-__-____"},
                         {"TOITEM", "99-99-99-9999"}};
    launch.reportSource = "ICTrans.rpt";
    // The grand total is 5 + 1 = 6 pieces and 25 + 2 = 27.00.
    EXPECT_EQ(drawn(launch, 5),
              "1-1|01-Feb-2026|Main Store to Shop|01-01-01-0001|Basmati Rice|5.00|5.00|25.00|Transfer Total|5.00"
              "|25.00|2-1|03-Feb-2026|Shop to Main Store|02-01-01-0002|Khaddar|1.00|2.00|2.00|Transfer Total|1.00"
              "|2.00|Grand Total|6.00|27.00");
    launch.reportSource = "ICTrInv.rpt";
    const QStringList note = preview(launch);
    // Two transfers have to give exactly two pages.
    EXPECT_EQ(note.filter(QRegularExpression("^Page \\d+$")), QStringList({"Page 1", "Page 2"}));
    EXPECT_EQ(note.filter("Transfer No."), QStringList({"Transfer No. 1-1", "Transfer No. 2-1"}));
    // Receiving locations from 2 on: the first transfer only.
    launch.parameters[6].second = long32(2);
    EXPECT_EQ(preview(launch).filter("Transfer No."), QStringList({"Transfer No. 1-1"}));
}

TEST_P(RegisterReportsTest, AReturnablePassIsCompletedWhenEveryItemIsBackInFull)
{
    gatePasses();
    // Pending because pass 7 brought back the 5 rice, but nothing returned the 2 oil.
    const QString pass1 = "1|01-Mar-2026|Repair Shop|Pending|01-01-01-0001|Basmati Rice|Pcs|5.00"
                          "|01-02-01-0001|Olive Oil|Pcs|2.00";
    // Completed because the one box on pass 8 counts as 3 pieces, the whole quantity that went
    // out.
    const QString pass2 = "2|02-Mar-2026|Repair Shop|Completed|01-01-01-0001|Basmati Rice|Pcs|3.00";
    EXPECT_EQ(passDetails(1, 1, 0), pass1 + "|" + pass2);
    EXPECT_EQ(passDetails(1, 1, 1), pass2);
    EXPECT_EQ(passDetails(1, 1, 2), pass1);
    // Pass 3 is listed with an empty status although pending ones were asked for: the status
    // applies only to returnable passes.
    EXPECT_EQ(passDetails(1, 0, 2), "3|02-Mar-2026|Repair Shop||02-01-01-0002|Khaddar|Pcs|1.00");
    // Inward passes are listed whatever the pass type and status ask, and the quantity stays in
    // the pass's own unit, 1.00 box and not 3 pieces.
    EXPECT_EQ(passDetails(0, 1, 2, "RICE"),
              "7|05-Mar-2026|Repair Shop||01-01-01-0001|Basmati Rice|Pcs|5.00"
              "|8|06-Mar-2026|Repair Shop||01-01-01-0001|Basmati Rice|Box|1.00");

    common::ReportLaunch passes;
    passes.reportSource = "ICNSGP.rpt";
    passes.parameters = {{"ADDRESS1", "Mall Road"}, {"ADDRESS2", "Lahore"}, {"TYPEID", long32(0)},
                         {"FROMDOC", long32(1)},     {"TODOC", long32(7)},     {"LOCID", long32(1)}};
    // Numbers 1 to 7 are asked for, but type 0 leaves out the outward passes 1 to 3, and 8 lies
    // above the range.
    EXPECT_EQ(drawn(passes, 4), "Inward Gate Pass|No. 7|05-Mar-2026|Party: Repair Shop|Driver:    Vehicle: "
                                "|01-01-01-0001|Basmati Rice|Pcs|5.00|Total|5.00|Security|Authorised By");
}

TEST_P(RegisterReportsTest, ConsumptionsGoUnderTheirSubCostCentres)
{
    // KT hangs under sub account 3, Kitchen, and GN under 0, which has no name, so its heading is
    // a bare number.
    run("INSERT INTO ICCCNT (CCID, CCName, AccountID, SubAccID) VALUES ('KT', 'Kitchen Use', '05-001-0001', 3),"
        " ('GN', 'General', '05-001-0001', 0)");
    run("UPDATE ICCNSH SET CCID = 'KT'");
    testsupport::LedgerDocuments(connection())
        .consumption(2, 2, QDate(2026, 2, 6), "02-01-01-0002", dec("2"), dec("1"), dec("2"));
    // The update above put the consumptions present by then under KT; the new document 2 is moved
    // to GN, so each centre has one.
    run("UPDATE ICCNSH SET CCID = 'GN' WHERE DocNo = 2");
    common::ReportLaunch launch;
    launch.reportSource = "Consumption.rpt";
    // The codes a to zz take in GN and KT, so centres are compared without regard to case. Indexes
    // 9 and 11, changed below, are FROMSUBCCID and SUMONLY.
    launch.parameters = {{"FROMDATE", QDate(2026, 1, 1)}, {"TODATE", QDate(2026, 12, 31)},
                         {"FROMITEM", "__-__-__-____"},   {"TOITEM", "99-99-99-9999"},
                         {"FROMLOC", long32(0)},           {"TOLOC", long32(99999)},
                         {"DESCP", ""},                   {"FROMCCID", "a"},
                         {"TOCCID", "zz"},                {"FROMSUBCCID", long32(0)},
                         {"TOSUBCCID", long32(99999)},     {"SUMONLY", long32(0)}};
    // The value column adds up to 4.00 + 5.00 = 9.00.
    EXPECT_EQ(drawn(launch, 5),
              "0 |GN General|2|02-01-01-0002|Khaddar|2.00|4.00|Cost Center Total|2.00|4.00|Sub Cost Center Total"
              "|2.00|4.00|3 Kitchen|KT Kitchen Use|1|01-01-01-0001|Basmati Rice|1.00|5.00|Cost Center Total|1.00"
              "|5.00|Sub Cost Center Total|1.00|5.00|Grand Total|9.00");
    launch.parameters[9].second = long32(1);
    launch.parameters[11].second = long32(1);
    // A lowest sub centre of 1 drops GN, which stands under 0, and the summary flag replaces the
    // item lines with one total for each centre.
    EXPECT_EQ(drawn(launch, 5), "3 Kitchen|KT Kitchen Use|1.00|5.00|Sub Cost Center Total|1.00|5.00|Grand Total|5.00");
}

TEST_P(RegisterReportsTest, PurchaseHistoryMatchesItemAndSupplierInAnyCase)
{
    common::ReportLaunch launch;
    launch.reportSource = "rechist.rpt";
    launch.parameters = {{"FROMDATE", QDate(1900, 1, 1)}, {"TODATE", QDate(2026, 12, 31)}, {"ITEM", "LAWN"},
                         {"PARTY", "ravi"}};
    // The two equal rows are the two lines of receipt 1-4, which are not merged.
    EXPECT_EQ(drawn(launch, 8),
              "20-Jan-2026|1-4|Ravi Traders|02-01-01-0001|Cotton Lawn|1.00|40.00|40.00"
              "|20-Jan-2026|1-4|Ravi Traders|02-01-01-0001|Cotton Lawn|1.00|40.00|40.00");
    launch.parameters[3].second = "zafar";
    // Zafar Sons delivered only Khaddar, so nothing fits: item and party must both match.
    EXPECT_EQ(drawn(launch, 8), "");
}

TEST_P(RegisterReportsTest, TheItemsListingAndTheReceivingSlip)
{
    common::ReportLaunch launch;
    launch.reportSource = "ICItems.rpt";
    launch.parameters = {{"SEG1ID", "Group"}, {"SEG2ID", "Family"}, {"SEG3ID", "Kind"},
                         {"FROMITEM", "01-__-__-____"}, {"TOITEM", "99-99-99-9999"}, {"DESCP", "OIL"}};
    // The segment names sent as parameters become the words in front of the group headings. Both
    // oils match OIL, while rice and the cloth items lie in the range but fail on the description.
    EXPECT_EQ(drawn(launch, 4), "Group: 01 Food|Family: 01-02 Oil|01-02-01-0001|Olive Oil|Pcs||01-02-01-0002"
                                "|Corn Oil|Pcs||Items: 2");
    EXPECT_EQ(document("ICRCP.rpt", 2, 1, 1, 6), "No. 2-1|05-Jan-2026|Vendor: 02-001-0001 Zafar Sons|Bill No.: "
                                                 "|02-01-01-0002|Khaddar||3.00|2.00|6.00|Total|3.00|6.00"
                                                 "|Prepared By|Approved By");
}

KESTRIX_BOTH_BACKENDS(RegisterReportsTest);

}  // namespace

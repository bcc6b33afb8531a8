/*
 * Sets up the company the purchasing tests run over: two locations, two tax classes, a taxed and
 * an untaxed item, vendor and customer accounts, and two sub ledgers. receive() and transfer()
 * write goods movements straight into the tables, without a store, so that a test can bring an
 * order or requisition to a wanted state. They do not look the order or requisition up, so a test
 * may name one that does not exist.
 */
#include "purchasing_fixture.h"

#include "support/builders/account.h"
#include "support/builders/item.h"
#include "support/builders/sub_account.h"
#include "support/decimal_literal.h"

namespace purchasing_test {

void PurchasingTest::SetUp()
{
    SettingsDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    setOptions(1, 1);
    run("INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main Store'), (2, 'Branch')");
    // B has a NULL refundable account where A has a real one, so tests can see how Null is kept.
    // The soap takes both classes: 10 + 5 = 15 per cent.
    run("INSERT INTO TXSALE (ClassID, classdesc, slregno, TaxPer, AddTaxPer, RefundableAcc, PayableAcc)"
        " VALUES ('A', 'Standard', '', 10, 0, '05-001-0001', '05-002-0001'), ('B', 'Extra', '', 5, 0, NULL, '')");
    testsupport::Item(kSoap).description("Soap").stockUnit("Pcs").barcode("8901").taxClass("A", 0).taxClass("B", 1)
        .unit("Pcs", dec("1")).unit("Ctn", dec("12")).insert(connection());
    testsupport::Item(kOil).description("Oil").stockUnit("Ltr").unit("Ltr", dec("1")).insert(connection());
    testsupport::Account(kVendors, "Creditors").subLedger(true).slType(1).insert(connection());
    testsupport::Account(kSupplier, "Sole Supplier").subLedger(false).slType(3).insert(connection());
    testsupport::Account("03-001-0001", "Debtors").subLedger(true).slType(2).insert(connection());
    testsupport::SubAccount(kVendors, 1, "Acme Traders").regNo("NTN-1").insert(connection());
    testsupport::SubAccount(kVendors, 2, "Bazaar Co").regNo("   ").insert(connection());
}

void PurchasingTest::TearDown()
{
    // Checked while the base fixture is still up; a prompt that the test did not expect fails it
    // and shows the text.
    EXPECT_EQ(prompts().unexpected().join(u'\n').toStdString(), "");
    SettingsDatabaseTest::TearDown();
}

// The old rows are deleted first, so a test can call this again with other options without ending
// up with two rows.
void PurchasingTest::setOptions(int allowLocId, int currentLocId, int currentDateOnly, int saveOnCommit)
{
    run("DELETE FROM GLSetup");
    run("INSERT INTO GLSetup (CompanyID, CompanyName, Address1, Address2, Phone, Fax, Sign1, Sign2, Sign3, Sign4,"
        " Sign5, Sign6, ClosingAcc, FiscalStartDate, FiscalEndDate, Seg1Name, Seg2Name, SaveOnCommit, DbID)"
        " VALUES ('C01', 'Kestrel', '', '', '', '', '', '', '', '', '', '', '', ?, ?, 'Main', 'Control', ?, 3)",
        {QDate(2026, 1, 1), QDate(2026, 12, 31), saveOnCommit});
    run("DELETE FROM ICSETUP");
    // The two locations are bound in the order of the columns, current before allowed, which is
    // the reverse of the parameters.
    run("INSERT INTO ICSETUP (CompanyID, Segment1, Segment2, Segment3, opt4, opt5, CostingMethod, AccLinkOn,"
        " PrBookID, RtBookID, CnsBookID, TrBookID, SlBookID, PrdBookID, PyRecBookID, AdjBookID, AsmBookID,"
        " CurrentLocID, AllowLocID, CDateOnly, AllowNegative, ErrSrNo, NoPost, SalesLinkOn, WhTaxPer)"
        " VALUES ('C01', 'Group', 'Family', 'Kind', 'Colour', 'Size', 2, 1, 'PR', 'RT', 'CN', 'TR', 'SL',"
        " 'PD', 'PY', 'AD', 'AS', ?, ?, ?, 1, 0, 0, 1, 0)",
        {currentLocId, allowLocId, currentDateOnly});
}

void PurchasingTest::receive(int locId, int poDocNo, const QString& itemId, const QString& unit, int conver, int qty,
                             bool isReturn)
{
    // A return is told by its tables and not by a sign: callers pass a positive qty for both.
    const QString header = isReturn ? "ICRETH" : "ICRECH";
    const QString lines = isReturn ? "ICRETD" : "ICRECD";
    const int docNo =
        value("SELECT COALESCE(MAX(DocNo), 0) + 1 FROM " + header + " WHERE LocID = ?", {locId}).toInt();
    const QDate march6(2026, 3, 6);
    run("INSERT INTO " + header + " (LocID, DocNo, DocDate, AccountID, SubAccID, PODocNo, Posted)"
        " VALUES (?, ?, ?, ?, 1, ?, 1)",
        {locId, docNo, march6, QString(kVendors), poDocNo});
    // The rate is fixed at 1, so the quantity is bound a second time as the amount.
    run("INSERT INTO " + lines + " (DocNo, LocID, ItemID, Unit, Conver, Qty, Rate, Amount, DocDate)"
        " VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?)",
        {docNo, locId, itemId, unit, conver, qty, qty, march6});
}

void PurchasingTest::transfer(int toLocId, int reqNo, const QString& itemId, int qty)
{
    // The goods come from the other of the two locations, and the document number runs per sending
    // location.
    const int fromLocId = toLocId == 1 ? 2 : 1;
    const int docNo =
        value("SELECT COALESCE(MAX(DocNo), 0) + 1 FROM ICTRANH WHERE FromLocID = ?", {fromLocId}).toInt();
    run("INSERT INTO ICTRANH (FromLocID, ToLocID, DocNo, DocDate, ReqNo) VALUES (?, ?, ?, ?, ?)",
        {fromLocId, toLocId, docNo, kMarch5, reqNo});
    run("INSERT INTO ICTRAND (FromLocID, DocNo, ItemID, Unit, Conver, Qty) VALUES (?, ?, ?, 'Pcs', 1, ?)",
        {fromLocId, docNo, itemId, qty});
}

}  // namespace purchasing_test

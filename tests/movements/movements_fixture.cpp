/*
 * Fills the small stock database that the movement tests start from and gives them helpers to set
 * options, receive stock and grant access. SetUp() adds its rows after the base has done its part,
 * and the helpers write plain SQL, so the stores under test have no hand in the starting data.
 * TearDown() fails a test that met an unexpected prompt.
 */
#include "movements_fixture.h"

#include "support/decimal_literal.h"

namespace movements_test {

void MovementsTest::SetUp()
{
    SettingsDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    setOptions(1, 1);
    run("INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main Store'), (2, 'Branch'), (3, 'Yard')");
    // Soap has a barcode and two units; Oil has no barcode and a single unit, so both situations
    // are at hand.
    run("INSERT INTO ICITEM (ItemID, Descp, stockunit, barcode) VALUES ('01-01-01-0001', 'Soap', 'Pcs', '8901'),"
        " ('01-01-01-0002', 'Oil', 'Ltr', NULL)");
    run("INSERT INTO ICUNIT (ItemID, Unit, Conver) VALUES ('01-01-01-0001', 'Pcs', 1), ('01-01-01-0001', 'Ctn', 12),"
        " ('01-01-01-0002', 'Ltr', 1)");
    run("INSERT INTO ICCCNT (CCID, CCName) VALUES ('MAINT', 'Maintenance')");
    grantLocation("STORE", 1, 0);
}

void MovementsTest::TearDown()
{
    // Compared as text, so that a failure prints the prompts themselves.
    EXPECT_EQ(prompts().unexpected().join(u'\n').toStdString(), "");
    SettingsDatabaseTest::TearDown();
}

void MovementsTest::setOptions(int allowLocId, int currentLocId, int currentDateOnly, int allowNegative,
                               int errorOnEmptySerial, int saveOnCommit)
{
    // The old rows are deleted first, so a test can call this again after SetUp() and still find
    // one row in each table.
    run("DELETE FROM GLSetup");
    // The company record as the company creation tool writes it.
    run("INSERT INTO GLSetup (CompanyID, CompanyName, Address1, Address2, Phone, Fax, Sign1, Sign2, Sign3, Sign4,"
        " Sign5, Sign6, ClosingAcc, FiscalStartDate, FiscalEndDate, Seg1Name, Seg2Name, SaveOnCommit, DbID)"
        " VALUES ('C01', 'Kestrel', '', '', '', '', '', '', '', '', '', '', '', ?, ?, 'Main', 'Control', ?, 3)",
        {QDate(2026, 1, 1), QDate(2026, 12, 31), saveOnCommit});
    run("DELETE FROM ICSETUP");
    // Values are bound in column order, which puts currentLocId before allowLocId, the reverse of
    // the parameters.
    run("INSERT INTO ICSETUP (CompanyID, Segment1, Segment2, Segment3, opt4, opt5, CostingMethod, AccLinkOn,"
        " PrBookID, RtBookID, CnsBookID, TrBookID, SlBookID, PrdBookID, PyRecBookID, AdjBookID, AsmBookID,"
        " CurrentLocID, AllowLocID, CDateOnly, AllowNegative, ErrSrNo, NoPost, SalesLinkOn, WhTaxPer)"
        " VALUES ('C01', 'Group', 'Family', 'Kind', 'Colour', 'Size', 2, 1, 'PR', 'RT', 'CN', 'TR', 'SL',"
        " 'PD', 'PY', 'AD', 'AS', ?, ?, ?, ?, ?, 0, 1, 0)",
        {currentLocId, allowLocId, currentDateOnly, allowNegative, errorOnEmptySerial});
}

void MovementsTest::receive(int locId, const QString& itemId, int qty, const QString& rate, const QString& serial)
{
    // Numbers run per location. One without receipts gets 1, as COALESCE turns the missing maximum
    // into 0.
    const int docNo = value("SELECT COALESCE(MAX(DocNo), 0) + 1 FROM ICRECH WHERE LocID = ?", {locId}).toInt();
    const QDate march1(2026, 3, 1);
    run("INSERT INTO ICRECH (LocID, DocNo, DocDate, AccountID, SubAccID, Posted) VALUES (?, ?, ?, '01-001-0001', 1, 1)",
        {locId, docNo, march1});
    // The amount is rate times quantity: 60 pieces at a rate of 2 give 120.
    run("INSERT INTO ICRECD (DocNo, LocID, ItemID, Unit, Conver, Qty, Rate, Amount, SrNo, DocDate)"
        " VALUES (?, ?, ?, 'Pcs', 1, ?, ?, ?, ?, ?)",
        {docNo, locId, itemId, qty, dec(rate.toUtf8().constData()), dec(rate.toUtf8().constData()) * qty, serial,
         march1});
}

void MovementsTest::grantLocation(const QString& user, int locId, int type)
{
    run("INSERT INTO UserLocs (UserID, LocID, LocType) VALUES (?, ?, ?)", {user, locId, type});
}

void MovementsTest::grantRight(const QString& user, const QString& key)
{
    // The object is added once and shared, so granting the same key to a second user adds just a
    // UserAuth row.
    if (value("SELECT COUNT(*) FROM Objects WHERE ObjSName = ?", {key}).toInt() == 0)
        run("INSERT INTO Objects (ObjSName, ObjName) VALUES (?, ?)", {key, key});
    run("INSERT INTO UserAuth (UserID, ObjID, Rights) SELECT ?, ObjID, 1 FROM Objects WHERE ObjSName = ?",
        {user, key});
}

}  // namespace movements_test

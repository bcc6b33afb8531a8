#include "receipt_store_fixture.h"

#include "platform/db/query.h"

namespace receipts_test {

void insertReceiptCompany(db::Connection& company)
{
    db::execute(company, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C01', 3)");
    db::execute(company, "INSERT INTO ICSETUP (CompanyID, Segment1, Segment2, Segment3, opt4, opt5, CostingMethod, AccLinkOn,"
        " PrBookID, RtBookID, CnsBookID, TrBookID, SlBookID, PrdBookID, PyRecBookID, AdjBookID, AsmBookID,"
        " CurrentLocID, AllowLocID, CDateOnly, AllowNegative, ErrSrNo, NoPost, SalesLinkOn, WhTaxPer)"
        " VALUES ('C01', 'Group', 'Family', 'Kind', 'Colour', 'Size', 2, 1, 'PR', 'RT', 'CN', 'TR', 'SL',"
        " 'PD', 'PY', 'AD', 'AS', 1, 1, 0, 1, 0, 0, 1, 20)");
    db::execute(company, "INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main Store'), (2, 'Branch')");
    db::execute(company, "INSERT INTO UserLocs (UserID, LocID, LocType) VALUES ('STORE', 1, 0), ('STORE', 2, 1)");
    db::execute(company, "INSERT INTO GLAMF (AccountID, AccountName, SubLedger, SLType) VALUES"
        " ('02-001-0001', 'Vendors', 1, 1), ('02-001-0002', 'Both', 0, 3), ('01-001-0001', 'Customers', 1, 2)");
    db::execute(company, "INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName, RegNo) VALUES"
        " ('02-001-0001', 1, 'Karim Traders', 'R-77'), ('02-001-0001', 2, 'Lal Sons', '  ')");
    db::execute(company, "INSERT INTO ICITEM (ItemID, Descp, stockunit) VALUES ('01-01-01-0001', 'Soap', 'Pcs'),"
        " ('01-01-01-0002', 'Oil', 'Ltr'), ('01-01-01-0003', 'Ash', 'Kg')");
}

void ReceiptStoreTest::SetUp()
{
    CompanyDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    insertReceiptCompany(connection());
    inventory_.setConnection(&connection());
    inventory_.storeOptions();
    store_ = std::make_unique<inventory::receipts::ReceiptStore>(connection(), inventory_, costing_);
}

ReceiptDocument ReceiptStoreTest::receipt(DocumentType type) const
{
    ReceiptDocument document;
    document.type = type;
    document.header.locId = 1;
    document.header.docDate = QDate(2026, 3, 10);
    document.header.accountId = "02-001-0001";
    document.header.subAccId = 1;
    document.header.narration = "March goods";
    document.header.billNo = "B-9";
    document.header.billDate = QDate(2026, 3, 9);
    document.lines = {line("01-01-01-0001", "2", "12", "10.5")};
    return document;
}

ReceiptLine ReceiptStoreTest::line(const char* item, const char* quantity, const char* conversion, const char* rate,
                                   const char* taxPercent)
{
    ReceiptLine l;
    l.itemId = item;
    l.unit = "Ctn";
    l.quantity = dec(quantity);
    l.conversion = dec(conversion);
    l.rate = dec(rate);
    l.amountFromRate();
    l.taxPercent = dec(taxPercent);
    l.taxPercents[0] = dec(taxPercent);
    l.computeTaxes(true);
    return l;
}

}  // namespace receipts_test

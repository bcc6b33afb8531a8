/*
 * Sets up the company that the receipt tests run against and builds ready-made documents for them.
 * SetUp fills the database through insertReceiptCompany, lets the inventory object read its
 * options from those rows and then creates the store over the connection, the inventory and the
 * fake costing. Tests take a document from receipt(), change it and pass it to the store; line()
 * prices and taxes the single lines.
 */
#include "receipt_store_fixture.h"

#include "platform/db/query.h"
#include "support/builders/account.h"
#include "support/builders/company_options.h"
#include "support/builders/inventory_options.h"
#include "support/builders/item.h"
#include "support/builders/location.h"
#include "support/builders/sub_account.h"

namespace receipts_test {

void insertReceiptCompany(db::Connection& company)
{
    testsupport::CompanyOptions::blank().dbId(3).insert(company);
    testsupport::InventoryOptions().costingMethod(2).withholdingPercent(20).insert(company);
    testsupport::addLocation(company, 1, "Main Store");
    testsupport::addLocation(company, 2, "Branch");
    testsupport::grantLocation(company, "STORE", 1);
    // At location 2 STORE gets a TransferFrom right only, so a test that saves a receipt there
    // adds its own UserLocs row first.
    testsupport::grantLocation(company, "STORE", 2, testsupport::LocationRight::TransferFrom);
    testsupport::Account("02-001-0001", "Vendors").subLedger(true).slType(1).insert(company);
    testsupport::Account("02-001-0002", "Both").subLedger(false).slType(3).insert(company);
    testsupport::Account("01-001-0001", "Customers").subLedger(true).slType(2).insert(company);
    testsupport::SubAccount("02-001-0001", 1, "Karim Traders").regNo("R-77").insert(company);
    testsupport::SubAccount("02-001-0001", 2, "Lal Sons").regNo("  ").insert(company);
    testsupport::Item("01-01-01-0001").description("Soap").stockUnit("Pcs").insert(company);
    testsupport::Item("01-01-01-0002").description("Oil").stockUnit("Ltr").insert(company);
    testsupport::Item("01-01-01-0003").description("Ash").stockUnit("Kg").insert(company);
    for (const char* item : {"01-01-01-0001", "01-01-01-0002", "01-01-01-0003"})
        testsupport::addUnit(company, item, "Ctn", 12);
}

void ReceiptStoreTest::SetUp()
{
    CompanyDatabaseTest::SetUp();
    // A skip or fatal failure inside the base SetUp only leaves that function, so it has to be
    // asked for here before the connection is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    insertReceiptCompany(connection());
    inventory_.setConnection(&connection());
    // The options are read once the rows exist. A test that changes ICSETUP afterwards calls
    // reloadOptions() for the change to count.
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
    // Two cartons of 12 at 10.5 a piece: 24 pieces, amount 252. The stock and cost tests rely on
    // these figures.
    document.lines = {line("01-01-01-0001", "2", "12", "10.5")};
    return document;
}

ReceiptLine ReceiptStoreTest::line(const char* item, const char* quantity, const char* conversion, const char* rate,
                                   const char* taxPercent)
{
    static const QHash<QString, QString> stockUnits{
        {"01-01-01-0001", "Pcs"}, {"01-01-01-0002", "Ltr"}, {"01-01-01-0003", "Kg"}};
    ReceiptLine l;
    l.itemId = item;
    // The conversion is compared as text, so just the literal "1" selects the stock unit. An item
    // outside the table, such as 09-09-09-0009, falls back to Pcs.
    l.unit = QString(conversion) == "1" ? stockUnits.value(item, "Pcs") : QStringLiteral("Ctn");
    l.quantity = dec(quantity);
    l.conversion = dec(conversion);
    l.rate = dec(rate);
    // The amount has to be set before computeTaxes, which works out the tax from it: 4 at 100 with
    // 17 percent gives 400 and then 68.
    l.amountFromRate();
    l.taxPercent = dec(taxPercent);
    l.taxPercents[0] = dec(taxPercent);
    l.computeTaxes(true);
    return l;
}

}  // namespace receipts_test

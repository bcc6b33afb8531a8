#include "pos/setup/demo_pos_setup.h"

#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "pos/setup/collection_type_store.h"
#include "pos/setup/customer_store.h"
#include "pos/setup/payment_mode_store.h"

namespace pos {

namespace {

struct DemoAccount {
    const char* id;
    const char* name;
    bool subLedger;
};

const DemoAccount kAccounts[] = {
    {"10-100-0001", "Cash in Hand", false},      {"10-200-0001", "Bank Accounts", true},
    {"20-100-0001", "Cash Customers", true},     {"20-100-0002", "Credit Customers", true},
    {"20-100-0003", "Hire Customers", true},     {"20-200-0001", "Hire Debtors", true},
    {"40-100-0001", "Sales", false},             {"40-100-0002", "Sales Returns", false},
    {"50-100-0001", "Cost of Goods Sold", false}, {"40-200-0001", "Hire Charges Income", false},
    {"40-200-0002", "Unearned Hire Charges", false}, {"40-200-0003", "Late Payment Surcharge", false},
    {"60-100-0001", "Discounts Allowed", false}, {"60-100-0002", "Bad Debts Written Off", false},
};

// The chart accounts the collection types and modes name, where the chart lacks them.
void addAccounts(db::Connection& company)
{
    for (const DemoAccount& account : kAccounts) {
        if (!db::scalar(company, "SELECT 1 FROM GLAMF WHERE AccountID = ?", {account.id}).isNull())
            continue;
        const QString id = account.id;
        db::RowWriter(company, "GLAMF")
            .insert({{"AccountID", id},
                     {"AccountName", account.name},
                     {"Segment1", id.left(2)},
                     {"Segment2", id.left(6)},
                     {"SubLedger", account.subLedger ? 1 : 0}});
    }
    // The cheque mode's bank account.
    if (db::scalar(company, "SELECT 1 FROM GLAMFSL WHERE AccountID = ? AND SubAccID = 1", {"10-200-0001"}).isNull())
        db::RowWriter(company, "GLAMFSL")
            .insert({{"AccountID", "10-200-0001"}, {"SubAccID", 1}, {"SubAccName", "City Bank Current Account"}});
}

CollectionType demoType(std::int64_t locId, const QString& typeId, const QString& control)
{
    CollectionType type;
    type.locId = locId;
    type.typeId = typeId;
    type.accounts = {{"SalesACC", "40-100-0001"},  {"SalesRetACC", "40-100-0002"}, {"COGSACC", "50-100-0001"},
                     {"AccountID", control},       {"DiscAcc", "60-100-0001"},     {"WriteOffAcc", "60-100-0002"},
                     {"CollAccountID", "10-100-0001"}};
    return type;
}

CollectionType hireType(std::int64_t locId)
{
    CollectionType type = demoType(locId, "HIRE", "20-100-0003");
    type.hireSale = true;
    type.accounts["AccountIDR"] = "20-200-0001";
    type.accounts["UnEarnedAcc"] = "40-200-0002";
    type.accounts["RentalAcc"] = "40-200-0001";
    type.accounts["SurAccountID"] = "40-200-0003";
    type.surchargePercent = 2;
    type.graceDays = 5;
    return type;
}

Customer demoCustomer(std::int64_t locId, const QString& typeId, const QString& name, const QString& city)
{
    Customer customer;
    customer.locId = locId;
    customer.typeId = typeId;
    customer.account.name = name;
    customer.account.city = city;
    customer.account.address1 = "Main Boulevard";
    customer.account.credit = 50000;
    customer.personal.buyer.fatherName = "Abdul Karim";
    customer.personal.buyer.residentialAddress = "House 12, Main Boulevard, " + city;
    customer.personal.buyer.occupation = "Teacher";
    customer.personal.buyer.monthlyIncome = 45000;
    customer.personal.guarantor1.name = "Tariq Mehmood";
    customer.personal.guarantor2.name = "Nadia Rashid";
    return customer;
}

}  // namespace

void addPosSetupDemo(db::Connection& company)
{
    if (!db::scalar(company, "SELECT 1 FROM PSCOLL").isNull())
        return;
    {
        db::Transaction transaction(company);
        addAccounts(company);
        transaction.commit();
    }
    CollectionTypeStore types(company);
    PaymentModeStore modes(company);
    CustomerStore customers(company);
    const char* cities[] = {"", "Lahore", "Karachi"};
    for (const std::int64_t locId : {1, 2}) {
        types.save(demoType(locId, "CASH", "20-100-0001"), 0);
        types.save(demoType(locId, "CRED", "20-100-0002"), 1);
        types.save(hireType(locId), 0);
        modes.save({locId, 1, "Cash", "10-100-0001", 0, 0});
        modes.save({locId, 2, "Credit Card", "10-100-0001", 0, 1});
        modes.save({locId, 3, "Cheque", "10-200-0001", 1, 2});
        const QString city = cities[locId];
        customers.add(CustomerType::of(*types.find(locId, "HIRE")), demoCustomer(locId, "HIRE", "Imran Siddiqui", city));
        customers.add(CustomerType::of(*types.find(locId, "HIRE")), demoCustomer(locId, "HIRE", "Sara Ahmed", city));
        customers.add(CustomerType::of(*types.find(locId, "CRED")), demoCustomer(locId, "CRED", "Hassan Traders", city));
    }
}

}  // namespace pos

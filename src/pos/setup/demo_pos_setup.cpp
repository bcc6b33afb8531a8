/*
 * Fills an empty company with sample setup rows through the setup stores. A single test on PSCOLL
 * decides whether the whole run is done or skipped. For each of two locations the collection types
 * are saved first, then the payment modes, then the customers, whose accounts are taken from the
 * saved types.
 */
#include "pos/setup/demo_pos_setup.h"

#include "common/demo_account_codes.h"
#include "platform/db/query.h"
#include "pos/setup/collection_type_store.h"
#include "pos/setup/customer_store.h"
#include "pos/setup/payment_mode_store.h"

namespace pos {

namespace {

using namespace demo;

CollectionType demoType(std::int64_t locId, const QString& typeId, const char* control)
{
    CollectionType type;
    type.locId = locId;
    type.typeId = typeId;
    type.accounts = {{"SalesACC", salesAccount},  {"SalesRetACC", salesReturnsAccount}, {"COGSACC", costOfSalesAccount},
                     {"AccountID", control},      {"DiscAcc", discountsAccount},      {"WriteOffAcc", badDebtsAccount},
                     {"CollAccountID", cashAccount}};
    return type;
}

// Builds on demoType and adds the hire accounts; CustomerType::of picks up AccountIDR's
// counterpart, the hire debtor account, because hireSale is set.
CollectionType hireType(std::int64_t locId)
{
    CollectionType type = demoType(locId, "HIRE", hireCustomersAccount);
    type.hireSale = true;
    type.accounts["AccountIDR"] = hireDebtorsAccount;
    type.accounts["UnEarnedAcc"] = unearnedHireAccount;
    type.accounts["RentalAcc"] = hireIncomeAccount;
    type.accounts["SurAccountID"] = surchargeAccount;
    type.surchargePercent = 2;
    type.graceDays = 5;
    return type;
}

// Leaves the id to CustomerStore::add and puts the buyer's name on the account, where it is kept.
// The personal part is filled for a credit customer too, but add writes it for hire-sale types
// alone.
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
    customer.personal.guarantor1.residentialAddress = "House 4, Canal View, " + city;
    customer.personal.guarantor1.occupation = "Shopkeeper";
    customer.personal.guarantor2.name = "Nadia Rashid";
    customer.personal.guarantor2.residentialAddress = "Flat 9, Garden Town, " + city;
    customer.personal.guarantor2.occupation = "Nurse";
    return customer;
}

}  // namespace

void addPosSetupDemo(db::Connection& company)
{
    // One existing collection type, at whatever location, skips the whole run, so a second run
    // adds no duplicates.
    if (!db::scalar(company, "SELECT 1 FROM PSCOLL").isNull())
        return;
    CollectionTypeStore types(company);
    PaymentModeStore modes(company);
    CustomerStore customers(company);
    // Indexed by location number, hence the blank entry 0: location 2 gives Karachi.
    const char* cities[] = {"", "Lahore", "Karachi"};
    for (const std::int64_t locId : {1, 2}) {
        types.save(demoType(locId, "CASH", cashCustomersAccount), 0);
        types.save(demoType(locId, "CRED", customersAccount), 0);
        types.save(hireType(locId), 0);
        // The last number is the index into paymentModeTypes(), here one less than the mode's id:
        // mode 3 has index 2, "Cheque".
        modes.save({locId, 1, "Cash", cashAccount, 0, 0});
        modes.save({locId, 2, "Credit Card", bankAccount, 0, 1});
        modes.save({locId, 3, "Cheque", bankAccount, 0, 2});
        const QString city = cities[locId];
        // Looks up the types saved above, so these lines must stay after those saves.
        customers.add(CustomerType::of(*types.find(locId, "HIRE")), demoCustomer(locId, "HIRE", "Imran Siddiqui", city));
        customers.add(CustomerType::of(*types.find(locId, "HIRE")), demoCustomer(locId, "HIRE", "Sara Ahmed", city));
        customers.add(CustomerType::of(*types.find(locId, "CRED")), demoCustomer(locId, "CRED", "Hassan Traders", city));
    }
}

}  // namespace pos

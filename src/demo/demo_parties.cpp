/*
 * Walks a fixed table of parties and saves those the party store does not find under the same
 * account and id. A party that is there already is not compared or overwritten, so changes made to
 * it survive another run, while one that has gone missing is added again.
 */
#include "demo/demo_parties.h"

#include "demo/demo_accounts.h"
#include "gl/subledgers/party_store.h"

namespace demo {

namespace {

// LedgerType of a party.
enum PartySide { Receivables = 1, Payables = 2 };

// One row of the table, filled by position, so the fields must keep the order of the rows; two
// swapped text fields would still compile. Account and id form the key together, which is why ids
// 1 and 2 can occur under both control accounts.
struct DemoParty {
    const char* account;
    std::int64_t id;
    const char* name;
    const char* address;
    const char* city;
    const char* phone;
    const char* contact;
    int credit;
    PartySide side;
};

}  // namespace

void addPartiesDemo(db::Connection& company)
{
    const DemoParty parties[] = {
        {customersAccount, 1, "Harbour View Hotel", "2 Quay Road", "Portsmouth", "555-0110", "Ms. Dana Reyes",
         25000, Receivables},
        {customersAccount, 2, "Greenfield School", "Hill Lane", "Greenfield", "555-0121", "Mr. Omar Siddiq", 10000,
         Receivables},
        {customersAccount, 3, "Northside Clinic", "88 North Avenue", "Riverside", "555-0133", "Dr. Lena Fischer",
         15000, Receivables},
        {vendorsAccount, 1, "Atlas Wholesale Supplies", "Unit 5, Dock Estate", "Portsmouth", "555-0150",
         "Mr. Karl Brandt", 50000, Payables},
        {vendorsAccount, 2, "Metro Packaging Ltd", "31 Mill Road", "Riverside", "555-0164", "Mrs. Ana Costa", 20000,
         Payables},
    };
    gl::PartyStore store(company);
    for (const DemoParty& demo : parties) {
        const QString account = QLatin1String(demo.account);
        if (store.load(account, demo.id))
            continue;
        gl::Party party;
        party.accountId = account;
        party.id = demo.id;
        party.name = QLatin1String(demo.name);
        party.address1 = QLatin1String(demo.address);
        party.city = QLatin1String(demo.city);
        party.phone = QLatin1String(demo.phone);
        party.contact = QLatin1String(demo.contact);
        party.credit = core::Decimal(demo.credit);
        // The enumerator's number is what gets stored, so the values 1 and 2 must not be
        // renumbered.
        party.ledgerType = demo.side;
        store.save(party, false);
    }
}

}  // namespace demo

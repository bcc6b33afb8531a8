/*
 * Fills a company with a sample chart of accounts through the segment, optional code and account
 * stores. Each helper walks a fixed table and saves only the entries its store does not find, so a
 * repeated run completes what is missing and leaves existing names and settings alone. Segments
 * and places come first, because the accounts refer to both by code.
 */
#include "demo/demo_accounts.h"

#include "gl/setup/account_store.h"
#include "gl/setup/optional_code_store.h"
#include "gl/setup/segment_store.h"

namespace demo {

namespace {

// Who the demo's rows are stamped by.
const QString demoUser = QStringLiteral("ADMIN");

// The numbers are stored with the first segment, and the year end selects families 2 and 3 for
// closing, so Expense and Revenue must keep these values.
enum Family { Asset = 0, Liability = 1, Expense = 2, Revenue = 3 };
// SLType of an account with parties.
enum PartyKind { Vendors = 1, Customers = 2 };

struct DemoGroup {
    const char* code;  // "01-001"
    const char* name;
};

// The optional analysis codes: where an expense arises.
enum Place { AnyPlace = 0, HeadOffice = 1, Shop = 2 };

// A row with three values gets AnyPlace from the default, so only accounts tied to a place need a
// fourth.
struct DemoAccount {
    const char* code;  // "01-001-0001"
    const char* name;
    int partyKind;  // 0: no sub ledger
    Place place = AnyPlace;
};

// AnyPlace has no entry here: 0 marks an account without a place and is not saved as a code.
void addPlaces(gl::OptionalCodeStore& places)
{
    const struct {
        Place code;
        const char* name;
    } demo[] = {{HeadOffice, "Head Office"}, {Shop, "Shop Floor"}};
    for (const auto& place : demo) {
        if (!places.name(place.code))
            places.save(place.code, QLatin1String(place.name));
    }
}

// Families are saved before groups, as each group is filed under a first segment: "01-002" belongs
// to "01".
void addSegments(gl::SegmentStore& segments)
{
    const struct {
        const char* id;
        const char* name;
        Family family;
    } families[] = {
        {"01", "Assets", Asset},
        {"02", "Liabilities and Capital", Liability},
        {"03", "Expenses", Expense},
        {"04", "Revenue", Revenue},
    };
    for (const auto& family : families) {
        if (!segments.segmentOne(QLatin1String(family.id)))
            segments.save(gl::SegmentOne{QLatin1String(family.id), QLatin1String(family.name), family.family});
    }
    const DemoGroup groups[] = {
        {"01-001", "Cash and Bank"},       {"01-002", "Trade Receivables"}, {"01-003", "Stock in Trade"},
        {"02-001", "Trade Payables"},      {"02-002", "Capital and Reserves"}, {"02-003", "Taxes Payable"},
        {"03-001", "Cost of Sales"},       {"03-002", "Operating Expenses"}, {"04-001", "Sales"},
        {"01-004", "Taxes Recoverable"},   {"02-004", "Deferred Income"},    {"04-002", "Hire and Other Income"},
    };
    // The order within the table has no effect, since each group carries its full code and is
    // looked up on its own.
    for (const DemoGroup& group : groups) {
        const core::AccountCode code(QLatin1String(group.code));
        if (!segments.segmentTwo(code.segmentTwoKey()))
            segments.save(code.segmentOne(), code.segmentTwo(), QLatin1String(group.name));
    }
}

// The first two parts of each code must name a group from addSegments: "03-002-0001" belongs to
// "03-002". The cash and bank codes are shared constants that the demo books also use for their
// configured accounts.
void addChart(gl::AccountStore& accounts)
{
    const DemoAccount chart[] = {
        {cashAccount, "Cash in Hand", 0},
        {bankAccount, "City Bank Current Account", 0},
        {customersAccount, "Trade Debtors", Customers},
        // No sub ledger: a cash sale names no customer and is paid in full.
        {cashCustomersAccount, "Cash Customers", 0},
        {hireCustomersAccount, "Hire Purchase Customers", Customers},
        {hireDebtorsAccount, "Hire Charges Receivable", Customers},
        {stockAccount, "Merchandise Stock", 0},
        {refundableTaxAccount, "Sales Tax Refundable", 0},
        {vendorsAccount, "Trade Creditors", Vendors},
        {capitalAccount, "Owner's Capital", 0},
        {retainedEarningsAccount, "Retained Earnings", 0},
        {payableTaxAccount, "Sales Tax Payable", 0},
        {withholdingTaxAccount, "Withholding Tax Payable", 0},
        {unearnedHireAccount, "Unearned Hire Charges", 0},
        {costOfSalesAccount, "Cost of Goods Sold", 0},
        {stockAdjustmentAccount, "Stock Adjustments", 0},
        {"03-002-0001", "Salaries and Wages", 0, HeadOffice},
        {"03-002-0002", "Shop Rent", 0, Shop},
        {"03-002-0003", "Electricity and Water", 0, Shop},
        {discountsAccount, "Discounts Allowed", 0},
        {badDebtsAccount, "Bad Debts Written Off", 0},
        {salesAccount, "Sales", 0},
        {salesReturnsAccount, "Sales Returns", 0},
        {hireIncomeAccount, "Hire Charges Income", 0},
        {surchargeAccount, "Late Payment Surcharge", 0},
    };
    for (const DemoAccount& demo : chart) {
        // An account already there is skipped whole, so its name, sub-ledger settings and place
        // are not reset.
        if (accounts.load(QLatin1String(demo.code)))
            continue;
        const core::AccountCode code(QLatin1String(demo.code));
        gl::Account account;
        account.segmentOne = code.segmentOne();
        account.segmentTwo = code.segmentTwo();
        account.number = code.account();
        account.name = QLatin1String(demo.name);
        // One number sets both fields: Customers gives true with type 2, while 0 gives false with
        // type 0.
        account.subLedger = demo.partyKind != 0;
        account.subLedgerType = demo.partyKind;
        // Salaries and Wages gets 1 and Shop Rent 2, the codes addPlaces saves; accounts without a
        // place get 0.
        account.optionalCode = demo.place;
        accounts.save(account, demoUser);
    }
}

}  // namespace

// Keep this order when adding a step: whatever an account row refers to has to be stored before
// addChart runs.
void addAccountsDemo(db::Connection& company)
{
    gl::SegmentStore segments(company);
    addSegments(segments);
    gl::OptionalCodeStore places(company);
    addPlaces(places);
    gl::AccountStore accounts(company);
    addChart(accounts);
}

}  // namespace demo

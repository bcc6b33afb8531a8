/*
 * Checks the two rules of an adjustment that need no database. One divides an amount into
 * principal and rent by the shares of a plan, and the tests look at the rounding and at the parts
 * summing to the amount. The other goes through an entry as typed and answers whether it may be
 * saved, with a message and the field to focus. Its cases start from a write-off or a transfer and
 * change only the fields they are about.
 */
#include "pos/adjustments/adjustment_checks.h"
#include "pos/adjustments/plan_shares.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A null pointer gives an empty value, which lets a case leave out one figure of the plan. The
// amounts to split are dereferenced straight from the result, so they must be text that parses.
std::optional<core::Decimal> money(const char* text)
{
    if (!text)
        return std::nullopt;
    return core::Decimal::parse(text);
}

TEST(AdjustmentSplit, SplitsByThePlanAndThePartsAddUpToTheAmount)
{
    // The expected figures follow from a principal share of (bill - advance) / (bill - advance +
    // hire): 9000 over 9000 + 2000 = 11000. The rent is what the rounded principal leaves: 100 *
    // 9000 / 11000 = 81.818, so 81.82 and 18.18. With equal shares 0.01 halves to 0.005, which
    // rounds up to 0.01 and leaves no rent; rounding both parts would give 0.02.
    const struct {
        const char* what;
        const char* bill;
        const char* hire;
        const char* advance;
        const char* amount;
        const char* principal;
        const char* rent;
    } cases[] = {
        {"shares 9000/11000 and 2000/11000", "10000", "2000", "1000", "550", "450.00", "100.00"},
        {"a principal rounded up", "10000", "2000", "1000", "100", "81.82", "18.18"},
        {"a negative amount", "10000", "2000", "1000", "-100", "-81.82", "-18.18"},
        {"a cent rounded half away from zero", "1", "1", "0", "0.01", "0.01", "0.00"},
        {"no hire charges", "5000", "0", "500", "120", "120.00", "0.00"},
        // Without shares all of it is principal, so the parts still add up.
        {"BillAmt and HireAmt 0", "0", "0", "0", "550", "550.00", "0.00"},
        {"nothing left after the advance", "1000", "500", "1500", "550", "550.00", "0.00"},
        {"a null Advance", "10000", "2000", nullptr, "550", "550.00", "0.00"},
        {"a null HireAmt", "10000", nullptr, "1000", "550", "550.00", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pos::AmountParts parts = pos::PlanShares::of(money(c.bill), money(c.hire), money(c.advance))
                                           .split(*money(c.amount));
        EXPECT_EQ(parts.principal.toString(2), c.principal);
        EXPECT_EQ(parts.rent.toString(2), c.rent);
    }
    EXPECT_FALSE(pos::PlanShares().any()) << "no plan";
    // Shares built without a plan behave like a plan whose total is 0: the whole amount is
    // principal.
    EXPECT_EQ(pos::PlanShares().split(550).principal, 550);
    EXPECT_EQ(pos::PlanShares().split(550).rent, 0);
}

TEST(AdjustmentSplit, PartsAlwaysSumToTheAmount)
{
    // These figures give 6916 / 8127 as the principal share, which does not divide evenly, so
    // nearly any amount needs rounding.
    const pos::PlanShares shares = pos::PlanShares::of(money("7333"), money("1211"), money("417"));
    // A cent is 100 units here, so the amounts run from -5.00 to at most 500.00. The step of 37
    // shares no factor with 100, which makes the cent digits vary from one amount to the next.
    for (int cents = -500; cents <= 50000; cents += 37) {
        const core::Decimal amount = core::Decimal::fromUnits(cents * 100);
        const pos::AmountParts parts = shares.split(amount);
        ASSERT_EQ(parts.principal + parts.rent, amount) << amount.toString(2).toStdString();
        // A principal in whole cents, taken from an amount in whole cents, leaves a rent in whole
        // cents too.
        ASSERT_EQ(parts.principal, parts.principal.round(2));
    }
}

// A write-off of 100 by customer 5 of type HIRE at location 1, number 3.
pos::AdjustmentEntry writeOff()
{
    pos::AdjustmentEntry entry;
    entry.locId = "1";
    entry.docNo = "3";
    entry.typeId[0] = "HIRE";
    entry.custId[0] = "5";
    entry.amount = "100";
    // Equal to the entry's own location, so a transfer built from this entry stays within one
    // location unless a case changes it.
    entry.transferLocId = "1";
    return entry;
}

// A transfer of 500 from customer 5 to customer 7 of type HIRE at location 1,
// whose balance is 400.
pos::AdjustmentEntry transfer()
{
    // As built, the amount of 500 exceeds the balance of 400. A case that has to get past the
    // balance rule lowers the amount to 400 first.
    pos::AdjustmentEntry entry = writeOff();
    entry.transfer = true;
    entry.amount = "500";
    entry.typeId[1] = "HIRE";
    entry.custId[1] = "7";
    entry.receiverBalance = 400;
    return entry;
}

TEST(AdjustmentChecks, RefuseInTheirOrderWithTheirMessagesAndFocus)
{
    using Field = pos::EntryField;
    const char* noType = "No transaction type has selected.";
    const char* noCustomer = "No customer has selected.";
    const char* empty = "Empty document can not be saved.";
    // A bad location or number is refused without a message, while a missing type, customer or
    // amount names itself. The transfers without a side 2 type or customer still carry 500 against
    // 400, so their messages show that side 2 is checked before the balance. Accounts are the same
    // only if type, customer and location all match, and they are compared as text: "05" is not
    // "5".
    const struct {
        const char* what;
        pos::AdjustmentEntry entry;
        bool passed;
        const char* message;
        Field focus;
        // Set only for the transfer to the same customer; the other refusals leave it false.
        bool error;
    } cases[] = {
        {"a write-off", writeOff(), true, "", Field::None, false},
        {"no location", [] { auto e = writeOff(); e.locId.clear(); return e; }(), false, "", Field::None, false},
        {"a location that is no number", [] { auto e = writeOff(); e.locId = "x"; return e; }(), false, "",
         Field::None, false},
        {"number 0", [] { auto e = writeOff(); e.docNo = "0"; return e; }(), false, "", Field::None, false},
        {"no side 1 type", [] { auto e = writeOff(); e.typeId[0].clear(); return e; }(), false, noType,
         Field::TypeId1, false},
        {"no side 1 customer", [] { auto e = writeOff(); e.custId[0] = "0"; return e; }(), false, noCustomer,
         Field::CustId1, false},
        {"an amount of 0", [] { auto e = writeOff(); e.amount = "0.00"; return e; }(), false, empty, Field::None,
         false},
        {"an empty amount", [] { auto e = writeOff(); e.amount.clear(); return e; }(), false, empty, Field::None,
         false},
        {"a minus sign alone", [] { auto e = writeOff(); e.amount = "-"; return e; }(), false, empty, Field::None,
         false},
        {"a negative amount", [] { auto e = writeOff(); e.amount = "-50"; return e; }(), true, "", Field::None,
         false},
        {"a transfer without side 2 type", [] { auto e = transfer(); e.typeId[1].clear(); return e; }(), false,
         noType, Field::TypeId2, false},
        {"a transfer without side 2 customer", [] { auto e = transfer(); e.custId[1].clear(); return e; }(), false,
         noCustomer, Field::CustId2, false},
        {"a transfer of 500 against a balance of 400", transfer(), false,
         "You are transferring more than balance amount.", Field::Amount, false},
        {"a transfer of exactly 400", [] { auto e = transfer(); e.amount = "400"; return e; }(), true, "",
         Field::None, false},
        {"a transfer to the same customer", [] { auto e = transfer(); e.amount = "400"; e.custId[1] = "5"; return e; }(),
         false, "Customer accounts are not different.", Field::None, true},
        {"the same customer under another type",
         [] { auto e = transfer(); e.amount = "400"; e.custId[1] = "5"; e.typeId[1] = "CASH"; return e; }(), true, "",
         Field::None, false},
        {"the same customer at another location",
         [] { auto e = transfer(); e.amount = "400"; e.custId[1] = "5"; e.transferLocId = "2"; return e; }(), true,
         "", Field::None, false},
        {"the same customer typed otherwise",
         [] { auto e = transfer(); e.amount = "400"; e.custId[1] = "05"; return e; }(), true, "", Field::None,
         false},
        {"a write-off beside its own transfer location", writeOff(), true, "", Field::None, false},
        {"a write-off never compares the balance",
         [] { auto e = writeOff(); e.amount = "900"; e.typeId[1] = "HIRE"; e.custId[1] = "7"; return e; }(), true, "",
         Field::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pos::EntryCheck check = pos::validateAdjustment(c.entry);
        EXPECT_EQ(check.passed, c.passed);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, c.focus);
        EXPECT_EQ(check.error, c.error);
    }
}

}  // namespace

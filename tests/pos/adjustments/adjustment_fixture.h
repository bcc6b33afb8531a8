#pragma once

#include "database/customer_ledger.h"
#include "pos/adjustments/adjustment.h"
#include "pos/adjustments/adjustment_store.h"
#include "support/builders/account.h"
#include "support/builders/location.h"
#include "support/builders/sub_account.h"

#include <QDate>

// Two instalment customers of type "HP" under the control account: customer
// 3 at location 1 (a bill of 10000, advance 1000, hire 2000: owes 11000 in
// two instalments of 5500) and customer 4 at location 2 (a bill of 5000, no
// advance, hire 1000: owes 6000 in two instalments of 3000).
class AdjustmentTest : public testsupport::CustomerLedgerTest {
protected:
    void SetUp() override
    {
        CustomerLedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::addLocation(connection(), 1, "Main");
        testsupport::addLocation(connection(), 2, "Branch");
        run("INSERT INTO ICTRTYP (TypeID, Descp, Nature) VALUES ('HP', 'Hire Purchase', 0)");
        testsupport::Account(kControl, "Debtors").subLedger(true).insert(connection());
        testsupport::SubAccount(kControl, 3, "North Traders").oldCode(" 1207 ").insert(connection());
        testsupport::addSubAccount(connection(), kControl, 4, "Karim");
        sale(1, 1, "HP", 3, "10000");
        plan(1, 1, "HP", 3, {"10000", "1000", "2000"});
        receipt(1, 1, "HP", 3, {"1000", "0", "0", "0", 1});
        instalment(1, 1, 1, QDate(2026, 2, 5), "5500");
        instalment(1, 1, 2, QDate(2026, 3, 5), "5500");
        sale(2, 1, "HP", 4, "5000");
        plan(2, 1, "HP", 4, {"5000", "0", "1000"});
        instalment(2, 1, 1, QDate(2026, 2, 5), "3000");
        instalment(2, 1, 2, QDate(2026, 3, 5), "3000");
    }

    static pos::Adjustment writeOff(const char* amount, const char* principal, const char* rent)
    {
        pos::Adjustment adjustment;
        adjustment.locId = 1;
        adjustment.date = QDate(2026, 4, 1);
        adjustment.kind = pos::AdjustmentKind::WriteOff;
        adjustment.amount = money(amount);
        adjustment.first = {1, "HP", 3, money(principal), money(rent)};
        return adjustment;
    }
    // From customer 4 at location 2 to customer 3: side 1 takes it over,
    // all as principal; side 2 gives 2 of it as rent.
    static pos::Adjustment transferOf(const char* amount)
    {
        pos::Adjustment adjustment = writeOff(amount, amount, "0");
        adjustment.kind = pos::AdjustmentKind::Transfer;
        adjustment.second = pos::AdjustmentSide{2, "HP", 4, money(amount) - money("2"), money("2")};
        return adjustment;
    }

    pos::AdjustmentStore store() { return pos::AdjustmentStore(connection()); }

    core::Decimal received(int location, int insNo)
    {
        return money(value("SELECT RecAmt FROM PSINSTLD WHERE LocID = ? AND DocID = 1 AND InsNo = ?",
                           {location, insNo})
                         .toString()
                         .toUtf8());
    }
    int count(const QString& sql, const std::vector<db::Value>& values = {}) { return value(sql, values).toInt(); }
};

/*
 * Writes a customer's ledger with direct inserts, so a test spells out the rows that the balance
 * and clearing code then reads. SetUp has to run first, because it inserts the collection types
 * that the type arguments name. The writers do not call one another: a hire sale takes a sale, a
 * plan and its instalments, tied together by passing the same location and number. Amounts come in
 * as text and pass through money to stay exact.
 */
#pragma once

#include "platform/db/query.h"
#include "support/backend_fixture.h"
#include "support/builders/collection_type.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <set>
#include <tuple>

namespace testsupport {

// A company with hire type "HP" and credit type "CR" at location 1 and
// "HP" at location 2, and writers of the documents that move a customer's
// balance: sales, plans with instalments, receipts, adjustments, vouchers.
class CustomerLedgerTest : public CompanyDatabaseTest {
protected:
    // The types SetUp inserts share both accounts, and a voucher line names an account and a
    // customer number but no type.
    static constexpr const char* kControl = "03-001-0001";
    static constexpr const char* kRent = "03-001-0002";

    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so without this
        // check the inserts would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto& [location, type] : {std::pair{1, "HP"}, std::pair{1, "CR"}, std::pair{2, "HP"}})
            CollectionType(location, type, kControl).hireDebtorAccount(kRent).hireSale().insert(connection());
    }

    // A negative total records a return. Voucher 0 means none and is stored as NULL; otherwise it
    // is the DetID of a voucher that already carries the sale.
    void sale(int location, int docNo, const char* type, int customer, const char* totamt, long long voucher = 0)
    {
        run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, totamt, LinkDetID) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {location, docNo, QDate(2026, 1, 5), type, customer, money(totamt),
             voucher ? db::Value(voucher) : db::Value()});
    }

    // The instalments cover bill less advance plus hire: 1200 - 200 + 300 = 1300, matched by 400,
    // 450 and 450. The caller keeps that sum right.
    struct Plan {
        const char* bill;
        const char* advance;
        const char* hire;
        const char* service = "0";
        bool inactive = false;
    };
    void plan(int location, int docNo, const char* type, int customer, const Plan& plan)
    {
        run("INSERT INTO PSINSTLH (LocID, DocNo, BillAmt, Advance, HireAmt, ServiceAmt, CustID, TypeID, Inactive)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {location, docNo, money(plan.bill), money(plan.advance), money(plan.hire), money(plan.service), customer,
             type, plan.inactive ? 1 : 0});
    }
    void instalment(int location, int planNo, int insNo, QDate due, const char* amount)
    {
        run("INSERT INTO PSINSTLD (LocID, DocID, InsNo, dueDate, InsAmt, RecAmt) VALUES (?, ?, ?, ?, ?, 0)",
            {location, planNo, insNo, due, money(amount)});
    }

    // A receipt credits total less surcharge and service plus discount: 450 - 30 - 20 + 10 takes
    // 410 off the balance. A saleNo of 0 ties it to no sale.
    struct Receipt {
        const char* total;
        const char* surcharge = "0";
        const char* service = "0";
        const char* discount = "0";
        int saleNo = 0;
        int status = 0;
        QDate date = QDate(2026, 2, 1);
    };
    void receipt(int location, int recId, const char* type, int customer, const Receipt& r)
    {
        run("INSERT INTO PSPYRECH (RecID, LocID, DocDate, CustLocID, TypeID, CustID, DocNo, TotalAmt, SurchAmt,"
            " ServiceChrgs, Disc, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {recId, location, r.date, location, type, customer, r.saleNo, money(r.total), money(r.surcharge),
             money(r.service), money(r.discount), r.status});
    }

    // Kind 0 write-off, 1 discount; a transfer names its side 2.
    void adjustment(int docNo, int kind, const char* type, int customer, const char* amount)
    {
        run("INSERT INTO PSADJ (LocID, DocNo, TransType, TrTypeID1, CustID1, Amount1) VALUES (1, ?, ?, ?, ?, ?)",
            {docNo, kind, type, customer, money(amount)});
    }
    // The first customer takes over the amount from the second: 300 turns balances of 100 and 1000
    // into 400 and 700.
    void transfer(int docNo, const char* type, int customer, int location2, const char* type2, int customer2,
                  const char* amount)
    {
        run("INSERT INTO PSADJ (LocID, DocNo, TransType, TrTypeID1, CustID1, Amount1, LocID2, TrTypeID2, CustID2)"
            " VALUES (1, ?, 2, ?, ?, ?, ?, ?, ?)",
            {docNo, type, customer, money(amount), location2, type2, customer2});
    }

    // One voucher line on a customer account, with its balancing line.
    void voucherLine(long long detId, const char* account, int customer, const char* amount)
    {
        run("INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate) VALUES (?, 'JV', ?, 1, ?)",
            {detId, detId, QDate(2026, 1, 1)});
        // Ten times detId leaves room for both lines' ids, so different vouchers never share one.
        run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Amount) VALUES (?, ?, ?, ?, ?)",
            {detId * 10, detId, account, customer, money(amount)});
        run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Amount) VALUES (?, ?, '05-001-0001', 0, ?)",
            {detId * 10 + 1, detId, -money(amount)});
    }

    // Records each instalment row an update writes.
    using Instalment = std::tuple<int, int, int>;  // LocID, DocID, InsNo
    // Call this after the setup writes, and once per test. The trigger also fires when an update
    // stores the same values, which exposes needless writes.
    void watchUpdates()
    {
        run("CREATE TABLE Touched (LocID INTEGER, DocID INTEGER, InsNo INTEGER)");
        if (backend() == db::Backend::SQLite) {
            run("CREATE TRIGGER PSINSTLDTouched AFTER UPDATE ON PSINSTLD"
                " BEGIN INSERT INTO Touched VALUES (NEW.LocID, NEW.DocID, NEW.InsNo); END");
        } else {
            // PostgreSQL triggers run a function, so it must exist before the trigger is created.
            run("CREATE FUNCTION touched() RETURNS trigger LANGUAGE plpgsql AS"
                " $$ BEGIN INSERT INTO Touched VALUES (NEW.LocID, NEW.DocID, NEW.InsNo); RETURN NEW; END $$");
            run("CREATE TRIGGER PSINSTLDTouched AFTER UPDATE ON PSINSTLD FOR EACH ROW EXECUTE FUNCTION touched()");
        }
    }
    // A row updated twice appears once, and rows accumulate across calls.
    std::set<Instalment> touched()
    {
        std::set<Instalment> rows;
        db::Query read(connection(), "SELECT LocID, DocID, InsNo FROM Touched");
        read.exec();
        while (read.next())
            rows.insert({int(read.integer("LocID")), int(read.integer("DocID")), int(read.integer("InsNo"))});
        return rows;
    }

    static core::Decimal money(const char* text) { return *core::Decimal::parse(text); }
};

}  // namespace testsupport

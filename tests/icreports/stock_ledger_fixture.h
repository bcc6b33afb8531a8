#pragma once

#include "stock_report_test.h"

#include "support/decimal_literal.h"


// The fixture ledger, dated 2026 (stock units; rates per stock unit):
// - Basmati Rice (01-01-01-0001): received 10 at 5 at location 1 on 10/01,
//   2 returned on 15/01, 5 transferred to location 2 on 01/02, 1 consumed
//   on 05/02, 12 received in a unit of 12 at 4 on 01/03; at location 2 two
//   sold on 10/02 and one of them returned on 12/02.
// - Olive Oil (01-02-01-0001): 4 received at 3 on 05/01, 2 taken by an
//   assembly on 20/02 that produced one Corn Oil (01-02-01-0002) worth 6
//   and one wasted.
// - Cotton Lawn (02-01-01-0001): serial numbers SN-1 and SN-2 received at
//   40 on 20/01, SN-1 sold on 25/02.
// - Khaddar (02-01-01-0002): 3 received at 2 at location 2 on 05/01, 4
//   sold on 10/02 (one short), 1 received on 15/02: empty, and below 0 for
//   a while.
class StockLedgerFixture : public StockReportTest {
protected:
    void SetUp() override
    {
        StockReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::LedgerDocuments d(connection());
        const QString rice = "01-01-01-0001", olive = "01-02-01-0001", corn = "01-02-01-0002",
                      lawn = "02-01-01-0001", khaddar = "02-01-01-0002";
        d.receipt(1, 1, QDate(2026, 1, 10), rice, dec("10"), dec("1"), dec("5"));
        d.purchaseReturn(1, 1, QDate(2026, 1, 15), rice, dec("2"), dec("1"), dec("5"));
        d.transfer(1, 2, 1, QDate(2026, 2, 1), rice, dec("5"), dec("1"), dec("5"));
        d.consumption(1, 1, QDate(2026, 2, 5), rice, dec("1"), dec("1"), dec("5"));
        d.receipt(1, 2, QDate(2026, 3, 1), rice, dec("1"), dec("12"), dec("4"));
        d.sale(2, 1, QDate(2026, 2, 10), rice, dec("2"), dec("1"), dec("5"));
        d.sale(2, 2, QDate(2026, 2, 12), rice, dec("-1"), dec("1"), dec("5"));
        d.receipt(1, 3, QDate(2026, 1, 5), olive, dec("4"), dec("1"), dec("3"));
        d.assembly(1, 1, QDate(2026, 2, 20), 9, olive, dec("2"), dec("1"), dec("3"), dec("6"));
        d.assembly(1, 1, QDate(2026, 2, 20), 7, corn, dec("1"), dec("1"), dec("6"), dec("6"));
        d.assembly(1, 1, QDate(2026, 2, 20), 8, corn, dec("1"), dec("1"), dec("0"), dec("0"));
        d.receipt(1, 4, QDate(2026, 1, 20), lawn, dec("1"), dec("1"), dec("40"), "SN-1");
        d.receipt(1, 4, QDate(2026, 1, 20), lawn, dec("1"), dec("1"), dec("40"), "SN-2");
        d.sale(1, 3, QDate(2026, 2, 25), lawn, dec("1"), dec("1"), dec("40"), "SN-1");
        d.receipt(2, 1, QDate(2026, 1, 5), khaddar, dec("3"), dec("1"), dec("2"));
        d.sale(2, 3, QDate(2026, 2, 10), khaddar, dec("4"), dec("1"), dec("2"));
        d.receipt(2, 2, QDate(2026, 2, 15), khaddar, dec("1"), dec("1"), dec("2"));
    }
};

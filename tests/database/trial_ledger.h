#pragma once

#include "core/decimal.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "support/builders/account.h"
#include "support/builders/sub_account.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace testsupport {

// A small ledger for the trial balances of February 2026: cash and
// creditors opened in January, a posted voucher on each end of February
// (the receivables carry two customers), an unposted one inside it and a
// posted one after it. The bank, a mixed party account, a third customer
// and the whole of segment 30 have no lines.
//
// Closings at 28/02/2026: cash 600 (opening 500, debit 100), receivables
// 200 (customer 1 300, customer 2 -100), creditors -800 (opening -500,
// credit 300).
struct TrialLedgerLine {
    const char* account;
    int subAccId;
    const char* amount;
};

inline std::int64_t insertTrialVoucher(db::Connection& c, std::int64_t detId, const QDate& date, bool posted,
                                       const std::vector<TrialLedgerLine>& lines)
{
    db::execute(c,
                "INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, Posted)"
                " VALUES (?, 'JV', 0, ?, ?, ?, 'ayesha', ?)",
                {static_cast<long long>(detId), static_cast<long long>(detId), date.month(), date, posted ? 1 : 0});
    for (const TrialLedgerLine& line : lines)
        db::execute(c,
                    "INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, Amount)"
                    " VALUES ((SELECT COALESCE(MAX(DetailID), 0) + 1 FROM GLTRD), ?, ?, ?, 'n', ?)",
                    {static_cast<long long>(detId), line.account, line.subAccId, *core::Decimal::parse(line.amount)});
    return detId;
}

inline void insertTrialLedger(db::Connection& c)
{
    using Named = std::pair<const char*, const char*>;
    for (const Named& s : {Named{"10", "Assets"}, Named{"20", "Liabilities"}, Named{"30", "Reserve"}})
        db::execute(c, "INSERT INTO GLSEG1 (Seg1ID, SegmentName) VALUES (?, ?)", {s.first, s.second});
    for (const Named& s : {Named{"10-100", "Cash and bank"}, Named{"10-200", "Receivables"},
                           Named{"20-100", "Payables"}, Named{"30-100", "Funds"}})
        db::execute(c, "INSERT INTO GLSEG2 (Seg2ID, SegmentName) VALUES (?, ?)", {s.first, s.second});
    struct Account {
        const char* id;
        const char* name;
        int subLedger;
        int slType;
    };
    for (const Account& a : {Account{"10-100-0001", "Cash in hand", 0, 0}, {"10-100-0002", "Bank current", 0, 0},
                             {"10-200-0001", "Debtors", 1, 2}, {"10-200-0002", "Agents", 1, 3},
                             {"20-100-0001", "Creditors", 0, 1}, {"30-100-0001", "General fund", 0, 0}}) {
        const QString id = QString::fromLatin1(a.id);
        testsupport::Account(id, a.name).segmentsOfCode().subLedger(a.subLedger).slType(a.slType).insert(c);
    }
    for (const auto& [id, name] : {std::pair{1, "Ali Raza"}, std::pair{2, "Sara Khan"}, std::pair{3, "Zain Malik"}})
        testsupport::addSubAccount(c, "10-200-0001", id, name);
    insertTrialVoucher(c, 1, QDate(2026, 1, 15), true, {{"10-100-0001", 0, "500"}, {"20-100-0001", 0, "-500"}});
    insertTrialVoucher(c, 2, QDate(2026, 2, 1), true, {{"10-200-0001", 1, "300"}, {"20-100-0001", 0, "-300"}});
    insertTrialVoucher(c, 3, QDate(2026, 2, 28), true, {{"10-100-0001", 0, "100"}, {"10-200-0001", 2, "-100"}});
    insertTrialVoucher(c, 4, QDate(2026, 2, 10), false, {{"10-100-0001", 0, "1000"}, {"20-100-0001", 0, "-1000"}});
    insertTrialVoucher(c, 5, QDate(2026, 3, 1), true, {{"10-100-0001", 0, "7"}, {"20-100-0001", 0, "-7"}});
}

}  // namespace testsupport

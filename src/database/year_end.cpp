/*
 * Closes a fiscal year by reading its bounds from GLSetup, refusing it if one of its vouchers is
 * out of balance, and writing one voucher that reverses the expense and revenue balances into the
 * closing account. The helpers pass a FiscalYear and a list of ClosingLine along, and all run on
 * the connection whose transaction sp_YearEnd opens. The balances are summed before the closing
 * voucher exists, and the fiscal dates move on last, since the earlier steps depend on the old
 * ones.
 */
#include "database/year_end.h"

#include "core/decimal.h"
#include "core/error.h"
#include "database/gl_new_doc_no.h"
#include "database/row_stamps.h"
#include "database/voucher_ids.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

#include <QDate>

#include <vector>

namespace database {

namespace {

// The values are copied out of GLSetup once; companyId is kept so that the final update changes
// the same row.
struct FiscalYear {
    QString companyId;
    QDate start;
    QDate end;
    QString closingAccount;
};

// The amount is what the voucher line will carry, so for an ordinary account it is the opposite of
// the balance.
struct ClosingLine {
    QString accountId;
    long long subAccId = 0;
    core::Decimal amount;
};

// Trimming makes a closing account of blanks count as not set. All three refusals come before
// anything is written.
FiscalYear fiscalYear(db::Connection& connection)
{
    db::Query setup(connection, "SELECT CompanyID, FiscalStartDate, FiscalEndDate, ClosingAcc FROM GLSetup");
    setup.exec();
    if (!setup.next())
        throw core::Error(QStringLiteral("The company options are not set up."));
    FiscalYear year{setup.text("CompanyID"), setup.date("FiscalStartDate"), setup.date("FiscalEndDate"),
                    setup.text("ClosingAcc").trimmed()};
    // The values needed are already copied, so the result is read out before other statements use
    // the connection.
    setup.readToEnd();
    if (year.closingAccount.isEmpty())
        throw core::Error(QStringLiteral("The closing account is not set in the company options."));
    if (!year.start.isValid() || !year.end.isValid())
        throw core::Error(QStringLiteral("The fiscal year's start and end dates are not set in the company options."));
    return year;
}

// The join supplies the date, which limits the test to this year, both end dates included. No
// matching row gives an invalid value, which means the year may be closed; otherwise the message
// names one such voucher, even if there are several.
void refuseOutOfBalance(db::Connection& connection, const FiscalYear& year)
{
    const QVariant voucher = db::scalar(connection,
                                        "SELECT h.DocNo FROM OutOfTrial o JOIN GLTRH h ON h.DetID = o.DetID"
                                        " WHERE h.DocDate BETWEEN ? AND ?",
                                        {year.start, year.end});
    if (voucher.isValid())
        throw core::Error(QStringLiteral("Voucher %1 of the fiscal year is out of balance.").arg(voucher.toString()));
}

// What clears the year's expense and revenue balances, with the closing
// account's line last taking their sum.
std::vector<ClosingLine> closingLines(db::Connection& connection, const FiscalYear& year)
{
    // Sums per account and sub-account, so each pair gets its own clearing line. Posted is not
    // part of the condition: unposted vouchers count as well.
    db::Query balances(connection,
                       "SELECT d.AccountID, d.SubAccID, ROUND(SUM(d.Amount), 2) AS Balance FROM GLTRD d"
                       " JOIN GLTRH h ON h.DetID = d.DetID"
                       " JOIN GLAMF a ON a.AccountID = d.AccountID"
                       " JOIN GLSEG1 s ON s.Seg1ID = a.Segment1"
                       " WHERE h.DocDate BETWEEN ? AND ? AND s.Family IN (2, 3)"
                       " GROUP BY d.AccountID, d.SubAccID ORDER BY d.AccountID, d.SubAccID");
    balances.exec({year.start, year.end});
    std::vector<ClosingLine> lines;
    core::Decimal total;
    while (balances.next()) {
        // Rounded again as a decimal so that the zero test, the line and the running total all use
        // the same two-place value.
        const core::Decimal balance = balances.decimal("Balance").round(2);
        if (balance.isZero())
            continue;
        // Balances of 700.00 and -1000.00 give lines of -700.00 and 1000.00 and a total of
        // -300.00. The closing line takes that total unchanged, and -700.00 + 1000.00 - 300.00 is
        // 0, so the voucher balances.
        lines.push_back({balances.text("AccountID"), static_cast<long long>(balances.integer("SubAccID")), -balance});
        total += balance;
    }
    // With no lines the list stays empty, which tells sp_YearEnd to write no voucher. Balances
    // that cancel out, such as 500.00 and -500.00, still get a closing line, with amount 0.
    if (!lines.empty())
        lines.push_back({year.closingAccount, 0, total});
    return lines;
}

// Needs the caller's transaction for the ids and at least one line, since a count of 0 makes
// takeVoucherIds throw.
void writeVoucher(db::Connection& connection, const FiscalYear& year, const std::vector<ClosingLine>& lines,
                  const QString& user)
{
    const StampColumns headerStamps{.auditUser = "AuditUser", .auditTime = "AuditTime"};
    // Besides the stamps this list holds DocDate and Posted; it is appended to the fields in the
    // callback below.
    const db::Fields stamps = stamped(connection, {{"DocDate", year.end}, {"Posted", 0}}, headerStamps, user);
    const std::int64_t detId = takeVoucherIds(connection, VoucherId::Header);
    const VoucherPeriod period{QStringLiteral("JV"), 0, year.end.month(), year.end.year()};
    db::RowWriter headers(connection, "GLTRH");
    insertVoucherWithNextNumber(connection, period, [&](std::int64_t number) {
        // The list is built inside the callback because DocNo is known only there.
        db::Fields fields{{"DetID", static_cast<long long>(detId)},
                          {"BookID", period.bookId},
                          {"ConfigID", 0},
                          {"DocNo", static_cast<long long>(number)},
                          {"DocMonth", period.month}};
        fields.insert(fields.end(), stamps.begin(), stamps.end());
        headers.insert(fields);
    });
    std::int64_t detailId = takeVoucherIds(connection, VoucherId::Line, static_cast<int>(lines.size()));
    db::Query insert(connection, "INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, Amount)"
                                 " VALUES (?, ?, ?, ?, ?, ?)");
    const QString narration = QStringLiteral("Year End %1 to %2")
                                  .arg(year.start.toString(QStringLiteral("dd-MMM-yyyy")),
                                       year.end.toString(QStringLiteral("dd-MMM-yyyy")));
    for (const ClosingLine& line : lines)
        insert.exec({static_cast<long long>(detailId++), static_cast<long long>(detId), line.accountId, line.subAccId,
                     narration, line.amount});
}

}  // namespace

void sp_YearEnd(db::Connection& connection, const QString& user)
{
    db::Transaction transaction(connection);
    const FiscalYear year = fiscalYear(connection);
    refuseOutOfBalance(connection, year);
    const std::vector<ClosingLine> lines = closingLines(connection, year);
    if (!lines.empty())
        writeVoucher(connection, year, lines, user);
    // The next year runs from the day after this one to the day before the
    // start a year on, so a year ending in February keeps its 29th.
    const QDate nextStart = year.end.addDays(1);
    // For a year ending 28 February 2023 the next starts on 1 March 2023; a year on is 1 March
    // 2024, and one day less gives 29 February 2024.
    db::execute(connection, "UPDATE GLSetup SET FiscalStartDate = ?, FiscalEndDate = ? WHERE CompanyID = ?",
                {nextStart, nextStart.addYears(1).addDays(-1), year.companyId});
    transaction.commit();
}

}  // namespace database

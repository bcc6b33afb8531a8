#pragma once

#include "core/decimal.h"
#include "gl/vouchers/voucher_line.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace gl {

// Debit and credit totals of the stored lines, kept as numbers.
struct VoucherTotals {
    core::Decimal debit;
    core::Decimal credit;
    core::Decimal outOf() const { return debit - credit; }
};

// How the two voucher grids differ: when a typed row is stored (after
// every cell on a defined book, on leaving the row in the journal) and
// where a new line's narration comes from (the narration box, or the
// narration typed last).
enum class LineStore { AfterEveryCell, OnLeavingRow };

// The rules of a voucher line while it is typed, for both grids: what an
// accepted cell does to its line, the account and sub-ledger checks
// against the chart, the row checks and the totals. Reads go through the
// screen's connection; names are looked up with bound values.
class VoucherLineModel {
public:
    VoucherLineModel(db::Connection& connection, LineStore store) : connection_(connection), store_(store) {}

    LineStore store() const { return store_; }
    db::Connection* connection() const { return &connection_; }
    // The narration a line takes when its account is checked while its own
    // narration is blank; every accepted narration cell becomes it.
    const QString& defaultNarration() const { return defaultNarration_; }
    void setDefaultNarration(const QString& narration) { defaultNarration_ = narration; }

    // A cell's new value accepted: the per-column rule. Returns a message
    // to show (an inactive account), empty for none.
    QString acceptCell(VoucherLine& line, int column);
    // Looks the line's account and sub-ledger account up again and fills
    // the titles and the balance (a restored or loaded line); an account
    // gone from the chart leaves the line untitled, so the row checks stop it.
    void retitle(VoucherLine& line) const;

    // The first row check the line fails, empty when it may be stored.
    static QString refusal(const VoucherLine& line);
    // As above, with the line's debit and credit cells already read.
    static QString refusal(const VoucherLine& line, core::Decimal debit, core::Decimal credit);
    static VoucherTotals totals(const std::vector<VoucherLine>& lines);
    // An amount cell as accepted: its leading number at 2 decimals, half
    // to even, so what shows is what is stored.
    static core::Decimal cellAmount(const QString& text);
    // The same from the cell's leading number already read.
    static core::Decimal cellAmount(core::Decimal number);

private:
    QString checkAccount(VoucherLine& line);
    void checkSubAccount(VoucherLine& line) const;
    static void acceptAmount(VoucherLine& line, int column);
    core::Decimal balanceOf(const QString& accountId, std::int64_t subId) const;

    db::Connection& connection_;
    LineStore store_;
    QString defaultNarration_;
};

}  // namespace gl

#pragma once

#include "core/decimal.h"
#include "pos/payment/payment_line.h"

#include <QChar>
#include <QString>

#include <vector>

namespace pos {

// Where the receipt screen's payment grid differs from the sale's dialog.
struct PaymentLinesOptions {
    // The dialog shows mode types as "Cash", "Credit Card", "Cheque"; the
    // receipt shows the number.
    bool namedModeTypes = true;
    // Deleting any line of the dialog empties it; the receipt deletes one.
    bool deleteClearsAll = true;
    // The receipt's row check: post-dated cheques only, on or after the
    // document date, numbers for cards and cheques, well-formed dates.
    bool receiptRowChecks = false;

    static PaymentLinesOptions saleDialog() { return {}; }
    static PaymentLinesOptions receiptGrid() { return {false, false, true}; }
};

struct PaymentTotals {
    core::Decimal total;
    core::Decimal cashReceivable;  // the lines of cash modes
};

// The payment lines of one sale or receipt, rows from 0, in the order typed.
class PaymentLines {
public:
    explicit PaymentLines(PaymentLinesOptions options = {}) : options_(options) {}

    const PaymentLinesOptions& options() const { return options_; }
    const std::vector<PaymentLine>& lines() const { return lines_; }
    int size() const { return static_cast<int>(lines_.size()); }
    bool empty() const { return lines_.empty(); }
    const PaymentLine& at(int row) const { return lines_.at(static_cast<std::size_t>(row)); }

    void append(PaymentLine line) { lines_.push_back(std::move(line)); }
    void replace(int row, PaymentLine line) { lines_.at(static_cast<std::size_t>(row)) = std::move(line); }
    // One line, or every line where the options say so.
    void remove(int row);
    // One line whatever the options: a grid's own row deletion, which is
    // told of one row gone.
    void eraseOne(int row) { lines_.erase(lines_.begin() + row); }
    void clear() { lines_.clear(); }

    PaymentTotals totals() const;
    // The mode type column as the grid shows it.
    QString modeTypeText(int modeType) const;

    // The mode number and amount columns take only digits, "-", "." and
    // backspace; the others take every key.
    static bool acceptsKey(int column, QChar key);

    static constexpr int kModeIdColumn = 0;
    static constexpr int kAmountColumn = 4;

private:
    PaymentLinesOptions options_;
    std::vector<PaymentLine> lines_;
};

// Cash receivable less the cash handed over, the number the typed text
// begins with (0 when none); negative when the customer gets change.
core::Decimal cashBalance(core::Decimal cashReceivable, const QString& cashReceivedText);

}  // namespace pos

#pragma once

#include "pos/payment/payment_lines.h"
#include "widgets/grid_source.h"

namespace pos {

// Payment lines as the rows of a payment grid: columns 0 mode number,
// 1 description, 2 cheque or approval number, 3 cheque date, 4 amount,
// 5 mode type.
class PaymentLinesSource : public widgets::GridSource {
public:
    explicit PaymentLinesSource(PaymentLines& lines) : lines_(lines) {}

    int rowCount() const override { return lines_.size(); }
    int columnCount() const override { return kPaymentColumns; }
    QVariant value(int row, int col) const override;

    bool isWritable() const override { return true; }
    void appendRow(const QList<QVariant>& cells) override;
    void writeRow(int row, const QList<std::optional<QVariant>>& cells) override;
    void removeRow(int row) override { lines_.eraseOne(row); }

    static constexpr int kPaymentColumns = 6;
    // A line of the cells given, the others as in `line`.
    static PaymentLine withCells(PaymentLine line, const QList<std::optional<QVariant>>& cells);

private:
    PaymentLines& lines_;
};

}  // namespace pos

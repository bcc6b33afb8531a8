#pragma once

#include "gl/accountposting/rules/inventory_posting_rule.h"

namespace gl::accountposting {

enum class ReceiptKind { Receipt = 0, Return = 1 };

// Receipts from vendors and returns to vendors: the vendor's bill, the
// withholding tax, the stock of each item segment (a return's at cost, with
// the difference to its value on the cost account) and the refundable taxes.
class ReceiptPostingRule : public InventoryPostingRule {
public:
    ReceiptPostingRule(ReceiptKind kind, const common::Inventory& options);

    QString kindName() const override;
    QString statusText() const override;
    QString bookId(const common::Inventory& options) const override;
    FailureForm failureForm() const override { return FailureForm::Long; }
    std::vector<PostingDocument> unposted(db::Connection& company) override;
    std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) override;
    std::optional<HeaderRead> headerRead() const override;

private:
    // One stock line per item segment; a return's also its cost difference.
    void appendStockLines(db::Connection& company, const PostingDocument& document, const QString& narration,
                          std::vector<VoucherLine>& lines);

    ReceiptKind kind_;
    QString withholdingAccount_;
};

}  // namespace gl::accountposting

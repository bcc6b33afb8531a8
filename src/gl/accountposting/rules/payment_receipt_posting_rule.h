#pragma once

#include "gl/accountposting/rules/pos_posting_rule.h"

namespace gl::accountposting {

// Payment receipts (PSPYRECHV, lines PSPYRECDV) whose TotalAmt is not 0:
// the payment modes' accounts are debited with what was received, the
// customer's principal and rent accounts credited, surcharge and service
// charges credited to income; a discount is split between principal and
// rent, and a hire customer's rent moves from unearned to rental income.
// Service charges paid in cash are carried by the collection account.
class PaymentReceiptPostingRule : public PosPostingRule {
public:
    PaymentReceiptPostingRule();
    std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) override;
    std::optional<HeaderRead> headerRead() const override;
};

}  // namespace gl::accountposting

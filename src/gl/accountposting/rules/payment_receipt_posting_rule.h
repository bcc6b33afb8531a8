#pragma once

#include "gl/accountposting/posting_rule.h"

namespace gl::accountposting {

// Payment receipts (PSPYRECHV, lines PSPYRECDV) whose TotalAmt is not 0:
// the payment modes' accounts are debited with what was received, the
// customer's principal and rent accounts credited, surcharge and service
// charges credited to income; a discount is split between principal and
// rent, and a hire customer's rent moves from unearned to rental income.
// Service charges paid in cash are carried by the collection account.
class PaymentReceiptPostingRule : public PostingRule {
public:
    QString kindName() const override;
    QString statusText() const override;
    QString bookId(const common::Inventory& options) const override;
    FailureForm failureForm() const override;
    std::vector<PostingDocument> unposted(db::Connection& company) override;
    std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) override;
};

}  // namespace gl::accountposting

#pragma once

#include "gl/accountposting/posting_rule.h"

namespace gl::accountposting {

// Sale adjustments (PSADJ): a write-off or discount credits the customer
// and charges the write-off or discount account; a transfer debits the
// first customer and credits the second. A hire customer's principal and
// rent parts go to their own accounts, the rent through unearned income.
class AdjustmentPostingRule : public PostingRule {
public:
    QString kindName() const override;
    QString statusText() const override;
    QString bookId(const common::Inventory& options) const override;
    FailureForm failureForm() const override;
    std::vector<PostingDocument> unposted(db::Connection& company) override;
    std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) override;
};

}  // namespace gl::accountposting

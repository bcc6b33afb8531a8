#pragma once

#include "gl/accountposting/rules/pos_posting_rule.h"

namespace gl::accountposting {

// Sale adjustments (PSADJ): a write-off or discount credits the customer
// and charges the write-off or discount account; a transfer debits the
// first customer and credits the second. A hire customer's principal and
// rent parts go to their own accounts, the rent through unearned income.
class AdjustmentPostingRule : public PosPostingRule {
public:
    AdjustmentPostingRule();
    std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) override;
    std::optional<HeaderRead> headerRead() const override;
};

}  // namespace gl::accountposting

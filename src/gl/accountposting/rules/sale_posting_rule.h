#pragma once

#include "gl/accountposting/rules/pos_posting_rule.h"
#include "gl/accountposting/rules/sale_rule_options.h"

#include <optional>

namespace gl::accountposting {

// Sales and sale returns (PSSALEH, lines PSSALED); a return's negative
// amounts mirror its sale's voucher. The customer (or a cash sale's
// control account) is debited with the bill, discount, promotion and the
// commissions with theirs; FED, each payable tax and sales are credited,
// each item segment's stock with its cost, and cost of sales debited.
class SalePostingRule : public PosPostingRule {
public:
    SalePostingRule();
    // Also reads the options the run's lines are made under.
    std::vector<PostingDocument> unposted(db::Connection& company) override;
    std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) override;
    std::optional<HeaderRead> headerRead() const override;

private:
    std::optional<SaleRuleOptions> options_;
};

}  // namespace gl::accountposting

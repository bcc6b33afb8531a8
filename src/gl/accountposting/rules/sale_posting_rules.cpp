/*
 * Builds a new set of rule objects on each call and passes their ownership to the caller; the
 * order of the push_back calls is the order of the returned vector.
 */
#include "gl/accountposting/rules/sale_posting_rules.h"

#include "gl/accountposting/rules/adjustment_posting_rule.h"
#include "gl/accountposting/rules/payment_receipt_posting_rule.h"
#include "gl/accountposting/rules/sale_posting_rule.h"

namespace gl::accountposting {

std::vector<std::unique_ptr<PostingRule>> salePostingRules()
{
    std::vector<std::unique_ptr<PostingRule>> rules;
    rules.push_back(std::make_unique<SalePostingRule>());
    rules.push_back(std::make_unique<PaymentReceiptPostingRule>());
    rules.push_back(std::make_unique<AdjustmentPostingRule>());
    return rules;
}

}  // namespace gl::accountposting

#pragma once

#include "gl/accountposting/posting_rule.h"

#include <memory>
#include <vector>

namespace gl::accountposting {

// The rules of the point-of-sale kinds in the run's order: sales, payment
// receipts, POS adjustments.
std::vector<std::unique_ptr<PostingRule>> salePostingRules();

}  // namespace gl::accountposting

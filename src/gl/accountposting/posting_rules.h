#pragma once

#include "gl/accountposting/posting_rule.h"

#include <memory>
#include <vector>

namespace gl::accountposting {

// The rule of every kind the run posts, in the run's fixed order:
// receipts, receipt returns, transfers, consumptions, sales, payment
// receipts, POS adjustments, assemblies.
std::vector<std::unique_ptr<PostingRule>> allPostingRules(const common::Inventory& options);

}  // namespace gl::accountposting

#pragma once

#include "gl/accountposting/posting_rule.h"
#include "gl/accountposting/statement_cache.h"

namespace gl::accountposting {

// A rule of an inventory document kind: the inventory options whose
// segment link groups its lines, and its statements kept for the run.
class InventoryPostingRule : public PostingRule {
public:
    explicit InventoryPostingRule(const common::Inventory& options) : options_(options) {}

protected:
    const common::Inventory& options_;
    StatementCache statements_;
};

}  // namespace gl::accountposting

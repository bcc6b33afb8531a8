/*
 * Answers the posting run's questions about a point-of-sale kind from the data given at
 * construction; derived rules add the voucher lines.
 */
#include "gl/accountposting/rules/pos_posting_rule.h"

#include "common/inventory.h"

#include <utility>

namespace gl::accountposting {

PosPostingRule::PosPostingRule(PosPostingKind kind) : kind_(std::move(kind)) {}

QString PosPostingRule::kindName() const
{
    return kind_.name;
}

QString PosPostingRule::statusText() const
{
    return kind_.status;
}

QString PosPostingRule::bookId(const common::Inventory& options) const
{
    // Calls the option getter the kind points to; book defaults to null, so each kind must set it.
    return (options.*kind_.book)();
}

FailureForm PosPostingRule::failureForm() const
{
    return kind_.failureForm;
}

std::vector<PostingDocument> PosPostingRule::unposted(db::Connection& company)
{
    return selectUnposted(company, kind_.selection);
}

}  // namespace gl::accountposting

#pragma once

#include "gl/accountposting/rules/inventory_posting_rule.h"

namespace gl::accountposting {

// Stock transfers: per item segment, the from-location's stock account
// gives the stored value (A), the to-location's takes quantity × cost (B)
// and the rest of the stored value (C).
class TransferPostingRule : public InventoryPostingRule {
public:
    using InventoryPostingRule::InventoryPostingRule;

    QString kindName() const override { return QStringLiteral("Transfers"); }
    QString statusText() const override { return QStringLiteral("Posting Transfers..."); }
    QString bookId(const common::Inventory& options) const override;
    FailureForm failureForm() const override { return FailureForm::Short; }
    std::vector<PostingDocument> unposted(db::Connection& company) override;
    std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) override;
    std::optional<HeaderRead> headerRead() const override;
};

}  // namespace gl::accountposting

#pragma once

#include "gl/accountposting/rules/inventory_posting_rule.h"

namespace gl::accountposting {

// Consumptions: each item segment's stock account at the location gives the
// value consumed; the cost centre's account takes the total.
class ConsumptionPostingRule : public InventoryPostingRule {
public:
    using InventoryPostingRule::InventoryPostingRule;

    QString kindName() const override { return QStringLiteral("Consumptions"); }
    QString statusText() const override { return QStringLiteral("Posting Consumptions..."); }
    QString bookId(const common::Inventory& options) const override;
    FailureForm failureForm() const override { return FailureForm::Short; }
    std::vector<PostingDocument> unposted(db::Connection& company) override;
    std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) override;
    std::optional<HeaderRead> headerRead() const override;
};

}  // namespace gl::accountposting

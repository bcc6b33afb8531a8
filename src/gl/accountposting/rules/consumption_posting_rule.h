#pragma once

#include "gl/accountposting/posting_rule.h"
#include "gl/accountposting/statement_cache.h"

namespace gl::accountposting {

// Consumptions: each item segment's stock account at the location gives the
// value consumed; the cost centre's account takes the total.
class ConsumptionPostingRule : public PostingRule {
public:
    explicit ConsumptionPostingRule(const common::Inventory& options) : options_(options) {}

    QString kindName() const override { return QStringLiteral("Consumptions"); }
    QString statusText() const override { return QStringLiteral("Posting Consumptions..."); }
    QString bookId(const common::Inventory& options) const override;
    FailureForm failureForm() const override { return FailureForm::Short; }
    std::vector<PostingDocument> unposted(db::Connection& company) override;
    std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) override;

private:
    const common::Inventory& options_;
    StatementCache statements_;
};

}  // namespace gl::accountposting

#pragma once

#include "gl/accountposting/rules/inventory_posting_rule.h"

namespace gl::accountposting {

// Assemblies: per item segment and line type, raw materials (type 9) leave
// the segment's stock account and produced items enter it.
class AssemblyPostingRule : public InventoryPostingRule {
public:
    using InventoryPostingRule::InventoryPostingRule;

    QString kindName() const override { return QStringLiteral("Assemblies"); }
    QString statusText() const override { return QStringLiteral("Posting Assemblies..."); }
    QString bookId(const common::Inventory& options) const override;
    FailureForm failureForm() const override { return FailureForm::Long; }
    // Those with a line of value, and those revalued to zero that still
    // link a voucher of the book (it loses its lines).
    std::vector<PostingDocument> unposted(db::Connection& company) override;
    std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) override;
};

}  // namespace gl::accountposting

#pragma once

#include "gl/accountposting/posting_rule.h"
#include "gl/accountposting/statement_cache.h"
#include "gl/accountposting/unposted_selection.h"

namespace gl::accountposting {

// What tells the point-of-sale kinds apart before their lines: names, book,
// and where their waiting documents are.
struct PosPostingKind {
    QString name;
    QString status;
    const QString& (common::Inventory::*book)() const = nullptr;
    FailureForm failureForm = FailureForm::Short;
    UnpostedSelection selection;
};

// A point-of-sale kind: its documents are (LocID, number) rows of one
// table; its statements are kept for the run.
class PosPostingRule : public PostingRule {
public:
    explicit PosPostingRule(PosPostingKind kind);

    QString kindName() const override;
    QString statusText() const override;
    QString bookId(const common::Inventory& options) const override;
    FailureForm failureForm() const override;
    std::vector<PostingDocument> unposted(db::Connection& company) override;

protected:
    StatementCache statements_;

private:
    PosPostingKind kind_;
};

}  // namespace gl::accountposting

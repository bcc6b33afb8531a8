#pragma once

#include "gl/accountposting/posting_rule.h"

namespace gl::accountposting {

// What tells the point-of-sale kinds apart before their lines: names, book,
// and the statement that selects their waiting documents.
struct PosPostingKind {
    QString name;
    QString status;
    const QString& (common::Inventory::*book)() const = nullptr;
    FailureForm failureForm = FailureForm::Short;
    // The header table the run writes LinkDetID and Posted to, and the
    // column numbering its documents within the location (LocID).
    QString table;
    QString numberColumn;
    // Selects LocID, the number column, DocDate, AuditUser, OpenUser (with
    // openUserWhenLinked) and LinkDetID of the waiting documents, in order.
    QString selection;
    // A reused voucher's header takes the document's OpenUser.
    bool openUserWhenLinked = false;
};

// A point-of-sale kind: its documents are (LocID, number) rows of one table.
class PosPostingRule : public PostingRule {
public:
    explicit PosPostingRule(PosPostingKind kind);

    QString kindName() const override;
    QString statusText() const override;
    QString bookId(const common::Inventory& options) const override;
    FailureForm failureForm() const override;
    std::vector<PostingDocument> unposted(db::Connection& company) override;

private:
    PosPostingKind kind_;
};

}  // namespace gl::accountposting

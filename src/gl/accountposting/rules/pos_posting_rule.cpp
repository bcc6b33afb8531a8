#include "gl/accountposting/rules/pos_posting_rule.h"

#include "common/inventory.h"
#include "platform/db/query.h"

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
    return (options.*kind_.book)();
}

FailureForm PosPostingRule::failureForm() const
{
    return kind_.failureForm;
}

std::vector<PostingDocument> PosPostingRule::unposted(db::Connection& company)
{
    db::Query selection(company, kind_.selection);
    selection.exec();
    std::vector<PostingDocument> documents;
    while (selection.next()) {
        const auto locId = selection.integer("LocID");
        const auto number = selection.integer(kind_.numberColumn);
        PostingDocument document;
        document.table = kind_.table;
        document.keyColumns = {QStringLiteral("LocID"), kind_.numberColumn};
        document.keyValues = {QVariant::fromValue(locId), QVariant::fromValue(number)};
        document.docNo = QString::number(number);
        document.locId = int(locId);
        document.docDate = selection.date("DocDate");
        document.auditUser = selection.text("AuditUser");
        if (kind_.openUserWhenLinked)
            document.auditUserWhenLinked = selection.text("OpenUser");
        document.linkDetId = selection.integer("LinkDetID");
        documents.push_back(std::move(document));
    }
    return documents;
}

}  // namespace gl::accountposting

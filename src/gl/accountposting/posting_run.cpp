#include "gl/accountposting/posting_run.h"

#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/posting_rule.h"
#include "gl/accountposting/voucher_writer.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace gl::accountposting {

namespace {

db::Value boundKeyValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return static_cast<long long>(value.toLongLong());
    default:
        return value.toString();
    }
}

db::Fields documentKey(const PostingDocument& document)
{
    db::Fields key;
    for (qsizetype index = 0; index < document.keyColumns.size(); ++index)
        key.emplace_back(document.keyColumns[index], boundKeyValue(document.keyValues.value(index)));
    return key;
}

// The document's LinkDetID as it stands inside the transaction.
std::int64_t currentLink(db::Connection& company, const PostingDocument& document, const db::Fields& key)
{
    QStringList conditions;
    std::vector<db::Value> values;
    for (const auto& [column, value] : key) {
        conditions << company.dialect().quoteIdentifier(column) + QStringLiteral(" = ?");
        values.push_back(value);
    }
    return db::scalar(company,
                      QStringLiteral("SELECT LinkDetID FROM %1 WHERE %2")
                          .arg(company.dialect().quoteIdentifier(document.table), conditions.join(QStringLiteral(" AND "))),
                      values)
        .toLongLong();
}

QString longFailureText(const QString& description, const PostingDocument& document)
{
    return description + QStringLiteral("\r\rDoc. No.: ") + document.docNo + QStringLiteral("\rLocation: ") +
           QString::number(document.locId) + QStringLiteral("\r");
}

enum class DocumentOutcome { Posted, Skipped, LeftUnposted };

// One document in its own transaction. Throws what the rule or the
// database throws, with everything of the document rolled back.
DocumentOutcome postOneDocument(db::Connection& company, PostingRule& rule, const QString& bookId,
                                const PostingDocument& document, UnpostedDocument& left)
{
    db::Transaction transaction(company);
    const db::Fields key = documentKey(document);
    db::Fields unpostedKey = key;
    unpostedKey.emplace_back(QStringLiteral("Posted"), 0);
    db::RowWriter headers(company, document.table);
    // Another run may have posted it since the selection; the update also
    // holds the row until this document is done.
    if (headers.update({{QStringLiteral("Posted"), 0}}, unpostedKey) != 1)
        return DocumentOutcome::Skipped;
    PostingDocument current = document;
    current.linkDetId = currentLink(company, document, key);
    std::vector<VoucherLine> lines;
    try {
        lines = rule.lines(company, current);
    } catch (const DocumentLeftUnposted& refusal) {
        left.reason = refusal.description();
        return DocumentOutcome::LeftUnposted;
    }
    for (VoucherLine& line : lines)
        line.amount = roundedLine(line.amount);
    left.difference = voucherDifference(lines);
    if (!left.difference.isZero()) {
        left.reason = QStringLiteral("the voucher does not balance");
        return DocumentOutcome::LeftUnposted;
    }
    const bool linked = current.linkDetId != 0;
    const PostedVoucherHeader header{
        bookId, current.docDate,
        linked && current.auditUserWhenLinked ? *current.auditUserWhenLinked : current.auditUser, current.linkDetId};
    const WrittenVoucher voucher = writePostedVoucher(company, header, lines);
    headers.update({{QStringLiteral("LinkDetID"), static_cast<long long>(voucher.detId)}, {QStringLiteral("Posted"), 1}},
                   key);
    transaction.commit();
    return DocumentOutcome::Posted;
}

}  // namespace

PostingRun::PostingRun(db::Connection& company, const common::Inventory& options)
    : company_(company), options_(options)
{
}

void PostingRun::run(const std::vector<PostingRule*>& rules, const PostingRunEvents& events)
{
    for (PostingRule* rule : rules) {
        if (stopRequested_)
            break;
        if (!events.kindWanted || events.kindWanted(*rule))
            runKind(*rule, events);
    }
    if (!leftUnposted_.empty() && events.message)
        events.message(leftUnpostedMessage(leftUnposted_));
}

void PostingRun::runKind(PostingRule& rule, const PostingRunEvents& events)
{
    const QString bookId = rule.bookId(options_);
    if (bookId.trimmed().isEmpty()) {
        if (events.message)
            events.message(rule.kindName() + QStringLiteral(" are not posted: no book is set for them in the inventory options."));
        return;
    }
    std::vector<PostingDocument> documents;
    try {
        documents = rule.unposted(company_);
    } catch (const core::Error& error) {
        if (events.message)
            events.message(error.description());
        return;
    }
    if (events.kindStarted)
        events.kindStarted(rule.statusText(), static_cast<int>(documents.size()));
    int position = 0;
    for (const PostingDocument& document : documents) {
        if (stopRequested_)
            return;
        UnpostedDocument left{rule.kindName(), document.docNo, document.locId, {}, {}};
        DocumentOutcome outcome = DocumentOutcome::Skipped;
        try {
            outcome = postOneDocument(company_, rule, bookId, document, left);
        } catch (const core::Error& error) {
            if (events.message)
                events.message(rule.failureForm() == FailureForm::Long ? longFailureText(error.description(), document)
                                                                       : error.description());
            return;
        }
        if (outcome == DocumentOutcome::Posted)
            ++posted_;
        else if (outcome == DocumentOutcome::LeftUnposted)
            leftUnposted_.push_back(left);
        if (events.documentDone)
            events.documentDone(++position);
    }
    if (events.kindEnded)
        events.kindEnded();
}

QString PostingRun::leftUnpostedMessage(const std::vector<UnpostedDocument>& documents)
{
    QString text = QStringLiteral("These documents were left unposted:");
    for (const UnpostedDocument& document : documents)
        text += QStringLiteral("\n%1 Doc. No. %2, Location %3: %4, difference %5")
                    .arg(document.kind, document.docNo)
                    .arg(document.locId)
                    .arg(document.reason, document.difference.format(2));
    return text;
}

}  // namespace gl::accountposting

/*
 * Posts waiting documents kind by kind, each in a transaction of its own. The run asks each rule
 * for its documents, then claims one document at a time, has the rule make its lines, checks that
 * they balance and writes the voucher together with the posted mark. Errors end the kind, while
 * refusals are collected and told in one message at the end. A stop request is looked at between
 * kinds and between documents, so a document once begun is finished.
 */
#include "gl/accountposting/posting_run.h"

#include "gl/accountposting/header_read.h"
#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/posting_rule.h"
#include "gl/accountposting/voucher_writer.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace gl::accountposting {

namespace {

QString longFailureText(const QString& description, const PostingDocument& document)
{
    return description + QStringLiteral("\r\rDoc. No.: ") + document.docNo + QStringLiteral("\rLocation: ") +
           QString::number(document.locId) + QStringLiteral("\r");
}

// Skipped means the claim did not find exactly one unposted row; LeftUnposted means the rule
// refused the document or its lines do not balance. Only Posted is returned after a commit.
enum class DocumentOutcome { Posted, Skipped, LeftUnposted };

// One document in its own transaction. Throws what the rule or the
// database throws, with everything of the document rolled back.
DocumentOutcome postOneDocument(db::Connection& company, StatementCache& statements, PostingRule& rule,
                                const QString& bookId, const PostingDocument& document, UnpostedDocument& left)
{
    // Leaving before commit() also undoes the claim.
    db::Transaction transaction(company);
    std::vector<db::Value> key;
    const QString table = company.dialect().quoteIdentifier(document.table);
    // No prefix here: the claim and the final marking both use this condition in an UPDATE without
    // an alias.
    const QString condition = documentKeyCondition(company.dialect(), document, {}, key);
    // Another run may have posted it since the selection; the update also
    // holds the row until this document is done, and gives its voucher link
    // (and, on PostgreSQL, the header row as the rule reads it, as updated).
    const QString claimSql =
        QStringLiteral("UPDATE %1 SET Posted = 0 WHERE %2 AND Posted = 0 RETURNING ").arg(table, condition);
    const std::optional<HeaderRead> headerRead = rule.headerRead();
    // Elsewhere the claim returns only LinkDetID and the rule reads the header with its own query
    // inside lines().
    const bool headerAlong = headerRead && company.backend() == db::Backend::PostgreSQL;
    std::vector<db::Value> claimValues = key;
    // The star completes RETURNING, so h holds the whole updated row for the rule's columns and
    // joins. The claim's key stands first in the text and a keyed view's key after it, which is
    // why claimValues starts as a copy of key and the joins append to it.
    db::Query& claim =
        statements
            .query(company, headerAlong ? QStringLiteral("WITH h AS (%1*) SELECT h.LinkDetID, %2 FROM h %3")
                                              .arg(claimSql, headerRead->columns,
                                                   headerReadJoins(company.dialect(), *headerRead, document,
                                                                   claimValues))
                                        : claimSql + QStringLiteral("LinkDetID"))
            .exec(claimValues);
    int claimed = 0;
    PostingDocument current = document;
    while (claim.next()) {
        // The link is taken from the claimed row, as the one read at selection may be out of date
        // by now.
        current.linkDetId = claim.integer(QStringLiteral("LinkDetID"));
        ++claimed;
        // The key names one row, and the rule's joins one row of each.
        if (headerAlong)
            break;
    }
    // None claimed means the document was posted meanwhile or is gone; more than one means the key
    // is not unique, which only the plain claim can notice, as the other stops at its first row.
    if (claimed != 1)
        return DocumentOutcome::Skipped;
    // The claim still stands on its row here, and must stay there until the rule has read it.
    if (headerAlong)
        current.header = &claim;
    std::vector<VoucherLine> lines;
    try {
        // Only DocumentLeftUnposted is caught here; other errors go up to runKind and end the
        // kind.
        lines = rule.lines(company, current);
    } catch (const DocumentLeftUnposted& refusal) {
        claim.readToEnd();
        left.reason = refusal.description();
        return DocumentOutcome::LeftUnposted;
    }
    claim.readToEnd();
    // Rounding comes before the balance check, so that the check adds up the very amounts that
    // will be written.
    for (VoucherLine& line : lines)
        line.amount = roundedLine(line.amount);
    if (const core::Decimal difference = voucherDifference(lines); !difference.isZero()) {
        left.reason = QStringLiteral("the voucher does not balance");
        left.difference = difference;
        return DocumentOutcome::LeftUnposted;
    }
    const bool linked = current.linkDetId != 0;
    // With a link of 812 and auditUserWhenLinked set, that user is taken; with a link of 0 it is
    // auditUser, whatever the other holds.
    const PostedVoucherHeader header{
        bookId, current.docDate,
        linked && current.auditUserWhenLinked ? *current.auditUserWhenLinked : current.auditUser, current.linkDetId};
    // The document is marked with the voucher's lines.
    const WrittenAlong marked{QStringLiteral("UPDATE %1 SET LinkDetID = ?, Posted = 1 WHERE %2").arg(table, condition),
                              key};
    // `key` fills only the WHERE placeholders; the first one, LinkDetID, is left for the writer,
    // as the voucher's link is its to give. Voucher and mark share the transaction, so neither is
    // kept without the other.
    writePostedVoucher(company, header, lines, &statements, &marked);
    transaction.commit();
    return DocumentOutcome::Posted;
}

}  // namespace

// Both are held by reference and must outlive the run.
PostingRun::PostingRun(db::Connection& company, const common::Inventory& options)
    : company_(company), options_(options)
{
}

// The stop flag, the count and the list are not reset here, so a second call on the same object
// carries them on. The closing list is also shown after a stop.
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
    // A book of blanks only counts as none. The kind ends before its documents are read, without
    // kindStarted or kindEnded.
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
    // A kind with no waiting documents still reports its start, with a count of 0, and its end.
    if (events.kindStarted)
        events.kindStarted(rule.statusText(), static_cast<int>(documents.size()));
    int position = 0;
    for (const PostingDocument& document : documents) {
        // A stop, like a failure below, returns without kindEnded.
        if (stopRequested_)
            return;
        // Starts without reason or difference; postOneDocument fills them in when it leaves the
        // document unposted.
        UnpostedDocument left{rule.kindName(), document.docNo, document.locId, {}, std::nullopt};
        DocumentOutcome outcome = DocumentOutcome::Skipped;
        try {
            outcome = postOneDocument(company_, statements_, rule, bookId, document, left);
        } catch (const core::Error& error) {
            if (events.message)
                events.message(rule.failureForm() == FailureForm::Long ? longFailureText(error.description(), document)
                                                                       : error.description());
            // Documents already posted stay posted, as each was committed on its own; the rest of
            // the kind is not tried.
            return;
        }
        if (outcome == DocumentOutcome::Posted)
            ++posted_;
        else if (outcome == DocumentOutcome::LeftUnposted)
            leftUnposted_.push_back(left);
        // Skipped documents are neither counted nor listed but still move the position on, so it
        // reaches the count given to kindStarted.
        if (events.documentDone)
            events.documentDone(++position);
    }
    if (events.kindEnded)
        events.kindEnded();
}

QString PostingRun::leftUnpostedMessage(const std::vector<UnpostedDocument>& documents)
{
    QString text = QStringLiteral("These documents were left unposted:");
    for (const UnpostedDocument& document : documents) {
        // Gives a line such as "Sales Doc. No. 57, Location 3: the voucher does not balance,
        // difference 0.05"; the difference is added only where one was recorded.
        text += QStringLiteral("\n%1 Doc. No. %2, Location %3: %4")
                    .arg(document.kind, document.docNo)
                    .arg(document.locId)
                    .arg(document.reason);
        if (document.difference)
            text += QStringLiteral(", difference ") + document.difference->format(2);
    }
    return text;
}

}  // namespace gl::accountposting

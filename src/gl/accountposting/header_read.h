#pragma once

#include "gl/accountposting/posting_document.h"
#include "platform/db/value.h"

#include <QString>

#include <functional>
#include <vector>

namespace db {
class Connection;
class Dialect;
class Query;
}  // namespace db

namespace gl::accountposting {

class StatementCache;

// What a rule reads of its document's header row (alias h): the columns
// and the joins they need.
struct HeaderRead {
    QString columns;  // "h.ToLocID"
    QString joins{};  // "LEFT JOIN ICCCNT c ON c.CCID = h.CCID"
    // A view over the header's own table, joined ahead of `joins` by the
    // document's key bound as values ("PSPYRECHV", alias "v"): SQLite
    // would otherwise build the whole view for every document, as it
    // cannot merge a view of outer joins into an outer join.
    QString keyedView{};
    QString keyedAlias{};
};

// The read's joins, a keyed view's key values appended to `values`.
QString headerReadJoins(const db::Dialect& dialect, const HeaderRead& read, const PostingDocument& document,
                        std::vector<db::Value>& values);

// "LocID = ? AND DocNo = ?" over the document's key (each column after
// `prefix`, e.g. "h."), its values appended to `values`.
QString documentKeyCondition(const db::Dialect& dialect, const PostingDocument& document, const QString& prefix,
                             std::vector<db::Value>& values);

// Hands `take` the document's header row as `read` reads it (nothing when
// the header is gone): the run's claim of the document when it read the
// row along, else a read of the rule's own, kept in `statements`. Either
// way column 0 is LinkDetID and `read.columns` follow from column 1, so a
// rule may read them by position. The first statement of a rule's
// lines(): the claim's row is read while no other statement has run since.
void readDocumentHeader(db::Connection& company, StatementCache& statements, const PostingDocument& document,
                        const HeaderRead& read, const std::function<void(const db::Query* row)>& take);

}  // namespace gl::accountposting

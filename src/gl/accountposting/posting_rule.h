#pragma once

#include "gl/accountposting/header_read.h"
#include "gl/accountposting/posting_document.h"
#include "gl/accountposting/voucher_line.h"

#include <QString>

#include <optional>
#include <vector>

namespace common {
class Inventory;
}
namespace db {
class Connection;
}

namespace gl::accountposting {

// How a failure of a kind is told: the long form adds the document's number
// and location to the description.
enum class FailureForm { Short, Long };

// The posting rule of one document kind: which documents wait for a voucher
// and which lines each one's voucher gets. The run (PostingRun) does the
// rest the same way for every kind: header, number, link, Posted, one
// transaction per document.
class PostingRule {
public:
    virtual ~PostingRule() = default;

    // The kind as the list of documents left unposted names it ("Sales").
    virtual QString kindName() const = 0;
    // "Posting Sales..."
    virtual QString statusText() const = 0;
    // The book of the kind in the inventory options; empty when none is set.
    virtual QString bookId(const common::Inventory& options) const = 0;
    virtual FailureForm failureForm() const = 0;

    // The documents waiting for their voucher, in the order they are posted.
    virtual std::vector<PostingDocument> unposted(db::Connection& company) = 0;

    // The lines of the document's voucher, in the order written. Runs inside
    // the document's transaction. Throws core::Error (PostingFailure for the
    // rule's own refusals, e.g. a missing account row) to leave the document
    // unposted and end the kind.
    virtual std::vector<VoucherLine> lines(db::Connection& company, const PostingDocument& document) = 0;

    // What lines() reads of the document's header (readDocumentHeader), for
    // the run to read along with its claim of the document where the back
    // end lets one statement do both; none by default.
    virtual std::optional<HeaderRead> headerRead() const { return std::nullopt; }
};

}  // namespace gl::accountposting

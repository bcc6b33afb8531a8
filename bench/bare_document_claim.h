#pragma once

#include "bare_statement.h"

#include "gl/accountposting/posting_document.h"
#include "platform/db/connection.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace bench {

// Documents claimed and read bare, as any posting of them must: the header
// row raised from Posted = 0 (so that no other run posts it too), marked
// posted and linked to its voucher in the same statement, the header columns
// and lines its voucher is made of read back, each line with its item's
// segment. One statement on PostgreSQL (the lines joined to the update as a
// writable WITH), two on SQLite, prepared before the clock for every kind of
// document given. The set-up rows (accounts, collection types) are the bare
// side's to know already.
class BareDocumentClaims {
public:
    // `kinds`: a document of every kind to be claimed.
    BareDocumentClaims(db::Connection& connection, const std::vector<gl::accountposting::PostingDocument>& kinds);

    // Marks the document posted under `voucherId`; without one reads it as
    // the claim of a document that will not post does, leaving it unposted.
    // The count of cells read that are not null: 0 when the document was
    // not waiting.
    std::int64_t claim(const gl::accountposting::PostingDocument& document, std::optional<std::int64_t> voucherId);

private:
    struct Kind {
        std::unique_ptr<BareStatement> marked;
        std::unique_ptr<BareStatement> readOnly;
        std::unique_ptr<BareStatement> lines;  // SQLite: read after the claim
    };

    std::map<QString, Kind> kinds_;  // by header table
    std::vector<db::Value> values_;
};

}  // namespace bench

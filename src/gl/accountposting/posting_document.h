#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace db {
class Query;
}

namespace gl::accountposting {

// One document waiting for its voucher, as the run needs it: where it lives,
// what names it in messages, and the header fields it gives its voucher.
struct PostingDocument {
    // The document's header table and the columns and values of its key,
    // e.g. "PSSALEH", {"LocID", "DocNo"}, {3, 57}. The run writes LinkDetID
    // and Posted through them, and first re-checks Posted = 0 there.
    QString table;
    QStringList keyColumns;
    QVariantList keyValues;

    // Named in messages and in the list of documents left unposted.
    QString docNo;
    int locId = 0;

    QDate docDate;
    // The voucher header's AuditUser for a new voucher, and for one that
    // reuses the linked voucher when set (payment receipts take OpenUser).
    QString auditUser;
    std::optional<QString> auditUserWhenLinked;

    // The voucher the document names (0 when none).
    qint64 linkDetId = 0;

    // When lines() begins: the run's claim of the document, on the row that
    // the rule's header read reads, when the claim read it along.
    db::Query* header = nullptr;
};

}  // namespace gl::accountposting

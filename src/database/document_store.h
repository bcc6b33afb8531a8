#pragma once

#include "database/document_number.h"
#include "platform/db/row_writer.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// One kind of document: a header table numbered within a scope (the
// location) and a line table holding the header's key on every line. The
// header carries the stamps SysDate, DbID, AuditUser, AuditTime, the flag
// Posted and LinkDetID, the voucher posting made from it (GLTRH.DetID). A
// document of one row only names no line table.
struct DocumentTables {
    QString header;
    QString lines;
    QString numberColumn = QStringLiteral("DocNo");
    // The header column every line carries a copy of (stock lines keep
    // DocDate for the cost engine's date order); empty for none.
    QString copiedToLines = {};
    // False for documents that never reach the ledger (gate passes): their
    // header has no Posted, LinkDetID, SysDate or DbID, only AuditUser and
    // AuditTime.
    bool postable = true;
    // A header never posted that carries SysDate and DbID all the same
    // (purchase orders, requisitions): every stamp but Posted and LinkDetID.
    bool dayAndDatabaseStamps = false;
    // The header's stamp of the moment of the save (sale adjustments keep
    // AuditDate).
    QString auditTime = QStringLiteral("AuditTime");
};

// Which document: its scope fields ({{"LocID", 3}}) and, once saved, its number.
struct DocumentKey {
    db::Fields scope;
    std::int64_t number = 0;
    // Numbers of the scope named by other tables, which a new number stays
    // above (NumberScope::alsoCounted).
    std::vector<NumberScope> alsoCounted = {};
};

// What one save writes. `header` holds the header's own columns (no key,
// stamps or Posted); `lines(number)` gives the lines' own columns once the
// number stored is known (a return asks its costs with it).
struct DocumentContent {
    db::Fields header;
    std::function<std::vector<db::Fields>(std::int64_t number)> lines;
    QString user;
    // What Posted becomes: false, so that posting takes an edited document
    // again (reusing its voucher, LinkDetID is kept); documents that are
    // never posted store true.
    bool posted = false;
};

// Saves a document in one transaction on `connection` (a save's own):
// a new one (key.number 0) under the next number of its scope, taken
// through insertWithNextNumber; an edited one by locking its header for
// update, rewriting it in place and replacing all its lines, so that two
// stations editing one document leave one set of lines. Returns the number
// stored, or nothing when the edited document is no longer there (nothing
// written). Any failure rolls everything back and is rethrown.
std::optional<std::int64_t> saveDocument(db::Connection& connection, const DocumentTables& tables,
                                         const DocumentKey& key, const DocumentContent& content);

// Deletes a document in one transaction: its linked voucher (GLTRD lines,
// then the GLTRH header, posted or not), its lines, its header. Returns
// false when there was no such header (its stray lines are deleted all
// the same). A failure rolls everything back and is rethrown.
bool deleteDocument(db::Connection& connection, const DocumentTables& tables, const DocumentKey& key);
// The same two inside the caller's running transaction, for a document
// saved or deleted together with other rows (a sale with its receipt and
// plan); a failure is rethrown and the caller rolls back.
std::optional<std::int64_t> saveDocumentWithin(db::Connection& connection, const DocumentTables& tables,
                                               const DocumentKey& key, const DocumentContent& content);
bool deleteDocumentWithin(db::Connection& connection, const DocumentTables& tables, const DocumentKey& key);

// Locks a saved document's header until the caller's transaction ends, for
// the checks a save or delete makes before it writes; false when the
// document is not there.
bool lockDocumentWithin(db::Connection& connection, const DocumentTables& tables, const DocumentKey& key);

// Deletes the voucher a LinkDetID names (its GLTRD lines, then its GLTRH
// header), posted or not; 0 names none.
void deleteLinkedVoucher(db::Connection& connection, std::int64_t linkDetId);

}  // namespace database

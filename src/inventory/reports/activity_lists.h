#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace inventory {

// The document descriptions of the stock ledger, one per (document type,
// description) pair, in description order.
QStringList ledgerDocumentDescriptions(db::Connection& company);
// The users who entered the ledger's documents, ascending, trimmed.
QStringList ledgerUsers(db::Connection& company);

}  // namespace inventory

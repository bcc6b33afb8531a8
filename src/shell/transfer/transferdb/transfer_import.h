#pragma once

#include "shell/transfer/transferdb/transfer_progress.h"
#include "shell/transfer/transferdb/transfer_tables.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace shell::transfer {

struct ImportRequest {
    QString source;    // the transfer zip
    QString password;  // of its entry
    // "Do not update existing data.": rows and documents already here stay
    // as they are; cleared, they take the transfer's values.
    bool keepExisting = true;
    QString templatePath = exportTemplatePath();
};

struct ImportSummary {
    int inserted = 0;  // rows and documents added
    int updated = 0;   // rows and documents given the transfer's values
    int kept = 0;      // rows and documents left as they were
    int ownSkipped = 0;  // documents this database made itself
    // A document whose key is here under another database id: "table key".
    QStringList conflicts;

    // The lines the run ends with.
    QString text() const;
};

// Reads a transfer file into the company database in one transaction, in
// the import order: appended tables row by row (a row matched by the
// table's primary key), documents matched by their key and their DbID.
// A document of the own DbID is skipped; one whose key is here under
// another DbID is a conflict, listed and left alone. A replaced document
// gets exactly the transfer's lines. Voucher ids (GLTRH.DetID,
// GLTRD.DetailID) and PSINSTLD lines keep their values; other lines are
// numbered by this database. Text is cut where the schema declares a width.
// A failure (core::Error naming table and row) or a stop (TransferStopped)
// keeps nothing; an own DbID of 0 refuses the run.
ImportSummary importTransferFile(db::Connection& company, const ImportRequest& request,
                                 const TransferProgress& progress = {});

}  // namespace shell::transfer

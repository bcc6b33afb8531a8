#pragma once

#include "shell/transfer/transferdb/transfer_progress.h"
#include "shell/transfer/transferdb/transfer_tables.h"

#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace shell::transfer {

struct ExportRequest {
    QString target;    // the zip to make; replaced only when the whole file is made
    QString password;  // of the zip's one entry
    // Saving days as yyyymmdd numbers, both ends included; 0 from: no lower bound.
    int fromDay = 0;
    int toDay = 0;
    // Asked when the run reaches a group's first table.
    std::function<bool(ExportGroup)> included;
    QString templatePath = exportTemplatePath();
};

// Writes the company rows saved within the days into a copy of the
// template, table by table in the transfer order, and packs it as the one
// entry of the target zip (AES-256). Any failing table or step ends the run
// with core::Error naming it; a failed or stopped run (TransferStopped)
// leaves an earlier file at the target as it was. The company database is
// only read. Returns the rows written.
qint64 exportTransferFile(db::Connection& company, const ExportRequest& request, const TransferProgress& progress = {});

}  // namespace shell::transfer

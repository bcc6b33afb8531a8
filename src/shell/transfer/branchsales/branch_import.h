#pragma once

#include "shell/transfer/branchsales/branch_file.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace db {
class Connection;
}

namespace shell::transfer {

// "SalesData" in the user's data folder, made when missing, its text files
// removed, as before every unpacking.
QString prepareSalesFolder(const QString& folder);
QString defaultSalesFolder();

// What choosing a branch zip shows: the day of its sales file, and whether
// that day of that location is already among the sale documents. The zip
// is unpacked into `folder` (prepared first). Throws core::Error for a zip
// that cannot be unpacked, a sales file that cannot be read, a location
// that is no number, a date that is no date, and a failing query.
struct BranchChoice {
    BranchDay day;
    bool alreadyImported = false;
};
BranchChoice chooseBranchZip(db::Connection& connection, const QString& zip, const QString& folder,
                             const QString& codePage = {});

struct BranchProgress {
    std::function<void(const QString& status)> status;
    std::function<void(qint64 line, qint64 lines)> line;
};

// Unpacks the zip into `folder`, replaces the staged sales of its location
// and days with every listed file of it in one transaction (a failing file
// rolls all back), then writes the day as one sale document and returns
// its number. Refuses a file without data lines ("No data found for
// import") and a file of two dates ("Only single date data import is
// allowed."), after staging as the till's files ask.
std::int64_t importBranchZip(db::Connection& connection, const QString& zip, const QString& folder,
                             const QString& codePage = {}, const BranchProgress& progress = {});

}  // namespace shell::transfer

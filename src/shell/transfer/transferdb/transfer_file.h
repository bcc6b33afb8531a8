#pragma once

#include "database/catalogue.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace shell::transfer {

// A transfer file opened for reading: its one entry unpacked into a folder
// of its own (removed with the object) and checked against the template:
// every table of the transfer list, every template column, of the
// template's kind. Throws core::Error naming the file and what is wrong
// (no zip, a wrong password, no database, a missing table or column, a
// column of another type).
class TransferFile {
public:
    TransferFile(const QString& zipPath, const QString& password, const QString& templatePath);
    ~TransferFile();

    db::Connection& connection() { return *connection_; }
    // The template's columns of a table, with their declared widths.
    const std::vector<database::CatalogueColumn>& columns(const QString& table) const;

private:
    void check(const QString& templatePath);

    QTemporaryDir folder_;
    std::unique_ptr<db::Connection> connection_;
    QHash<QString, std::vector<database::CatalogueColumn>> columns_;
};

}  // namespace shell::transfer
